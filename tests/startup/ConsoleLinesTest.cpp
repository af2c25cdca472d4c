// What the client's console prints (app/ConsoleLines.h): the landmark lines of a quiet run, the
// log's warnings and errors always, and no label markup.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "app/ConsoleLines.h"

namespace yarv::testing {
namespace {

TEST(ConsoleLinesTest, AQuietConsoleKeepsTheLandmarksAndEveryWarningAndError) {
  SetRunNames({"dungeon", "survey", "survival", "team room", "giant", "tower"});
  struct Case {
    std::string_view line;
    bool printed;
  };
  const Case cases[] = {
      {"frame 53: main state YarvInitState -> YarvLoginState", true},
      {"frame 5: ui: opened LoginUI (layer Middle, depth 50)", false},
      {"frame : main state none -> YarvUpdateState", false},  // '#' is one digit at least
      {"login: exchange with the connector peer at 127.0.0.1:4000, through the server list", true},
      {"login: done", true},
      {"  login: pump: back after 1 reconnect attempt(s); windows and listeners told", true},
      {"  login: pump: stopped: the budget of 200 frames ran out while waiting for the bag", true},
      {"  login: peer: sent CC2S_Ping (CC2SPing), 13 bytes", false},
      {"  login: cache: 4 heroes: 1001#1 lv.12", false},
      {"  update: box \"There's an update available\" answered \"Ok\"", true},
      {"  update: 0.02/0.27MB  5.7%", false},
      {"run: a sample run missed its outcome: the tower mode's last reply", true},
      {"fight: played to a result", true},
      {"shutdown: every module shut down, application quit", true},
      {"shutdown: in ascending shutdown priority: GameFramework.Fsm.FsmManager (-1)", false},
      {"modules: GameFramework.Fsm.FsmManager, AssetBundleManager", false},
      {"memory: resident 22.1 MB at the login state", true},
      {"[warning] #LoginUI# the web center is reached over plain http", true},
      {"[error] #Lua# attempt to call a nil value", true},
      {"[exception] std::runtime_error: boom", true},
      {"[info] #AnnouncementManager# no web-center address configured: no announcements", false},
      // The sample runs: their outcomes, not their steps.
      {"survey: frame 812: every step answered", true},
      {"survey: frame 300: stronghold 4 tapped (held, nobody defending)", false},
      {"giant: frame 900: stopped 10 frames after the last reply", true},
      {"giant: stopped: SIGTERM while waiting for its last reply", true},
      {"tower: not played: that needs the login exchange", true},
      {"dungeon: 1104 not entered: that needs the login exchange", true},
      {"dungeon: frame 378: hud: damage -181", false},
      {"team room: frame 410: failed: no teammate at seat 2", true},
      {"team roomy: frame 410: failed: no teammate at seat 2", false},
      {"survival: frame 2000: the survival connection is stopped", true},
      {"survival: frame 2000: click on cell 30 to enter its event (the stairs)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Printable(c.line, false), c.printed) << c.line;
    EXPECT_TRUE(Printable(c.line, true)) << c.line;
  }
}

TEST(ConsoleLinesTest, TheLabelsMarkupIsDroppedAndAnyOtherAngleBracketKept) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"hud: morale 0<color=#54B64CFF>+10</color>/100", "hud: morale 0+10/100"},
      {"<b>bold</b> <i>it</i> <size=24>big</size> <color=red>red</color>", "bold it big red"},
      {"main state none -> YarvUpdateState", "main state none -> YarvUpdateState"},
      {"a <html> page, 1 < 2, <color=> <color=#12 34> <size=3", "a <html> page, 1 < 2, <color=> <color=#12 34> <size=3"},
      {"<<b>>", "<>"},
      {"</color", "</color"},
      {"", ""},
  };
  for (const auto& [line, shown] : cases) EXPECT_EQ(WithoutMarkup(line), shown) << line;
}

// The stream is cut anywhere: a line waits for its end; a log entry's further lines in one write
// go with it; a last line without its break comes out at the end.
TEST(ConsoleLinesTest, LinesAreWholeWhereverTheWritesCutThem) {
  ConsoleLines lines(false);
  std::string out;
  const std::string_view stream =
      "frame 0: main state none -> YarvUpdateState\n  init: queue 0 ran X\nfight: played to <b>a</b> result\n";
  for (char c : stream) lines.Write(std::string_view(&c, 1), out);
  EXPECT_EQ(out, "frame 0: main state none -> YarvUpdateState\nfight: played to a result\n");

  out.clear();
  lines.Write("[error] #Lua# failed\nstack traceback:\n\t[C]: in ?\n", out);
  lines.Write("stack traceback: of another write\nmemory: resident", out);
  EXPECT_EQ(out, "[error] #Lua# failed\nstack traceback:\n\t[C]: in ?\n");
  lines.Write(" 22.1 MB", out);
  lines.Finish(out);
  EXPECT_EQ(out, "[error] #Lua# failed\nstack traceback:\n\t[C]: in ?\nmemory: resident 22.1 MB\n");

  ConsoleLines every(true);
  out.clear();
  every.Write("  init: queue 0 ran X\nhud: <color=#FFF>1</color>\n", out);
  EXPECT_EQ(out, "  init: queue 0 ran X\nhud: 1\n");
}

// What a child process that batches its console wrote to descriptor 1 before it ended, with
// how it ended. `body` prints and ends the child its own way; "|" marks a write that bypasses the
// queue, so its place shows what was queued then.
struct Ended {
  std::string out;
  int status = 0;
};
Ended RunBatched(const std::function<void()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (!FilterStandardOutput(true)) _exit(90);
    BatchConsoleLines();
    body();
    _exit(91);
  }
  close(pipeEnds[1]);
  Ended ended;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) ended.out.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  close(pipeEnds[0]);
  waitpid(child, &ended.status, 0);
  return ended;
}

void Bypass() { (void)!write(STDOUT_FILENO, "|\n", 2); }

// A frame's lines go out in one write at its end; every way out writes what was queued, and a
// process killed outright loses only the frame it was in.
TEST(ConsoleLinesTest, BatchedLinesGoOutAtTheFrameEndAndOnEveryWayOut) {
  const Ended killed = RunBatched([] {
    std::printf("frame 1\n");
    FlushConsoleLines();
    std::printf("frame 2\n");
    Bypass();
    raise(SIGKILL);
  });
  EXPECT_EQ(killed.out, "frame 1\n|\n");
  EXPECT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL);

  const Ended exited = RunBatched([] {
    std::printf("frame 1\n");
    Bypass();
    std::exit(0);
  });
  EXPECT_EQ(exited.out, "|\nframe 1\n");
  EXPECT_TRUE(WIFEXITED(exited.status) && WEXITSTATUS(exited.status) == 0);

  const Ended aborted = RunBatched([] {
    std::printf("frame 1\n");
    Bypass();
    std::abort();
  });
  EXPECT_EQ(aborted.out, "|\nframe 1\n");
  EXPECT_FALSE(WIFEXITED(aborted.status) && WEXITSTATUS(aborted.status) == 0);

  const Ended terminated = RunBatched([] {
    std::printf("frame 1\n");
    Bypass();
    std::terminate();
  });
  EXPECT_EQ(terminated.out, "|\nframe 1\n");
  EXPECT_FALSE(WIFEXITED(terminated.status) && WEXITSTATUS(terminated.status) == 0);
}

}  // namespace
}  // namespace yarv::testing

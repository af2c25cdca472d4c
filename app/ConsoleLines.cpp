#include "app/ConsoleLines.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace yarv {
namespace {

// The landmark lines: a line that begins with one of these is printed by a quiet console. '#'
// stands for one or more digits. tests/app/storage_test.py reads both tables.
constexpr std::string_view kLandmarks[] = {
    "frame #: main state ",                 // each change of the main state
    "run: ",                                // the budget, an early end, the frames done, a missed outcome
    "login: ",                              // the login exchange or session and its result
    "  login: web center: ",                // the run's own web center at the login's start
    "  login: pump: back after ",           // the dropped link ridden out
    "  login: pump: stopped: ",             // a wait the budget or a signal cut short
    "  login: panel: failed",               // the login panel's road failed
    "  update: box ",                       // the update's questions and the answers given
    "fight: ",                              // the sample fight: its start and result
    "stages: ",                             // the sample stages: their start and result
    "shutdown: every module shut down",     // the shutdown's result
    "shutdown: modules left",               //
    "memory: ",                             // the memory at the login state
    "tour: ",                               // the tour's steps, its result and its cost
    "data: the persistent folder cannot be used",
    "web: https trusts ",                   // the roots that --ca-file or --no-system-roots set
    "[warning] ",                           // every log entry at warning level or above
    "[error] ",                             //
    "[exception] ",                         //
    "peer: connector peer listening on ",   // tools/run's own lines
    "web center: serving ",                 //
    "run # of #",                           //
};

// The sample runs' names (SetRunNames) and their outcomes: a line "RUN: OUTCOME..." of one of
// these runs and outcomes.
std::vector<std::string>& RunNames() {
  static std::vector<std::string> names;
  return names;
}
constexpr std::string_view kRunOutcomes[] = {
    "stopped",                                // a wait of the run that the budget or a signal cut short
    "not ",                                   // not played: it needs the login exchange
    "# not entered",                          //
    "frame #: stopped",                       // the run's last line: its end, or what it missed
    "frame #: failed",                        //
    "frame #: every step answered",           // the search map
    "frame #: the survival connection is stopped",
    "frame #: result ",                       // the team battle
    "frame #: game-run state -> YarvTeamBattleGameState",  // the team room's hand-over
    "frame #: the team battle's fight",       // the team room's fight, built
};

// Whether `line` begins with `pattern`; answers the rest of the line through `rest`.
bool Begins(std::string_view line, std::string_view pattern, std::string_view* rest = nullptr) {
  size_t at = 0;
  for (const char c : pattern) {
    if (c == '#') {
      const size_t from = at;
      while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
      if (at == from) return false;
    } else {
      if (at >= line.size() || line[at] != c) return false;
      ++at;
    }
  }
  if (rest) *rest = line.substr(at);
  return true;
}

bool IsEntry(std::string_view line) {
  return Begins(line, "[warning] ") || Begins(line, "[error] ") || Begins(line, "[exception] ");
}

// A tag at `text` (which begins with '<') that the labels use: its length, or 0.
size_t MarkupTag(std::string_view text) {
  static constexpr std::string_view kBare[] = {"<b>", "</b>", "<i>", "</i>", "</color>", "</size>"};
  for (const auto tag : kBare)
    if (text.substr(0, tag.size()) == tag) return tag.size();
  static constexpr std::string_view kValued[] = {"<color=", "<size="};
  for (const auto tag : kValued) {
    if (text.substr(0, tag.size()) != tag) continue;
    size_t at = tag.size();
    while (at < text.size() && text[at] != '>' && text[at] != '<' && text[at] != ' ') ++at;
    if (at > tag.size() && at < text.size() && text[at] == '>') return at + 1;
  }
  return 0;
}

}  // namespace

void SetRunNames(std::vector<std::string> names) { RunNames() = std::move(names); }

bool Printable(std::string_view line, bool verbose) {
  if (verbose) return true;
  for (const auto pattern : kLandmarks)
    if (Begins(line, pattern)) return true;
  for (const std::string& run : RunNames()) {
    std::string_view rest;
    if (!Begins(line, run, &rest) || !Begins(rest, ": ", &rest)) continue;
    for (const auto outcome : kRunOutcomes)
      if (Begins(rest, outcome)) return true;
  }
  return false;
}

std::string WithoutMarkup(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  size_t from = 0;
  for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    const size_t length = MarkupTag(line.substr(at));
    if (length == 0) continue;
    out.append(line.substr(from, at - from));
    from = at + length;
    at = from - 1;
  }
  out.append(line.substr(from));
  return out;
}

void ConsoleLines::Take(std::string_view line, bool& entry, std::string& out) {
  if (IsEntry(line)) entry = true;
  if (!entry && !Printable(line, m_verbose)) return;
  out += WithoutMarkup(line);
  out += '\n';
}

void ConsoleLines::Write(std::string_view bytes, std::string& out) {
  bool entry = false;  // a log entry's lines run on to the end of the write
  for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
    if (m_pending.empty()) {
      Take(bytes.substr(0, end), entry, out);
    } else {
      m_pending.append(bytes.substr(0, end));
      Take(m_pending, entry, out);
      m_pending.clear();
    }
    bytes.remove_prefix(end + 1);
  }
  m_pending.append(bytes);
}

void ConsoleLines::Finish(std::string& out) {
  if (m_pending.empty()) return;
  bool entry = false;
  Take(m_pending, entry, out);
  m_pending.clear();
}

namespace {

// Writes all of `text` to descriptor 1; false once a write fails (the reader is gone).
bool WriteOut(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Larger than any frame's lines so far (the busiest prints a few KB): a frame writes once.
constexpr size_t kQueueBytes = 64 * 1024;
std::string g_queue;  // the filtered lines of this frame, written at its end
bool g_batched = false;

// Writes the queued lines; false once a write fails.
bool WriteQueue() {
  const bool ok = WriteOut(g_queue);
  g_queue.clear();
  return ok;
}

// The stream's calls run under its own lock: one at a time. A line goes out at once unless
// BatchConsoleLines asked for one write a frame.
ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
  auto* lines = static_cast<ConsoleLines*>(cookie);
  lines->Write(std::string_view(data, size), g_queue);
  if ((!g_batched || g_queue.size() >= kQueueBytes) && !WriteQueue()) {
    errno = EPIPE;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

ConsoleLines* g_lines = nullptr;  // the standard output's, once filtered

// At exit, before the streams are flushed: the queue and the last line, if it has no line break.
void FinishAtExit() {
  flockfile(stdout);
  std::fflush(stdout);
  g_lines->Finish(g_queue);
  WriteQueue();
  g_batched = false;  // what later exit handlers print goes out as it comes
  funlockfile(stdout);
}

std::terminate_handler g_previousTerminate = nullptr;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];

// Writes the queued lines, then puts back the handler found at start (the default, or the
// sanitizer's report): a fault's instruction faults again into it once this returns, and a
// signal sent (kill, raise, abort) is raised again.
void OnFatalSignal(int signo, siginfo_t* info, void*) {
  // The process is ending: the unlocked flush cannot wait on a lock the faulting code held.
  fflush_unlocked(stdout);
  if (g_lines) WriteOut(g_queue);
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
    if (kFatalSignals[i] == signo) sigaction(signo, &g_previous[i], nullptr);
  if (!info || info->si_code <= 0) raise(signo);
}

void OnTerminate() {
  FlushConsoleLines();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

bool FilterStandardOutput(bool verbose) {
  std::fflush(stdout);
  if (g_lines) return false;
  auto* lines = new ConsoleLines(verbose);  // lives to the process's end, as the stream does
  cookie_io_functions_t io{};
  io.write = CookieWrite;
  FILE* stream = fopencookie(lines, "w", io);
  if (!stream) {
    delete lines;
    return false;
  }
  g_lines = lines;
  std::atexit(FinishAtExit);
  // Line-buffered: each line reaches the filter as it ends, and a log entry of several lines
  // written in one call (fwrite; printf flushes at each line break of its arguments) arrives
  // whole when it fits the buffer. What the filter keeps is queued for the frame's end when
  // batched.
  std::setvbuf(stream, nullptr, _IOLBF, 1 << 16);
  stdout = stream;
  return true;
}

void BatchConsoleLines() {
  static char buffer[kQueueBytes];  // the plain output's, before (or without) the filter
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  g_batched = true;
  g_previousTerminate = std::set_terminate(&OnTerminate);
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(kFatalSignals[i], &action, &g_previous[i]);
  }
}

void FlushConsoleLines() {
  flockfile(stdout);
  std::fflush(stdout);
  if (g_lines) WriteQueue();
  funlockfile(stdout);
}

}  // namespace yarv

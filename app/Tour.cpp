#include "app/Tour.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/PeerLogin.h"
#include "app/RealTimeFrames.h"
#include "app/SampleDungeon.h"
#include "app/SampleFriends.h"
#include "app/SampleGuild.h"
#include "app/SampleHomeland.h"
#include "app/SampleModes.h"
#include "app/SampleRace.h"
#include "app/SampleRewards.h"
#include "app/SampleShop.h"
#include "app/SampleRoleName.h"
#include "app/SampleSurvey.h"
#include "app/SampleSurvival.h"
#include "app/SampleTeamBattle.h"
#include "app/SampleTeamRoom.h"
#include "app/SampleTutorial.h"
#include "core/Text.h"
#include "engine/Physics.h"
#include "fight/FightRandom.h"

namespace yarv {

namespace {

// The frames one run of the tour may take (100 s at the boot's 24 frames a second).
constexpr int kTourRunFrames = 2400;
// The sample story dungeon of every action kind.
constexpr int32_t kTourStoryDungeon = 1104;

// What each step of the login exchange reached, by the name the exchange reports it with.
struct TourLoginStep {
  const char* reported;
  const char* step;
  const char* outcome;
};
constexpr TourLoginStep kTourLoginSteps[] = {
    {"login", "login", "logged in to the connector and the game server"},
    {"caches", "caches", "heroes, bag, badges and the prepare team stored"},
    {"tutorial", "tutorial", "the player's record read and the tutorial asked"},
    {"tasks", "tasks", "the task lists and the pushed level-up stored"},
    {"hub", "hub", "the main city's buttons open or grey by level"},
    {"activities", "activities", "the activity groups and the survival board stored"},
    {"chat", "chat", "one world line received, one sent and relayed back"},
    {"drop", "link drop", "the link dropped, reconnected and logged in again"},
    {"logout", "logout", "logged out to the login state"},
};

// A run's line without its prefix up to the frame number ("dungeon: frame 12: ").
std::string TourDetail(const std::string& line) {
  const auto frame = line.find("frame ");
  if (frame == std::string::npos) return line.substr(std::min(line.find_first_not_of(' '), line.size()));
  const auto colon = line.find(": ", frame);
  return colon == std::string::npos ? line.substr(frame) : line.substr(colon + 2);
}

}  // namespace

void SeedTourGenerators(int32_t seed) {
  engine::Random::Shared().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  FightGlobals::mFightRandom() = std::make_shared<FightRandom>(seed);
}

std::vector<TourReport::Step> TourSteps() {
  return {{"update"},
          {"login"},
          {"caches"},
          {"tutorial"},
          {"tasks"},
          {"hub"},
          {"activities"},
          {"friends and mail"},
          {"chat"},
          {"story dungeon"},
          {"story chapter"},
          {"giant"},
          {"tower"},
          {"ladder"},
          {"search map"},
          {"guild"},
          {"guild war"},
          {"link drop"},
          {"team room"},
          {"team battle"},
          {"race"},
          {"survival"},
          {"shop"},
          {"task rewards"},
          {"activity claim"},
          {"homeland"},
          {"logout"}};
}

TourReport::TourReport(std::vector<Step> steps, std::function<void(const std::string&)> print)
    : m_steps(std::move(steps)), m_print(std::move(print)) {}

void TourReport::PrintStep(size_t index, const std::string& outcome) {
  m_print(Format("tour: {0:D2} {1}: {2}", static_cast<int>(index + 1), m_steps[index].name, outcome));
}

void TourReport::Fail(size_t index, const std::string& why) {
  PrintStep(index, "FAILED: " + why);
  m_failed = m_steps[index].name;
  m_next = index + 1;
}

void TourReport::Reached(const std::string& name, const std::string& outcome) {
  if (Failed()) return;
  const auto it = std::find_if(m_steps.begin() + static_cast<std::ptrdiff_t>(m_next), m_steps.end(),
                               [&](const Step& s) { return s.name == name; });
  if (it == m_steps.end()) {
    FailNext("\"" + name + "\" reported out of order");
    return;
  }
  const auto index = static_cast<size_t>(it - m_steps.begin());
  for (; m_next < index; ++m_next) {
    if (m_steps[m_next].inBuild) {
      Fail(m_next, "skipped: \"" + name + "\" came first");
      return;
    }
    PrintStep(m_next, "not in this build");
  }
  PrintStep(index, outcome);
  ++m_reached;
  m_next = index + 1;
}

void TourReport::FailNext(const std::string& why) {
  if (Failed()) return;
  for (; m_next < m_steps.size(); ++m_next) {
    if (m_steps[m_next].inBuild) {
      Fail(m_next, why);
      return;
    }
    PrintStep(m_next, "not in this build");
  }
  m_failed = "the end";
  m_print("tour: FAILED after the last step: " + why);
}

bool TourReport::Finish() {
  int absent = 0;
  for (const Step& s : m_steps) absent += s.inBuild ? 0 : 1;
  for (; m_next < m_steps.size(); ++m_next) PrintStep(m_next, m_steps[m_next].inBuild ? "not reached" : "not in this build");
  if (Failed()) {
    m_print("tour: FAILED at " + m_failed);
    return false;
  }
  m_print(Format("tour: passed: {0} steps reached, {1} not in this build", m_reached, absent));
  return true;
}

bool RunTour(engine::Engine& engine, const std::string& host, uint16_t port,
             const std::function<void(const std::string&)>& print, RunBudget& budget, bool updated,
             TourReport& report) {
  if (updated)
    report.Reached("update", "the start-up update ran to the login state");
  else
    report.FailNext("the start-up update was not on (--update)");
  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  // One sample run as a step: skipped after a failure, its frames spent from the budget. The
  // last line of the run holding `detail` joins the outcome, without its frame number, so that
  // the step line shows what the run's draws made of it.
  std::string detailLine;
  const char* detailKey = "";
  // The run's last line, which says where a run that missed its outcome stopped.
  std::string lastLine;
  const std::function<void(const std::string&)> runPrint = [&](const std::string& line) {
    print(line);
    lastLine = line;
    if (*detailKey && line.find(detailKey) != std::string::npos) detailLine = TourDetail(line);
  };
  const auto play = [&](const char* step, const char* outcome, const char* detail,
                        const std::function<bool(int)>& run, int runFrames = kTourRunFrames) {
    if (report.Failed()) return;
    detailLine.clear();
    lastLine.clear();
    detailKey = detail;
    const long left = std::min<long>(runFrames, budget.FramesLeft(rate));
    const auto start = engine.Time().frameCount;
    const bool ok = left > 0 && RunStoppable([&] { return run(static_cast<int>(left)); });
    detailKey = "";
    budget.Spend(static_cast<long>(engine.Time().frameCount - start));
    if (ok) {
      report.Reached(step, detailLine.empty() ? std::string(outcome) : Format("{0} ({1})", outcome, detailLine));
      return;
    }
    if (budget.Stopped()) {
      budget.NoteStop(Format("the tour's {0}", step));
      report.FailNext(Format("{0} first", budget.Reason()));
    } else {
      report.FailNext(lastLine.empty() ? std::string("its run ended without its outcome")
                                       : Format("its run ended without its outcome ({0})", TourDetail(lastLine)));
    }
  };
  PeerLoginHooks hooks;
  std::string roleName;
  std::string tutorialOutcome;
  hooks.reached = [&](const std::string& reported) {
    for (const TourLoginStep& s : kTourLoginSteps) {
      if (reported != s.reported) continue;
      if (reported == "login" && !roleName.empty())
        report.Reached(s.step, Format("{0}, the new role named \"{1}\"", s.outcome, roleName));
      else if (reported == "tutorial" && !tutorialOutcome.empty())
        report.Reached(s.step, tutorialOutcome);
      else
        report.Reached(s.step, s.outcome);
    }
    if (reported == "mail")
      play("friends and mail",
           "the mail window opened with its list, a mail read, closed; the friends window shown, a search answered, "
           "a request sent and one accepted, closed",
           "visit over:", [&](int frames) { return RunSampleFriends(engine, runPrint, frames); });
  };
  hooks.newRole = [&] {
    const long left = std::min<long>(kTourRunFrames, budget.FramesLeft(rate));
    const auto start = engine.Time().frameCount;
    const bool created =
        left > 0 && RunStoppable([&] { return RunSampleRoleName(engine, print, static_cast<int>(left), roleName); });
    budget.Spend(static_cast<long>(engine.Time().frameCount - start));
    if (created) return true;
    if (budget.Stopped()) {
      budget.NoteStop("the tour's login");
      report.FailNext(Format("{0} first", budget.Reason()));
    } else {
      report.FailNext("the role was not created");
    }
    return created;
  };
  hooks.tutorial = [&] {
    const long left = std::min<long>(kTourRunFrames, budget.FramesLeft(rate));
    const auto start = engine.Time().frameCount;
    const bool passed = left > 0 && RunStoppable([&] {
      return RunSampleTutorial(engine, print, static_cast<int>(left), tutorialOutcome);
    });
    budget.Spend(static_cast<long>(engine.Time().frameCount - start));
    if (passed) return true;
    if (budget.Stopped()) {
      budget.NoteStop("the tour's tutorial");
      report.FailNext(Format("{0} first", budget.Reason()));
    } else {
      report.FailNext("the tutorial's steps were not passed");
    }
    return false;
  };
  hooks.beforeDrop = [&] {
    play("story dungeon", "dungeon 1104 played to its result and its reply", "reply finish dungeon",
         [&](int frames) { return RunSampleDungeon(engine, kTourStoryDungeon, runPrint, frames); });
    play("story chapter", "the chapter's strip focused on the stage to play, stage 1 started and answered",
         "reply finish dungeon", [&](int frames) { return RunSampleStoryChapter(engine, runPrint, frames); });
    play("giant", "the challenge fought, its finish report answered", "finish answered:",
         [&](int frames) { return RunSampleMode(engine, "giant", runPrint, frames); });
    play("tower", "a level fought, its attack report answered", "attack answered:",
         [&](int frames) { return RunSampleMode(engine, "tower", runPrint, frames); });
    play("ladder", "a challenge fought, its finish report answered", "finish answered:",
         [&](int frames) { return RunSampleMode(engine, "ladder", runPrint, frames); });
    play("search map", "every step of the map answered", "battle over",
         [&](int frames) { return RunSampleSurvey(engine, runPrint, frames); });
    play("guild", "a guild joined, its war overview stored and its dungeon fought to the finish reply", "outcome:",
         [&](int frames) { return RunSampleGuild(engine, runPrint, frames); });
    play("guild war", "a rival attacked from the start reply through the guild-war state to the finish reply",
         "outcome:", [&](int frames) { return RunSampleGuildWar(engine, runPrint, frames); });
  };
  const auto afterDrop = [&] {
    play("team room", "the room panel's seats drawn, two heroes picked, one suggested with its team chat line, ready, "
         "started and handed over", "game-run state ->",
         [&](int frames) { return RunSampleTeamRoom(engine, runPrint, frames); });
    play("team battle", "the shared fight played through the battle room's three seats to its answered report",
         "battle rounds", [&](int frames) { return RunSampleTeamBattle(engine, runPrint, frames); });
    play("race", "a league race run to its result window, a prop used from the race panel", "race result:",
         [&](int frames) { return RunSampleRace(engine, runPrint, frames); });
    play("survival", "the road walked into a run, two floors walked to their stairs with their battles fought, and out",
         "fight: ended",
         [&](int frames) { return RunSampleSurvival(engine, runPrint, frames); }, kSurvivalRoadFrames);
    play("shop", "the shop panel listed the goods, one bought from its row and answered", "bought:",
         [&](int frames) { return RunSampleShop(engine, runPrint, frames); });
    play("task rewards", "a finished task's reward claimed, paid and its badge out", "claimed:",
         [&](int frames) { return RunSampleTaskReward(engine, runPrint, frames); });
    play("activity claim", "the daily login's free day claimed and paid, its red dots out", "claimed:",
         [&](int frames) { return RunSampleActivityClaim(engine, runPrint, frames); });
    play("homeland", "a building placed on the grid and one upgraded, both answered", "the Great Hall upgraded to",
         [&](int frames) { return RunSampleHomeland(engine, runPrint, frames); });
  };
  const bool loggedOut = RunPeerLogin(engine, host, port, print, 3600, budget, afterDrop, hooks);
  if (!loggedOut && !report.Failed())
    report.FailNext(budget.EndedEarly() ? Format("{0} first", budget.Reason()) : "the login exchange stopped there");
  return loggedOut && !report.Failed();
}

}  // namespace yarv

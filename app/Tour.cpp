/*
 * Runs one login exchange as a numbered list of steps and keeps the account of what each step came
 * to. TourSteps fixes the order, partly from the sample runs' table, and RunTour gives the
 * exchange callbacks that report login steps or play the table's rows at their place. The report
 * has a cursor that only moves forward, so names must arrive in list order. The first failure is
 * the one kept: later reports are ignored and later sample runs are skipped. Frames used by the
 * runs are charged to the shared budget, and the caller closes the account with Finish.
 */
#include "app/Tour.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/PeerLogin.h"
#include "app/RealTimeFrames.h"
#include "app/SampleRoleName.h"
#include "app/SampleRuns.h"
#include "app/SampleTutorial.h"
#include "core/Text.h"
#include "engine/Physics.h"
#include "fight/FightRandom.h"

namespace yarv {

namespace {

// The frames the role's creation and the tutorial may take (100 s at the boot's 24 frames a
// second).
constexpr int kTourRunFrames = 2400;

// What each step of the login exchange reached, by the name the exchange reports it with.
struct TourLoginStep {
  // Matched against what the exchange reports, while `step` must equal a name in TourSteps. The
  // two differ for the dropped link: "drop" is reported, "link drop" is the step.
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
  // Without a frame number only leading blanks go. The min covers a line that is empty or all
  // blanks, where the search gives npos and substr would throw.
  if (frame == std::string::npos) return line.substr(std::min(line.find_first_not_of(' '), line.size()));
  const auto colon = line.find(": ", frame);
  // "dungeon: frame 12: door open" gives "door open"; with no colon after the number, the text
  // from "frame " on is kept.
  return colon == std::string::npos ? line.substr(frame) : line.substr(colon + 2);
}

}  // namespace

void SeedTourGenerators(int32_t seed) {
  // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes 4294967295.
  engine::Random::Shared().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  FightGlobals::mFightRandom() = std::make_shared<FightRandom>(seed);
}

std::vector<TourReport::Step> TourSteps() {
  // The login exchange's steps, with the runs the tour plays at the mail, before the link drop
  // and after it.
  std::vector<TourReport::Step> steps{{"update"}, {"login"}, {"caches"}, {"tutorial"}, {"tasks"}, {"hub"}, {"activities"}};
  // Selects rows by the same place and in the same table order as RunTour's playAt, so the runs
  // report in the order listed here.
  const auto runsAt = [&steps](TourAt at) {
    for (const SampleRun& row : SampleRuns())
      if (row.tourAt == at) steps.push_back({row.tourStep});
  };
  runsAt(TourAt::Mail);
  steps.push_back({"chat"});
  runsAt(TourAt::BeforeDrop);
  steps.push_back({"link drop"});
  runsAt(TourAt::AfterDrop);
  steps.push_back({"logout"});
  return steps;
}

TourReport::TourReport(std::vector<Step> steps, std::function<void(const std::string&)> print)
    : m_steps(std::move(steps)), m_print(std::move(print)) {}

void TourReport::PrintStep(size_t index, const std::string& outcome) {
  m_print(Format("tour: {0:D2} {1}: {2}", static_cast<int>(index + 1), m_steps[index].name, outcome));
}

void TourReport::Fail(size_t index, const std::string& why) {
  PrintStep(index, "FAILED: " + why);
  // A non-empty name is what marks the tour as failed, so step names must not be empty. The cursor
  // then moves past this step, which keeps Finish from printing it again.
  m_failed = m_steps[index].name;
  m_next = index + 1;
}

void TourReport::Reached(const std::string& name, const std::string& outcome) {
  if (Failed()) return;
  // The search starts at the cursor, so a step already printed is not found and a repeated report
  // counts as out of order.
  const auto it = std::find_if(m_steps.begin() + static_cast<std::ptrdiff_t>(m_next), m_steps.end(),
                               [&](const Step& s) { return s.name == name; });
  if (it == m_steps.end()) {
    FailNext("\"" + name + "\" reported out of order");
    return;
  }
  const auto index = static_cast<size_t>(it - m_steps.begin());
  // Steps jumped over are settled first. With the cursor at "caches", a report of "tasks" fails
  // "caches" and returns, and "tasks" is not counted as reached.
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
  // The failure is charged to the next step that is in the build; absent ones before it are
  // printed on the way.
  for (; m_next < m_steps.size(); ++m_next) {
    if (m_steps[m_next].inBuild) {
      Fail(m_next, why);
      return;
    }
    PrintStep(m_next, "not in this build");
  }
  // No step is left to blame, as when "logout" is reported a second time, so the failure gets a
  // name of its own.
  m_failed = "the end";
  m_print("tour: FAILED after the last step: " + why);
}

bool TourReport::Finish() {
  int absent = 0;
  // Counted over the whole list, since the cursor may already have passed some absent steps.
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
  // Empty outside a run, which turns the matching in runPrint off.
  const char* detailKey = "";
  // The run's last line, which says where a run that missed its outcome stopped.
  std::string lastLine;
  const std::function<void(const std::string&)> runPrint = [&](const std::string& line) {
    print(line);
    lastLine = line;
    // Each match overwrites the one before, so the last matching line is the one kept.
    if (*detailKey && line.find(detailKey) != std::string::npos) detailLine = TourDetail(line);
  };
  const auto play = [&](const char* step, const char* outcome, const char* detail,
                        const std::function<bool(int)>& run, int runFrames) {
    if (report.Failed()) return;
    detailLine.clear();
    lastLine.clear();
    detailKey = detail;
    // The tighter limit wins: a run allowed 2400 frames with 500 left in the budget gets 500. With
    // none left the run is not called and counts as not ok.
    const long left = std::min<long>(runFrames, budget.FramesLeft(rate));
    const auto start = engine.Time().frameCount;
    const bool ok = left > 0 && RunStoppable([&] { return run(static_cast<int>(left)); });
    detailKey = "";
    // Charged by the engine's frame counter, not by the allowance: a run that ends after 300 of
    // its 500 frames costs 300. It has to come before the Stopped test, so that this run's frames
    // are counted there.
    budget.Spend(static_cast<long>(engine.Time().frameCount - start));
    if (ok) {
      report.Reached(step, detailLine.empty() ? std::string(outcome) : Format("{0} ({1})", outcome, detailLine));
      return;
    }
    // Tells a run cut short by the budget or a signal from one that ended by itself without its
    // outcome; only the latter quotes the run's last line.
    if (budget.Stopped()) {
      budget.NoteStop(Format("the tour's {0}", step));
      report.FailNext(Format("{0} first", budget.Reason()));
    } else {
      report.FailNext(lastLine.empty() ? std::string("its run ended without its outcome")
                                       : Format("its run ended without its outcome ({0})", TourDetail(lastLine)));
    }
  };
  // The table's runs that the tour plays at `at`, in order, each a step.
  const auto playAt = [&](TourAt at) {
    for (const SampleRun& row : SampleRuns()) {
      if (row.tourAt != at || !row.play) continue;
      play(row.tourStep, row.tourOutcome, row.tourDetail, [&](int frames) {
        // The row's own value stands in for one from the command line, and the frames passed on
        // are those already cut to the budget.
        SampleRunPlay run{engine, runPrint, row, row.value};
        run.tourFrames = frames;
        return row.play(run);
      }, row.frames);
    }
  };
  PeerLoginHooks hooks;
  std::string roleName;
  std::string tutorialOutcome;
  hooks.reached = [&](const std::string& reported) {
    for (const TourLoginStep& s : kTourLoginSteps) {
      if (reported != s.reported) continue;
      // The name is filled in by the newRole hook, so it stays empty, and the plain outcome is
      // used, when no role was created.
      if (reported == "login" && !roleName.empty())
        report.Reached(s.step, Format("{0}, the new role named \"{1}\"", s.outcome, roleName));
      else if (reported == "tutorial" && !tutorialOutcome.empty())
        report.Reached(s.step, tutorialOutcome);
      else
        report.Reached(s.step, s.outcome);
    }
    // "mail" has no row in the login table, so the loop above reports nothing for it; it only
    // marks the place for these runs.
    if (reported == "mail") playAt(TourAt::Mail);
  };
  hooks.newRole = [&] {
    // Unlike the sample runs, creating the role does not check for an earlier failure; after one,
    // the FailNext calls below change nothing.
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
  hooks.beforeDrop = [&] { playAt(TourAt::BeforeDrop); };
  const auto afterDrop = [&] { playAt(TourAt::AfterDrop); };
  // The hooks hold references to this function's locals, so they may be called only while this
  // call is running.
  const bool loggedOut = RunPeerLogin(engine, host, port, print, 3600, budget, afterDrop, hooks);
  // An exchange that stops with no step failed is pinned on the next pending step, so that the
  // closing line can name one.
  if (!loggedOut && !report.Failed())
    report.FailNext(budget.EndedEarly() ? Format("{0} first", budget.Reason()) : "the login exchange stopped there");
  return loggedOut && !report.Failed();
}

}  // namespace yarv

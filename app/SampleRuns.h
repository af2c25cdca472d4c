#pragma once
// The sample runs, one row each: the flag that asks for it (`yarv_client` and `tools/run` take
// the same), its help, the budget `tools/run` gives it, the frames each of its waits may take,
// the function that plays it, what it misses when it is not played, and where the tour plays it.
// The client's command line, its end-of-run checks and the tour's steps read this table, and
// `yarv_client --list-runs` prints it for `tools/run` (its help and its budget) and
// `tools/check-docs`. A new run is a row here and its function.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace yarv {

class RunBudget;
struct SampleRun;

// Where the tour plays a run: not at all, once the login exchange reports its mail, before the
// link drop or after it.
enum class TourAt { No, Mail, BeforeDrop, AfterDrop };

// One wait of a run played by its flag, as its lines say it when it ends without its outcome:
// the lines' prefix, what the stop line says it waited for ("survival: stopped: SIGTERM while
// waiting for its steps"), the step the budget notes, and the outcome it missed.
struct RunStage {
  std::string prefix;
  std::string waitingFor;
  std::string stopNote;
  std::string missed;
  // Printed with the prefix once the wait is over, reached or not ("fight: played to a result").
  std::string reachedLine = {};
  std::string missedLine = {};
};

// What a run's function is given. Played by its flag, each stage draws its frames from the
// budget, spends them and reports a stop or a miss; in the tour, a stage runs on the frames of
// the tour's step, which reports the outcome itself.
struct SampleRunPlay {
  engine::Engine& engine;
  const std::function<void(const std::string&)>& print;
  const SampleRun& row;
  int32_t value;                                       // the flag's value (the dungeon's id)
  RunBudget* budget = nullptr;                         // null in the tour
  int tourFrames = 0;                                  // the frames of the tour's step
  std::function<bool(std::string_view flag)> chosen = {};  // the runs asked for
  std::string* missed = nullptr;                       // the run's first missed outcome

  bool InTour() const { return budget == nullptr; }
  // Plays one wait: `run` is given the frames it may take; false when it ended without its
  // outcome (by flag: the stop line printed and noted, or the miss recorded).
  bool Stage(const RunStage& stage, const std::function<bool(int frames)>& run);
  // Records a missed outcome (the first one counts).
  void Miss(const std::string& what);
};

using SampleRunFn = bool (*)(SampleRunPlay&);

struct SampleRun {
  const char* flag = "";       // "--survival"; empty: played by the tour only
  const char* valueName = "";  // "ID" when the flag takes a value
  int32_t value = 0;           // the value tools/run and the tour give (0: none)
  const char* help = "";
  long budget = 0;             // the frames tools/run gives a run of this flag alone (0: none)
  int frames = 2400;           // the frames each wait of the run may take (100 s at 24 a second)
  SampleRunFn play = nullptr;  // null: the run is the session itself (the tour)
  const char* prefix = "";     // the prefix of the run's lines
  const char* missed = "";     // what a run asked for and never played misses
  const char* notPlayed = "";  // why it was not played, after the prefix; empty: another row says it
  const char* after = "";      // the flag of the run that must reach its outcome first (asking for
                               // this one asks for that one too)
  TourAt tourAt = TourAt::No;
  const char* tourStep = "";     // the tour's step
  const char* tourOutcome = "";  // the step's line
  const char* tourDetail = "";   // the run's last line holding this joins the step's line
  SampleRunFn afterSession = nullptr;  // played once the session is over
};

// The rows in the order they are played (a run's flags in this order, the tour's steps too).
const std::vector<SampleRun>& SampleRuns();
// The row of `flag`, or null.
const SampleRun* FindSampleRun(std::string_view flag);
// The table as `yarv_client --list-runs` prints it: a line per row, tab-separated: the flag
// ("-" for none), the value ("ID=1104", "-"), the budget, the frames, the tour's step ("-") and
// the help.
std::string SampleRunTable();

}  // namespace yarv

/*
 * Holds the table of sample runs and the code that plays a row under a frame limit. A row's play
 * function describes its wait as a stage and hands it to SampleRunPlay::Stage with a lambda that
 * calls the actual run. Stage decides how many frames the lambda gets, charges the frames used to
 * the shared budget, and records a stop or a miss. In a tour that bookkeeping is skipped and the
 * lambda's answer goes straight back to the caller. The same rows serve the lookup by flag and the
 * printed table, so a row's texts and numbers are kept in one place.
 */
#include "app/SampleRuns.h"

#include <algorithm>

#include "app/RealTimeFrames.h"
#include "app/RunBudget.h"
#include "app/SampleDungeon.h"
#include "app/SampleFight.h"
#include "app/SampleFriends.h"
#include "app/SampleGuild.h"
#include "app/SampleHomeland.h"
#include "app/SampleModes.h"
#include "app/SampleRace.h"
#include "app/SampleRewards.h"
#include "app/SampleShop.h"
#include "app/SampleStages.h"
#include "app/SampleSurvey.h"
#include "app/SampleSurvival.h"
#include "app/SampleTeamBattle.h"
#include "app/SampleTeamRoom.h"

namespace yarv {

namespace {

// The team battle's shared fight: more battle rounds than seats, each about 360 frames.
constexpr int kTeamBattleFrames = 6000;
// What tools/run gives the plain run (the walk, the login exchange and the sample fight) and a
// run of one flag.
constexpr long kPlainBudget = 3600;
// The frames the sample stages may take once the session is over.
constexpr int kStagesFrames = 300;
// Why a run asked for was not played.
constexpr const char* kNotPlayed = "not played: that needs the login exchange (--peer HOST:PORT with --frames)";
// For runs that come after the relogin: a login exchange that never gets that far isn't enough for
// them.
constexpr const char* kNotPlayedRelogin = "not played: that needs the login exchange (--peer HOST:PORT with --frames) through its relogin";
// The same condition as the one above, worded for a dungeon, which is entered and not played.
constexpr const char* kNotEntered = "not entered: that needs the login exchange (--peer HOST:PORT with --frames) through its relogin";
// Needs only the login exchange, without naming the relogin; worded for the race.
constexpr const char* kNotStarted = "not started: that needs the login exchange (--peer HOST:PORT with --frames)";
constexpr const char* kNotWalked = "not walked: that needs the login exchange (--peer HOST:PORT with --frames)";

using RunFn = bool (*)(engine::Engine&, const std::function<void(const std::string&)>&, int);

// A run of one wait whose lines say "its steps" and whose miss is the row's.
template <RunFn run>
bool PlayWhole(SampleRunPlay& p) {
  // The run is a template argument, so PlayWhole<RunSampleShop> is a plain function that takes
  // only the play and can stand in a row. The row's `missed` text is given twice, because Stage
  // uses one text when the budget stops the run and another when the run misses its end, and here
  // both are the same.
  return p.Stage({p.row.prefix, "its steps", p.row.missed, p.row.missed},
                 [&](int frames) { return run(p.engine, p.print, frames); });
}

// Has its own stage because a stop and a miss are worded differently here, and because it gives a
// closing line for either outcome: "fight: played to a result" or "fight: NO result".
bool PlayFight(SampleRunPlay& p) {
  p.print("fight: the sample dungeon fight of the sample teams on the sample scripts");
  return p.Stage({"fight", "its result", "the sample fight's result", "the sample fight's finish reply",
                  "played to a result", "NO result"},
                 [&](int frames) { return RunSampleFight(p.engine, p.print, frames); });
}

// Runs once the session is over, as the row's afterSession. It calls its run directly and not
// through Stage, so it gets a fixed 300 frames, whatever the budget has left, and charges none of
// them.
bool PlayStages(SampleRunPlay& p) {
  p.print("stages: the sample performance stages, once each");
  const bool staged = RunSampleStages(p.engine, p.print, kStagesFrames);
  p.print(std::string("stages: ") + (staged ? "every one played to its end" : "NOT every one played"));
  // Has to be recorded by hand, since Stage, which does it for the other runs, is not involved.
  if (!staged) p.Miss("the sample stages' ends");
  return staged;
}

bool PlayDungeon(SampleRunPlay& p) {
  // A named object and not a temporary in the call, because the run gets a pointer to its `missed`
  // text and can replace it while it plays. Stage holds a reference to this same object and reads
  // the text only after the run, so it reports the replaced one.
  RunStage stage{"dungeon", "its result", "the dungeon's result", "the dungeon's finish reply"};
  return p.Stage(stage, [&](int frames) { return RunSampleDungeon(p.engine, p.value, p.print, frames, &stage.missed); });
}

bool PlayMode(SampleRunPlay& p) {
  // The row's prefix is also the mode name passed to RunSampleMode: "giant", "tower" or "ladder".
  // Changing the prefix of such a row therefore changes which mode is asked for, not just how its
  // lines begin.
  const std::string mode = p.row.prefix;
  return p.Stage({mode, "its last reply", "the mode's last reply", "the " + mode + " mode's last reply"},
                 [&](int frames) { return RunSampleMode(p.engine, mode, p.print, frames); });
}

// The room to its hand-over; played alone by its flag, then the team battle's fight built.
bool PlayTeamRoom(SampleRunPlay& p) {
  // Without a started room there is no fight to wait for, so a failure here ends the run; Stage
  // has already recorded why.
  if (!p.Stage({"team room", "the start", "the team room's start", "the team room's start"},
               [&](int frames) { return RunSampleTeamRoom(p.engine, p.print, frames); }))
    return false;
  // In a tour, or with --team-battle chosen too, the fight belongs to the team battle's own row,
  // so this one ends at the hand-over. Waiting for the fight here as well would use frames that
  // the other row needs.
  if (p.InTour() || p.chosen("--team-battle")) return true;
  // A second stage with its own limit: it may use up to the row's frames again, but no more than
  // the budget has left after the first.
  return p.Stage({"team room", "the team battle's fight", "the team battle's fight", "the team battle's fight"},
                 [&](int frames) { return WaitForTeamBattleFight(p.engine, p.print, frames); });
}

// Carries on from the room that PlayTeamRoom has started and handed over; its row names
// --team-room in `after` for that reason.
bool PlayTeamBattle(SampleRunPlay& p) {
  return p.Stage({"team battle", "the report's answer", "the team battle's report", "the team battle's report"},
                 [&](int frames) { return RunSampleTeamBattle(p.engine, p.print, frames); });
}

// Stage gets the same text for a stop and a miss; the details of the race are printed by the run
// itself.
bool PlayRace(SampleRunPlay& p) {
  return p.Stage({"race", "the race's end", "the race's end", "the race's end"},
                 [&](int frames) { return RunSampleRace(p.engine, p.print, frames); });
}

// Rows of one tour place stand together: the mail row, then those before the drop, then those
// after it, with the team battle directly behind its room. A row without a flag can't be asked for
// by flag and shows "-" in the table; the first and last rows have no tour step. The --tour row
// has no play function and zero frames. The vector is built during static initialization, so a
// static initializer in another source file must not rely on it.
const std::vector<SampleRun> kRuns = {
    {.flag = "--sample-fight",
     .help = "plays the sample dungeon fight (dungeon 1101, through its road) first after the relogin, and the sample "
             "stages once the session is over (tools/run always plays it)",
     .budget = kPlainBudget,
     .play = PlayFight,
     .prefix = "fight",
     .missed = "the sample fight's result",
     .notPlayed = kNotPlayed,
     .afterSession = PlayStages},
    {.help = "the mail window and the friends window: a search, a request sent and one accepted",
     .play = PlayWhole<RunSampleFriends>,
     .prefix = "friends",
     .missed = "the friends window's steps",
     .tourAt = TourAt::Mail,
     .tourStep = "friends and mail",
     .tourOutcome = "the mail window opened with its list, a mail read, closed; the friends window shown, a search "
                    "answered, a request sent and one accepted, closed",
     .tourDetail = "visit over:"},
    {.flag = "--dungeon",
     .valueName = "ID",
     .value = 1104,
     .help = "enters dungeon ID after the relogin through the chapter service (formation, start, the dungeon, "
             "finish), printing its requests, replies, steps, stars and rewards (1104: one action of every kind; 1105 "
             "and 1106: the giant catch, escaped and eaten, with scripted taps; 0: none)",
     .budget = kPlainBudget,
     .play = PlayDungeon,
     .prefix = "dungeon",
     .missed = "the dungeon's result",
     .notPlayed = kNotEntered,
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "story dungeon",
     .tourOutcome = "dungeon 1104 played to its result and its reply",
     .tourDetail = "reply finish dungeon"},
    {.help = "the story chapter panel: its strip focused on the stage to play, stage 1 started and finished",
     .play = PlayWhole<RunSampleStoryChapter>,
     .prefix = "chapter",
     .missed = "the story chapter's steps",
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "story chapter",
     .tourOutcome = "the chapter's strip focused on the stage to play, stage 1 started and answered",
     .tourDetail = "reply finish dungeon"},
    {.flag = "--giant",
     .help = "plays the sample giant challenge after the relogin by taps: the hub's button, the screen and its "
             "effects, its challenge button, the fight in its state, the finish report and the result panel",
     .budget = kPlainBudget,
     .play = PlayMode,
     .prefix = "giant",
     .missed = "the giant mode's last reply",
     .notPlayed = kNotPlayedRelogin,
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "giant",
     .tourOutcome = "the challenge fought, its finish report answered",
     .tourDetail = "finish answered:"},
    {.flag = "--tower",
     .help = "plays a level of the sample endless tower after the relogin by taps (the info in the activity message, "
             "the tower team), its fight and its attack report",
     .budget = kPlainBudget,
     .play = PlayMode,
     .prefix = "tower",
     .missed = "the tower mode's last reply",
     .notPlayed = kNotPlayedRelogin,
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "tower",
     .tourOutcome = "a level fought, its attack report answered",
     .tourDetail = "attack answered:"},
    {.flag = "--ladder",
     .help = "plays a sample ladder challenge after the relogin by taps: the ladder panel's opponents, the robot's "
             "challenge button, the fight in its state, the finish report and its reply",
     .budget = kPlainBudget,
     .play = PlayMode,
     .prefix = "ladder",
     .missed = "the ladder mode's last reply",
     .notPlayed = kNotPlayedRelogin,
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "ladder",
     .tourOutcome = "a challenge fought, its finish report answered",
     .tourDetail = "finish answered:"},
    {.flag = "--survey",
     .help = "plays the sample search map after the relogin by taps: the map opened, a stronghold won without a "
             "fight, one fought on auto, an event point fought, each target one the server's replies leave (a second "
             "session skips, saying so, what the first won)",
     .budget = kPlainBudget,
     .play = PlayWhole<RunSampleSurvey>,
     .prefix = "survey",
     .missed = "the search map's steps",
     .notPlayed = kNotPlayed,
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "search map",
     .tourOutcome = "every step of the map answered",
     .tourDetail = "battle over"},
    {.help = "a guild joined through the guild service, its war overview stored and its dungeon fought",
     .play = PlayWhole<RunSampleGuild>,
     .prefix = "guild",
     .missed = "the guild's steps",
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "guild",
     .tourOutcome = "a guild joined, its war overview stored and its dungeon fought to the finish reply",
     .tourDetail = "outcome:"},
    {.help = "a rival of the guild war attacked through the guild-war state",
     .play = PlayWhole<RunSampleGuildWar>,
     .prefix = "guild war",
     .missed = "the guild war's steps",
     .tourAt = TourAt::BeforeDrop,
     .tourStep = "guild war",
     .tourOutcome = "a rival attacked from the start reply through the guild-war state to the finish reply",
     .tourDetail = "outcome:"},
    {.flag = "--team-room",
     .help = "plays a team-dungeon room after the relogin through its panels: the seats, two picks, a suggestion with "
             "its team chat line, ready, the start, the hand-over to the team battle state and the extra passive "
             "states its fight gives the heroes",
     .budget = kPlainBudget,
     .play = PlayTeamRoom,
     .prefix = "team room",
     .missed = "the team room's start",
     .notPlayed = kNotPlayedRelogin,
     .tourAt = TourAt::AfterDrop,
     .tourStep = "team room",
     .tourOutcome = "the room panel's seats drawn, two heroes picked, one suggested with its team chat line, ready, "
                    "started and handed over",
     .tourDetail = "game-run state ->"},
    {.flag = "--team-battle",
     .help = "plays that room, then its shared fight in the team battle state against the battle room the "
             "connector's rooms name (three seats, the scripted members' two away; more battle rounds than seats): "
             "each round, the result, the game over told to the battle room, the answered report and the way back "
             "to the main city",
     .budget = 6000,
     .frames = kTeamBattleFrames,
     .play = PlayTeamBattle,
     .prefix = "team battle",
     .missed = "the team battle's report",
     .after = "--team-room",
     .tourAt = TourAt::AfterDrop,
     .tourStep = "team battle",
     .tourOutcome = "the shared fight played through the battle room's three seats to its answered report",
     .tourDetail = "battle rounds"},
    {.flag = "--race",
     .help = "starts a runner race through the league after the relogin against the battle server of the sample race "
             "that the connector runs beside: the battle-server exchange up to the race state, the race's events on "
             "the sample road (props, one used from the race panel, knock-outs, arrival, game over) and the result "
             "window that the game server's race result opens",
     .budget = kPlainBudget,
     .play = PlayRace,
     .prefix = "race",
     .missed = "the race's end",
     .notPlayed = kNotStarted,
     .tourAt = TourAt::AfterDrop,
     .tourStep = "race",
     .tourOutcome = "a league race run to its result window, a prop used from the race panel",
     .tourDetail = "race result:"},
    {.flag = "--survival",
     .help = "walks the road into a survival-training run after the relogin: base info, the ready page, the start, "
             "the survival connection state by state to its login and fetch, the bag, a lost link ridden out, two "
             "floors walked to their stairs with their battles fought (each with the extra passive states the run's "
             "buffs and worn items give the heroes), the exit; each state change printed",
     .budget = 7200,
     .frames = kSurvivalRoadFrames,
     .play = PlayWhole<RunSampleSurvival>,
     .prefix = "survival",
     .missed = "the survival road's steps",
     .notPlayed = kNotWalked,
     .tourAt = TourAt::AfterDrop,
     .tourStep = "survival",
     .tourOutcome = "the road walked into a run, two floors walked to their stairs with their battles fought, and out",
     .tourDetail = "fight: ended"},
    {.help = "the shop panel: the goods listed, one bought from its row",
     .play = PlayWhole<RunSampleShop>,
     .prefix = "shop",
     .missed = "the shop's purchase",
     .tourAt = TourAt::AfterDrop,
     .tourStep = "shop",
     .tourOutcome = "the shop panel listed the goods, one bought from its row and answered",
     .tourDetail = "bought:"},
    {.help = "a finished task's reward claimed from the task panel",
     .play = PlayWhole<RunSampleTaskReward>,
     .prefix = "task reward",
     .missed = "the task reward's claim",
     .tourAt = TourAt::AfterDrop,
     .tourStep = "task rewards",
     .tourOutcome = "a finished task's reward claimed, paid and its badge out",
     .tourDetail = "claimed:"},
    {.help = "the daily login's free day claimed",
     .play = PlayWhole<RunSampleActivityClaim>,
     .prefix = "activity",
     .missed = "the activity's claim",
     .tourAt = TourAt::AfterDrop,
     .tourStep = "activity claim",
     .tourOutcome = "the daily login's free day claimed and paid, its red dots out",
     .tourDetail = "claimed:"},
    {.help = "the homeland scene: a building placed on the grid and one upgraded",
     .play = PlayWhole<RunSampleHomeland>,
     .prefix = "homeland",
     .missed = "the homeland's steps",
     .tourAt = TourAt::AfterDrop,
     .tourStep = "homeland",
     .tourOutcome = "a building placed on the grid and one upgraded, both answered",
     .tourDetail = "the Great Hall upgraded to"},
    {.flag = "--tour",
     .help = "plays the tour instead, one session through every sample run in order with one lost link ridden out, a "
             "line \"tour: NN step: outcome\" each, every generator seeded; exits 1 naming the step that missed its "
             "outcome (the connector's matches name the battle peer of the race)",
     .budget = 16000,
     .frames = 0,
     .prefix = "tour",
     .missed = "the tour's steps",
     .notPlayed = kNotPlayed},
};

}  // namespace

// Plays one wait of a run and turns its end into one of three outcomes: reached, stopped by the
// budget, or missed. A run may call it more than once, as the team room does; each call then works
// with what the earlier ones left in the budget.
bool SampleRunPlay::Stage(const RunStage& stage, const std::function<bool(int frames)>& run) {
  // A tour sets its own frame limit per step, so here nothing is charged, printed or recorded, and
  // a false result is left for the caller to deal with.
  if (InTour()) return run(tourFrames);
  // The target rate can be zero or negative, which is no use for turning a budget into frames; 60
  // stands in for it.
  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  // The smaller limit wins: a row of 6000 frames with 2500 left in the budget gets 2500. The row's
  // `budget` number plays no part here; in this code it only goes into the printed table.
  const long left = std::min<long>(row.frames, budget->FramesLeft(rate));
  // Noted so that the frames really stepped can be charged below, not the frames granted.
  const auto start = engine.Time().frameCount;
  // With nothing left the run isn't even started and counts as not reached. The result of `left >
  // 0` has to come first for that.
  const bool reached = left > 0 && RunStoppable([&] { return run(static_cast<int>(left)); });
  // Charged whatever the outcome: a run granted 2500 frames that ends after 900 costs 900 and
  // leaves the rest to later stages.
  budget->Spend(static_cast<long>(engine.Time().frameCount - start));
  // A stage without a reachedLine prints nothing here, even if it has a missedLine, so a stage
  // that wants a closing line must give both.
  if (!stage.reachedLine.empty()) print(stage.prefix + ": " + (reached ? stage.reachedLine : stage.missedLine));
  // Comes before the question whether the budget has stopped, so a run that reached its end counts
  // even if its last frames used the budget up.
  if (reached) return true;
  // A stop is noted in the budget and not as a miss, so the two stay apart: the run was cut short,
  // which says nothing about whether it would have reached its end.
  if (budget->Stopped()) {
    print(stage.prefix + ": stopped: " + budget->Reason() + " while waiting for " + stage.waitingFor);
    budget->NoteStop(stage.stopNote);
  } else {
    // Frames were granted by the row and the budget still stands, so the run itself didn't get
    // there.
    Miss(stage.missed);
  }
  return false;
}

void SampleRunPlay::Miss(const std::string& what) {
  // Only the first miss is kept: after "the dungeon's result", a later "the race's end" changes
  // nothing. An empty string means that nothing has been missed yet, and without a string to write
  // to the call does nothing.
  if (missed && missed->empty()) *missed = what;
}

// The table is constant and lives as long as the program, so references to it and row pointers
// from FindSampleRun may be kept.
const std::vector<SampleRun>& SampleRuns() { return kRuns; }

// The whole flag must match, dashes included: "--race" finds its row, "race" doesn't. Null means
// that no row has the flag. The test of the row's first character skips rows without a flag, which
// an empty argument would otherwise match.
const SampleRun* FindSampleRun(std::string_view flag) {
  for (const SampleRun& row : kRuns)
    if (*row.flag && flag == row.flag) return &row;
  return nullptr;
}

// One line per row with six fields separated by tabs: flag, value, budget, frames, tour step,
// help. The --tour row begins "--tour", "-", "16000", "0", "-". A field without content is written
// as "-", so the fields keep their places. Help stands last and must contain no newline, which
// would split the row.
std::string SampleRunTable() {
  std::string table;
  for (const SampleRun& row : kRuns) {
    table += *row.flag ? row.flag : "-";
    table += '\t';
    // A row with a value shows its name and default, as "ID=1104" for the dungeon.
    table += *row.valueName ? std::string(row.valueName) + "=" + std::to_string(row.value) : std::string("-");
    table += '\t' + std::to_string(row.budget) + '\t' + std::to_string(row.frames) + '\t';
    table += *row.tourStep ? row.tourStep : "-";
    // The conversion to a string is needed: adding a character to a plain char pointer would move
    // the pointer instead of joining text.
    table += '\t' + std::string(row.help) + '\n';
  }
  return table;
}

}  // namespace yarv

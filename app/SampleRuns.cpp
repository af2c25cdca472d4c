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

// The frames one wait of a run may take (100 s at the boot's 24 frames a second).
constexpr int kRunFrames = 2400;
// The team battle's shared fight: more battle rounds than seats, each about 360 frames.
constexpr int kTeamBattleFrames = 6000;
// What tools/run gives the plain run (the walk, the login exchange and the sample fight) and a
// run of one flag.
constexpr long kPlainBudget = 3600;
// The frames the sample stages may take once the session is over.
constexpr int kStagesFrames = 300;
// Why a run asked for was not played.
constexpr const char* kNotPlayed = "not played: that needs the login exchange (--peer HOST:PORT with --frames)";
constexpr const char* kNotPlayedRelogin = "not played: that needs the login exchange (--peer HOST:PORT with --frames) through its relogin";
constexpr const char* kNotEntered = "not entered: that needs the login exchange (--peer HOST:PORT with --frames) through its relogin";
constexpr const char* kNotStarted = "not started: that needs the login exchange (--peer HOST:PORT with --frames)";
constexpr const char* kNotWalked = "not walked: that needs the login exchange (--peer HOST:PORT with --frames)";

using RunFn = bool (*)(engine::Engine&, const std::function<void(const std::string&)>&, int);

// A run of one wait whose lines say "its steps" and whose miss is the row's.
template <RunFn run>
bool PlayWhole(SampleRunPlay& p) {
  return p.Stage({p.row.prefix, "its steps", p.row.missed, p.row.missed},
                 [&](int frames) { return run(p.engine, p.print, frames); });
}

bool PlayFight(SampleRunPlay& p) {
  p.print("fight: the sample dungeon fight of the sample teams on the sample scripts");
  return p.Stage({"fight", "its result", "the sample fight's result", "the sample fight's finish reply",
                  "played to a result", "NO result"},
                 [&](int frames) { return RunSampleFight(p.engine, p.print, frames); });
}

bool PlayStages(SampleRunPlay& p) {
  p.print("stages: the sample performance stages, once each");
  const bool staged = RunSampleStages(p.engine, p.print, kStagesFrames);
  p.print(std::string("stages: ") + (staged ? "every one played to its end" : "NOT every one played"));
  if (!staged) p.Miss("the sample stages' ends");
  return staged;
}

bool PlayDungeon(SampleRunPlay& p) {
  RunStage stage{"dungeon", "its result", "the dungeon's result", "the dungeon's finish reply"};
  return p.Stage(stage, [&](int frames) { return RunSampleDungeon(p.engine, p.value, p.print, frames, &stage.missed); });
}

bool PlayMode(SampleRunPlay& p) {
  const std::string mode = p.row.prefix;
  return p.Stage({mode, "its last reply", "the mode's last reply", "the " + mode + " mode's last reply"},
                 [&](int frames) { return RunSampleMode(p.engine, mode, p.print, frames); });
}

// The room to its hand-over; played alone by its flag, then the team battle's fight built.
bool PlayTeamRoom(SampleRunPlay& p) {
  if (!p.Stage({"team room", "the start", "the team room's start", "the team room's start"},
               [&](int frames) { return RunSampleTeamRoom(p.engine, p.print, frames); }))
    return false;
  if (p.InTour() || p.chosen("--team-battle")) return true;
  return p.Stage({"team room", "the team battle's fight", "the team battle's fight", "the team battle's fight"},
                 [&](int frames) { return WaitForTeamBattleFight(p.engine, p.print, frames); });
}

bool PlayTeamBattle(SampleRunPlay& p) {
  return p.Stage({"team battle", "the report's answer", "the team battle's report", "the team battle's report"},
                 [&](int frames) { return RunSampleTeamBattle(p.engine, p.print, frames); });
}

bool PlayRace(SampleRunPlay& p) {
  return p.Stage({"race", "the race's end", "the race's end", "the race's end"},
                 [&](int frames) { return RunSampleRace(p.engine, p.print, frames); });
}

const std::vector<SampleRun> kRuns = {
    {"--sample-fight", "", 0,
     "plays the sample dungeon fight (dungeon 1101, through its road) first after the relogin, and the sample stages "
     "once the session is over (tools/run always plays it)",
     kPlainBudget, kRunFrames, PlayFight, "fight", "the sample fight's result", kNotPlayed, "", TourAt::No, "", "", "", PlayStages},
    {"", "", 0, "the mail window and the friends window: a search, a request sent and one accepted", 0, kRunFrames,
     PlayWhole<RunSampleFriends>, "friends", "the friends window's steps", "", "", TourAt::Mail, "friends and mail",
     "the mail window opened with its list, a mail read, closed; the friends window shown, a search answered, a request "
     "sent and one accepted, closed",
     "visit over:"},
    {"--dungeon", "ID", 1104,
     "enters dungeon ID after the relogin through the chapter service (formation, start, the dungeon, finish), "
     "printing its requests, replies, steps, stars and rewards (1104: one action of every kind; 1105 and 1106: the "
     "giant catch, escaped and eaten, with scripted taps; 0: none)",
     kPlainBudget, kRunFrames, PlayDungeon, "dungeon", "the dungeon's result", kNotEntered, "", TourAt::BeforeDrop,
     "story dungeon", "dungeon 1104 played to its result and its reply", "reply finish dungeon"},
    {"", "", 0, "the story chapter panel: its strip focused on the stage to play, stage 1 started and finished", 0,
     kRunFrames, PlayWhole<RunSampleStoryChapter>, "chapter", "the story chapter's steps", "", "", TourAt::BeforeDrop,
     "story chapter", "the chapter's strip focused on the stage to play, stage 1 started and answered",
     "reply finish dungeon"},
    {"--giant", "", 0,
     "plays the sample giant challenge after the relogin by taps: the hub's button, the screen and its effects, its "
     "challenge button, the fight in its state, the finish report and the result panel",
     kPlainBudget, kRunFrames, PlayMode, "giant", "the giant mode's last reply", kNotPlayedRelogin, "", TourAt::BeforeDrop,
     "giant", "the challenge fought, its finish report answered", "finish answered:"},
    {"--tower", "", 0,
     "plays a level of the sample endless tower after the relogin by taps (the info in the activity message, the "
     "tower team), its fight and its attack report",
     kPlainBudget, kRunFrames, PlayMode, "tower", "the tower mode's last reply", kNotPlayedRelogin, "", TourAt::BeforeDrop,
     "tower", "a level fought, its attack report answered", "attack answered:"},
    {"--ladder", "", 0,
     "plays a sample ladder challenge after the relogin by taps: the ladder panel's opponents, the robot's challenge "
     "button, the fight in its state, the finish report and its reply",
     kPlainBudget, kRunFrames, PlayMode, "ladder", "the ladder mode's last reply", kNotPlayedRelogin, "",
     TourAt::BeforeDrop, "ladder", "a challenge fought, its finish report answered", "finish answered:"},
    {"--survey", "", 0,
     "plays the sample search map after the relogin by taps: the map opened, a stronghold won without a fight, one "
     "fought on auto, an event point fought, each target one the server's replies leave (a second session skips, "
     "saying so, what the first won)",
     kPlainBudget, kRunFrames, PlayWhole<RunSampleSurvey>, "survey", "the search map's steps", kNotPlayed, "",
     TourAt::BeforeDrop, "search map", "every step of the map answered", "battle over"},
    {"", "", 0, "a guild joined through the guild service, its war overview stored and its dungeon fought", 0,
     kRunFrames, PlayWhole<RunSampleGuild>, "guild", "the guild's steps", "", "", TourAt::BeforeDrop, "guild",
     "a guild joined, its war overview stored and its dungeon fought to the finish reply", "outcome:"},
    {"", "", 0, "a rival of the guild war attacked through the guild-war state", 0, kRunFrames,
     PlayWhole<RunSampleGuildWar>, "guild war", "the guild war's steps", "", "", TourAt::BeforeDrop, "guild war",
     "a rival attacked from the start reply through the guild-war state to the finish reply", "outcome:"},
    {"--team-room", "", 0,
     "plays a team-dungeon room after the relogin through its panels: the seats, two picks, a suggestion with its "
     "team chat line, ready, the start, the hand-over to the team battle state and the extra passive states its fight "
     "gives the heroes",
     kPlainBudget, kRunFrames, PlayTeamRoom, "team room", "the team room's start", kNotPlayedRelogin, "",
     TourAt::AfterDrop, "team room",
     "the room panel's seats drawn, two heroes picked, one suggested with its team chat line, ready, started and "
     "handed over",
     "game-run state ->"},
    {"--team-battle", "", 0,
     "plays that room, then its shared fight in the team battle state against the battle room the connector's rooms "
     "name (three seats, the scripted members' two away; more battle rounds than seats): each round, the result, the "
     "game over told to the battle room, the answered report and the way back to the main city",
     6000, kTeamBattleFrames, PlayTeamBattle, "team battle", "the team battle's report", "", "--team-room",
     TourAt::AfterDrop, "team battle", "the shared fight played through the battle room's three seats to its answered "
     "report", "battle rounds"},
    {"--race", "", 0,
     "starts a runner race through the league after the relogin against the battle server of the sample race that "
     "the connector runs beside: the battle-server exchange up to the race state, the race's events on the sample "
     "road (props, one used from the race panel, knock-outs, arrival, game over) and the result window that the game "
     "server's race result opens",
     kPlainBudget, kRunFrames, PlayRace, "race", "the race's end", kNotStarted, "", TourAt::AfterDrop, "race",
     "a league race run to its result window, a prop used from the race panel", "race result:"},
    {"--survival", "", 0,
     "walks the road into a survival-training run after the relogin: base info, the ready page, the start, the "
     "survival connection state by state to its login and fetch, the bag, a drop ridden out, two floors walked to "
     "their stairs with their battles fought (each with the extra passive states the run's buffs and worn items give "
     "the heroes), the exit; each state change printed",
     7200, kSurvivalRoadFrames, PlayWhole<RunSampleSurvival>, "survival", "the survival road's steps", kNotWalked,
     "", TourAt::AfterDrop, "survival",
     "the road walked into a run, two floors walked to their stairs with their battles fought, and out", "fight: ended"},
    {"", "", 0, "the shop panel: the goods listed, one bought from its row", 0, kRunFrames, PlayWhole<RunSampleShop>,
     "shop", "the shop's purchase", "", "", TourAt::AfterDrop, "shop",
     "the shop panel listed the goods, one bought from its row and answered", "bought:"},
    {"", "", 0, "a finished task's reward claimed from the task panel", 0, kRunFrames,
     PlayWhole<RunSampleTaskReward>, "task reward", "the task reward's claim", "", "", TourAt::AfterDrop,
     "task rewards", "a finished task's reward claimed, paid and its badge out", "claimed:"},
    {"", "", 0, "the daily login's free day claimed", 0, kRunFrames, PlayWhole<RunSampleActivityClaim>, "activity",
     "the activity's claim", "", "", TourAt::AfterDrop, "activity claim",
     "the daily login's free day claimed and paid, its red dots out", "claimed:"},
    {"", "", 0, "the homeland scene: a building placed on the grid and one upgraded", 0, kRunFrames,
     PlayWhole<RunSampleHomeland>, "homeland", "the homeland's steps", "", "", TourAt::AfterDrop, "homeland",
     "a building placed on the grid and one upgraded, both answered", "the Great Hall upgraded to"},
    {"--tour", "", 0,
     "plays the tour instead, one session through every sample run in order with one lost link ridden out, a "
     "line \"tour: NN step: outcome\" each, every generator seeded; exits 1 naming the step that missed its outcome "
     "(the connector's matches name the battle peer of the race)",
     16000, 0, nullptr, "tour", "the tour's steps", kNotPlayed, "", TourAt::No, "", "", ""},
};

}  // namespace

bool SampleRunPlay::Stage(const RunStage& stage, const std::function<bool(int frames)>& run) {
  if (InTour()) return run(tourFrames);
  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  const long left = std::min<long>(row.frames, budget->FramesLeft(rate));
  const auto start = engine.Time().frameCount;
  const bool reached = left > 0 && RunStoppable([&] { return run(static_cast<int>(left)); });
  budget->Spend(static_cast<long>(engine.Time().frameCount - start));
  if (!stage.reachedLine.empty()) print(stage.prefix + ": " + (reached ? stage.reachedLine : stage.missedLine));
  if (reached) return true;
  if (budget->Stopped()) {
    print(stage.prefix + ": stopped: " + budget->Reason() + " while waiting for " + stage.waitingFor);
    budget->NoteStop(stage.stopNote);
  } else {
    Miss(stage.missed);
  }
  return false;
}

void SampleRunPlay::Miss(const std::string& what) {
  if (missed && missed->empty()) *missed = what;
}

const std::vector<SampleRun>& SampleRuns() { return kRuns; }

const SampleRun* FindSampleRun(std::string_view flag) {
  for (const SampleRun& row : kRuns)
    if (*row.flag && flag == row.flag) return &row;
  return nullptr;
}

std::string SampleRunTable() {
  std::string table;
  for (const SampleRun& row : kRuns) {
    table += *row.flag ? row.flag : "-";
    table += '\t';
    table += *row.valueName ? std::string(row.valueName) + "=" + std::to_string(row.value) : std::string("-");
    table += '\t' + std::to_string(row.budget) + '\t' + std::to_string(row.frames) + '\t';
    table += *row.tourStep ? row.tourStep : "-";
    table += '\t' + std::string(row.help) + '\n';
  }
  return table;
}

}  // namespace yarv

/*
 * Plays the survey map as a small state machine that moves on at most one step per frame, from the
 * opened map to the event point's end. File-local helpers read the game's state and survey data to
 * pick targets, and tap panel children by path. Bus handlers report the answers as they arrive and
 * schedule the fight's start press, while the frame loop polls which panels are shown and which
 * game-run state is current to decide when a step is over. The handlers and the loop share the
 * run's local counters and frame marks, and the optional `next` carries the delay between steps.
 */
#include "app/SampleSurvey.h"

#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/HubTap.h"
#include "app/RealTimeFrames.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "modes/ClientSurveyData.h"
#include "modes/Survey.h"
#include "panels/hub/MainBgUI.h"
#include "session/ClientPlayerData.h"
#include "session/Reward.h"
#include "states/YarvGameStates.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {

namespace {

constexpr int kFramesAfterLast = 10;

// The short name of the state's dynamic type, or "none" without a machine or a current state. The
// run compares this text with "YarvMainCityGameState" to know that a fight has been left, so the
// name steers the steps as well as the log.
std::string StateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

// Each reward is written as type x value: types 1 and 3 with values 50 and 2 give "[1x50, 3x2]". A
// value that holds no reward list gives "[]", the same as an empty list.
std::string RewardsText(const Value& v) {
  const auto list = v.Get<std::vector<Reward>>();
  if (!list) return "[]";
  std::string s = "[";
  for (size_t i = 0; i < list->size(); ++i)
    s += (i ? ", " : "") + std::to_string((*list)[i].Type) + "x" + std::to_string((*list)[i].Value);
  return s + "]";
}

// The panel `name` when it is open and shown.
UIBase* ShownPanel(const char* name) {
  auto* windows = UIManager::Inited() ? UIManager::Instance() : nullptr;
  UIBase* ui = windows ? windows->GetExistsUI(name) : nullptr;
  return ui && !ui->IsDestroyed() && ui->Object()->ActiveInHierarchy() ? ui : nullptr;
}

// Taps the child `path` of the open panel `name`; false when there is none.
bool Tap(const char* name, const std::string& path) {
  UIBase* panel = ShownPanel(name);
  engine::Transform* t = panel ? panel->GetTransform()->Find(path) : nullptr;
  // A child that exists but is hidden counts as missing, so a button a player could not see is not
  // clicked.
  if (!t || !t->Object()->ActiveInHierarchy()) return false;
  UIComponents::SimulationClick(t);
  return true;
}

// The player's id, as the server names the player's strongholds.
std::string PlayerUuid() {
  auto* players = ClientPlayerData::Instance();
  return players ? players->PlayerUUID() : std::string();
}

// The first stronghold whose latest detail says another player holds it with nobody defending
// (an attack wins it without a fight); 0 when the map has none left.
int32_t UndefendedRivalStronghold(ClientSurveyData& survey) {
  const std::string me = PlayerUuid();
  // Null entries are skipped, and the first match in the list's own order wins. The caller tests
  // the id as a condition, so 0 can only mean "none".
  for (const auto& info : survey.AllStrongholdInfoData())
    if (info && info->IsOccupied && info->OccupiedUuid != me && info->CardInfos.empty()) return info->StrongholdId;
  return 0;
}

// The first stronghold whose latest detail says nobody holds it (an attack fights the stronghold
// dungeon's monsters); 0 when the map has none left.
int32_t FreeStronghold(ClientSurveyData& survey) {
  for (const auto& info : survey.AllStrongholdInfoData())
    if (info && !info->IsOccupied && info->OccupiedUuid.empty()) return info->StrongholdId;
  return 0;
}

// The first event point the latest search information says is open; 0 when none is.
int32_t OpenEventPoint(const ClientSurveyData& survey) {
  if (!survey.SearchInfoData) return 0;
  for (const auto& point : survey.SearchInfoData->EventPoints)
    if (point.state() == 0) return point.id();
  return 0;
}

}  // namespace

bool RunSampleSurvey(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  // Counts this run's passes and is the clock for every delay below. The printed lines show the
  // engine's own frame count instead, so the two numbers can differ.
  int frame = 0;
  const auto out = [&](const std::string& line) {
    print("survey: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!YarvFsm::GameRunFsm()) {
    out("not in the game-run state; nothing entered");
    return false;
  }
  // The steps, each started once the one before is answered.
  enum class Step { Open, WinWithoutFight, MapForFight, Fight, Leaving, EventPoint, Done };
  Step step = Step::Open;
  std::optional<int> next;  // the frame at which the next step starts
  std::optional<int> doneFrame;
  std::optional<int> pressFrame;
  int strongholdInfos = 0;
  // Declared after the locals its handlers capture by reference, so it is destroyed before them.
  BusWatch bus;
  bus.On(EEventKey::OnGetStrongholdInfoResult, [&](Values) { ++strongholdInfos; });
  bus.On(EEventKey::OnGetSearchInfoResult, [&](Values) {
    out("search info after " + std::to_string(strongholdInfos) + " stronghold infos");
  });
  bus.On(EEventKey::FinishAttackStronghold, [&](Values v) {
    out("finish attack " + (v.size() > 1 ? ToText(v[0]) + " with result " + ToText(v[1]) : std::string("?")));
  });
  bus.On(EEventKey::BattleOverData, [&](Values v) {
    // Index 4, the rewards, is the highest one read, so at least five values are needed; a shorter
    // notice is logged as "(short)".
    out("battle over " + (v.size() > 4 ? ToText(v[0]) + " " + ToText(v[2]) + " won " + ToText(v[3]) + " rewards " +
                                             RewardsText(v[4])
                                       : std::string("(short)")));
  });
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    // Only marks the frame, and the loop sends the press: a fight ready at frame 200 is started at
    // frame 210, after auto fight was switched on.
    pressFrame = frame + 10;
  });
  const auto opened = [](const char* name) { return ShownPanel(name) != nullptr; };
  std::string lastState = StateName();
  size_t results = 0;
  auto* survey = ClientSurveyData::Instance();

  out("search map: " + TapHubFeature(MainBgUI::Feature::Survey, UINameType::SurveyUI) +
      "; seven stronghold infos, then the search info");
  RealTimeFrames pace(engine);
  bool resultShown = false;
  std::optional<Step> reopenedFor;
  size_t fightResult = 0;  // the result panels opened once the stronghold fight's is
  int32_t point = 0;       // the event point fought
  int skipped = 0;         // steps the map left nothing for
  // True when the map is shown; the main city up without it (a closed result panel left a
  // fight, and the map with it) gets it opened again, once per step.
  const auto mapShown = [&] {
    // Asking can itself reopen the map, so callers test their delay first. Remembering the step
    // limits this to one request while the map is still on its way.
    if (opened("SurveyUI")) return true;
    if (lastState == "YarvMainCityGameState" && reopenedFor != step) {
      out("search map again: " + TapHubFeature(MainBgUI::Feature::Survey, UINameType::SurveyUI));
      reopenedFor = step;
    }
    return false;
  };
  for (; frame < maxFrames; ++frame) {
    // With the last step done at frame 300, the loop still runs through frame 309, so late notices
    // and state changes get printed.
    if (doneFrame && frame - *doneFrame >= kFramesAfterLast) break;
    const RealTimeFrames::Frame frameStep = pace.Begin();
    if (const std::string now = StateName(); now != lastState) {
      out("game-run state " + lastState + " -> " + now);
      lastState = now;
    }
    if (pressFrame && frame >= *pressFrame) {
      pressFrame.reset();
      EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    }
    const bool shown = opened("SurveyFightResultUI");
    // Counts openings, not frames: a panel shown for 40 frames in a row adds one, and it must be
    // seen closed before it can count again.
    if (shown && !resultShown) {
      ++results;
      out("\"SurveyFightResultUI\" opened (" + std::to_string(results) + ")");
    }
    resultShown = shown;
    switch (step) {
      case Step::Open:
        if (opened("SurveyUI")) {
          out("\"SurveyUI\" opened with " + std::to_string(survey->AllStrongholdInfoData().size()) +
              " stronghold details");
          if (const int32_t id = UndefendedRivalStronghold(*survey)) {
            out("stronghold " + std::to_string(id) + " tapped (held, nobody defending)");
            Tap("SurveyUI", "Map/Strongholds/" + std::to_string(id));
            step = Step::WinWithoutFight;
          } else {
            out("no stronghold held by another player with nobody defending is left: the win without a fight skipped");
            ++skipped;
            // The next step reads `next` without testing it, so the skipped path has to set it
            // too; the current frame means no extra delay.
            next = frame;
            step = Step::MapForFight;
          }
        }
        break;
      case Step::WinWithoutFight:
        // Set once, when the first result is seen. Without the `!next` test the mark would move
        // ahead every frame and the panel would never be closed.
        if (results >= 1 && !next) next = frame + 5;
        if (next && frame >= *next) {
          // Moved on rather than cleared, as the map step needs a value: a panel closed at frame
          // 105 has the map looked for from frame 110.
          next = frame + 5;
          out("the result panel closed");
          Tap("SurveyFightResultUI", "Root/Close");
          step = Step::MapForFight;
        }
        break;
      case Step::MapForFight:
        if (frame >= *next && mapShown()) {
          // Emptied because the fight step takes an empty mark to mean that its result has not
          // been seen yet.
          next.reset();
          if (const int32_t id = FreeStronghold(*survey)) {
            out("stronghold " + std::to_string(id) + " tapped (free: the stronghold dungeon's monsters)");
            Tap("SurveyUI", "Map/Strongholds/" + std::to_string(id));
            // The panel number to wait for: 2 after a win without a fight, 1 when that step was
            // skipped. An earlier panel therefore cannot end this step.
            fightResult = results + 1;
            step = Step::Fight;
          } else {
            out("no free stronghold is left: the stronghold fight skipped");
            ++skipped;
            step = Step::Leaving;
          }
        }
        break;
      case Step::Fight:
        if (results >= fightResult && !next) next = frame + 5;
        if (next && frame >= *next) {
          next.reset();
          out("the result panel closed: the fight left");
          Tap("SurveyFightResultUI", "Root/Close");
          step = Step::Leaving;
        }
        break;
      case Step::Leaving:
        // Waits for the main city before the delay starts. A skipped fight also arrives here with
        // no mark set, so both ways in behave alike.
        if (lastState == "YarvMainCityGameState" && !next) next = frame + 5;
        if (next && frame >= *next && mapShown()) {
          next.reset();
          if (const int32_t id = OpenEventPoint(*survey)) {
            point = id;
            out("event point " + std::to_string(id) + " tapped (a fight on the map's stronghold dungeon)");
            Tap("SurveyUI", "Map/EventPoints/" + std::to_string(id));
            step = Step::EventPoint;
          } else {
            out("no open event point is left: the event-point fight skipped");
            ++skipped;
            step = Step::Done;
            doneFrame = frame;
          }
        }
        break;
      case Step::EventPoint:
        // Either the fight's result panel ends the step, or a recorded win once the main city is
        // back. The win flag alone is not enough while the fight's state is still current.
        if (opened("Parkour2DFightResult") || (survey->IsWinAttackEventPoint && lastState == "YarvMainCityGameState")) {
          out("event point " + std::to_string(point) + " ended, won " +
              std::string(survey->IsWinAttackEventPoint ? "True" : "False"));
          step = Step::Done;
          doneFrame = frame;
        }
        break;
      case Step::Done:
        break;
    }
  }
  if (step != Step::Done) out("stopped at the frame limit");
  else if (skipped == 0) out("every step answered");
  else out("every step answered (" + std::to_string(skipped) + " skipped: the map had nothing left for it)");
  // Skipped steps and a lost event-point fight still count as answered; only running out of frames
  // before the last step gives false here.
  return step == Step::Done;
}

}  // namespace yarv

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
#include "panels/hub/MainBgUI.h"
#include "session/Reward.h"
#include "states/YarvGameStates.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {

namespace {

constexpr int kFramesAfterLast = 10;

std::string StateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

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
  if (!t || !t->Object()->ActiveInHierarchy()) return false;
  UIComponents::SimulationClick(t);
  return true;
}

}  // namespace

bool RunSampleSurvey(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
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
  BusWatch bus;
  bus.On(EEventKey::OnGetStrongholdInfoResult, [&](Values) { ++strongholdInfos; });
  bus.On(EEventKey::OnGetSearchInfoResult, [&](Values) {
    out("search info after " + std::to_string(strongholdInfos) + " stronghold infos");
  });
  bus.On(EEventKey::FinishAttackStronghold, [&](Values v) {
    out("finish attack " + (v.size() > 1 ? ToText(v[0]) + " with result " + ToText(v[1]) : std::string("?")));
  });
  bus.On(EEventKey::BattleOverData, [&](Values v) {
    out("battle over " + (v.size() > 4 ? ToText(v[0]) + " " + ToText(v[2]) + " won " + ToText(v[3]) + " rewards " +
                                             RewardsText(v[4])
                                       : std::string("(short)")));
  });
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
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
  // True when the map is shown; the main city up without it (a closed result panel left a
  // fight, and the map with it) gets it opened again, once per step.
  const auto mapShown = [&] {
    if (opened("SurveyUI")) return true;
    if (lastState == "YarvMainCityGameState" && reopenedFor != step) {
      out("search map again: " + TapHubFeature(MainBgUI::Feature::Survey, UINameType::SurveyUI));
      reopenedFor = step;
    }
    return false;
  };
  for (; frame < maxFrames; ++frame) {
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
          out("stronghold 4 tapped (held, nobody defending)");
          Tap("SurveyUI", "Map/Strongholds/4");
          step = Step::WinWithoutFight;
        }
        break;
      case Step::WinWithoutFight:
        if (results >= 1 && !next) next = frame + 5;
        if (next && frame >= *next) {
          next = frame + 5;
          out("the result panel closed");
          Tap("SurveyFightResultUI", "Root/Close");
          step = Step::MapForFight;
        }
        break;
      case Step::MapForFight:
        if (frame >= *next && mapShown()) {
          next.reset();
          out("stronghold 2 tapped (free: the stronghold dungeon's monsters)");
          Tap("SurveyUI", "Map/Strongholds/2");
          step = Step::Fight;
        }
        break;
      case Step::Fight:
        if (results >= 2 && !next) next = frame + 5;
        if (next && frame >= *next) {
          next.reset();
          out("the result panel closed: the fight left");
          Tap("SurveyFightResultUI", "Root/Close");
          step = Step::Leaving;
        }
        break;
      case Step::Leaving:
        if (lastState == "YarvMainCityGameState" && !next) next = frame + 5;
        if (next && frame >= *next && mapShown()) {
          next.reset();
          out("event point 5 tapped (a fight on the map's stronghold dungeon)");
          Tap("SurveyUI", "Map/EventPoints/5");
          step = Step::EventPoint;
        }
        break;
      case Step::EventPoint:
        if (opened("Parkour2DFightResult") || (survey->IsWinAttackEventPoint && lastState == "YarvMainCityGameState")) {
          out("event point 5 ended, won " + std::string(survey->IsWinAttackEventPoint ? "True" : "False"));
          step = Step::Done;
          doneFrame = frame;
        }
        break;
      case Step::Done:
        break;
    }
  }
  out(step == Step::Done ? "every step answered" : "stopped at the frame limit");
  return step == Step::Done;
}

}  // namespace yarv

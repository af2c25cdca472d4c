#include "tests/startup/WholeFight.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "containers/InterHelper.h"
#include "fight/ActorData.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightClient.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightServe.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/BattleUI.h"
#include "fightview/FightPerformance.h"
#include "fightview/TimeLineController.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "app/HudWatch.h"
#include "hud/FightUI.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "states/modes/FightReadyPerformance.h"
#include "tables/DungeonTables.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv {

namespace {

constexpr const char* kMapBundle = "maps/map001";
constexpr const char* kMapScene = "map001";
// The windows a dungeon fight's result opens.
constexpr const char* kResultWindows[] = {"AccountUI", "AccountLoseUI", "DailyActivityFightResultUI"};

std::string UnitOf(const PerformanceUnitPtr& u) { return u ? std::to_string(u->index) : std::string("-"); }

std::string Describe(const FightPerformanceAction& a) {
  std::string s = a.GetActionType();
  if (auto* c = dynamic_cast<const FPACastSkill*>(&a)) {
    s += " unit " + UnitOf(c->actionUnit) + " skill " + std::to_string(c->skillID);
  } else if (auto* c = dynamic_cast<const FPAChangeAttribute*>(&a)) {
    s += " unit " + UnitOf(c->target) + " attribute " + std::to_string(static_cast<int>(c->attribute)) + " by " +
         std::to_string(c->showValue) + " to " + std::to_string(c->curValue) + (c->isCritical ? " critical" : "");
  } else if (auto* c = dynamic_cast<const FPANewRound*>(&a)) {
    s += " " + std::to_string(c->round);
  } else if (auto* c = dynamic_cast<const FPAFightResult*>(&a)) {
    s += " " + std::to_string(c->fightResult);
  } else if (auto* c = dynamic_cast<const FPAActorLeave*>(&a)) {
    s += " unit " + UnitOf(c->actionUnit);
  } else if (auto* c = dynamic_cast<const FPAAddState*>(&a)) {
    s += " unit " + UnitOf(c->target) + " state " + std::to_string(c->stateID);
  } else if (auto* c = dynamic_cast<const FPARemoveState*>(&a)) {
    s += " unit " + UnitOf(c->target) + " state " + std::to_string(c->stateID);
  }
  return s;
}

// A dungeon client that notes each action (with the children it keeps) before handing it on.
class RecordingFightClient : public DungeonFightClient {
 public:
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    if (action && note) Note(*action, "");
    DungeonFightClient::OnReciveParseAction(action);
  }
  void Note(const FightPerformanceAction& action, const std::string& indent) {
    note(indent + Describe(action));
    for (const auto& child : action.childActions)
      if (child) Note(*child, indent + "  ");
  }
  std::function<void(const std::string&)> note;
};

// A mode's session (a dungeon or a survival battle) with the recording client.
template <class Base>
class RecordingFight : public Base {
 public:
  RecordingFight() { this->fightClient = std::make_shared<RecordingFightClient>(); }
  RecordingFightClient& Client() { return static_cast<RecordingFightClient&>(*this->fightClient); }
};

// Sets a slot for the run and gives it back its earlier value afterwards.
template <class F>
class SlotStandIn {
 public:
  SlotStandIn(F& slot, F value) : m_slot(slot), m_saved(std::exchange(slot, std::move(value))) {}
  ~SlotStandIn() { m_slot = std::move(m_saved); }
  SlotStandIn(const SlotStandIn&) = delete;
  SlotStandIn& operator=(const SlotStandIn&) = delete;

 private:
  F& m_slot;
  F m_saved;
};

// Loads the map scene additively; false (with `failure` set) when it could not be loaded.
bool LoadMap(engine::Engine& engine, float delta, std::string& failure) {
  AssetBundleManager* bundles = AssetBundleManager::Inited() ? AssetBundleManager::Instance() : nullptr;
  if (!bundles) {
    failure = "no asset-bundle manager";
    return false;
  }
  bool ready = false, done = false;
  bundles->DownloadAssetBundle(
      kMapBundle,
      [&](const std::string&, const std::string& error, const Value&) {
        done = true;
        ready = error.empty();
      },
      Value(), true);
  for (int i = 0; i < 600 && !done; ++i) engine.Step(delta);
  if (!ready) {
    failure = std::string("the bundle ") + kMapBundle + " did not load";
    return false;
  }
  auto level = bundles->LoadLevel(kMapBundle, kMapScene, true);
  for (int i = 0; level && i < 600 && level->MoveNext(); ++i) engine.Step(delta);
  return true;
}

// The quick-time layer of the open fight panel, null while none is open or its template gives none.
BattleUI* PanelQTELayer() {
  YarvGame::UI::FightUI* panel = HudWatch::Panel();
  return panel ? dynamic_cast<BattleUI*>(panel->qtePanel.get()) : nullptr;
}

// A tap on each prompt this player operates, once its time reaches the middle of its perfect
// window (at once when it has none).
void TapOpenPrompts(BattleUI& layer) {
  // Gathered first: a grade goes out on the event bus, whose handlers may change the layer.
  std::vector<engine::Ref<ClickListener>> taps;
  layer.m_qteTriggers.ForEach([&taps](const int32_t&, const std::shared_ptr<BattleUI::QTETrigger>& trigger) {
    if (!trigger || !trigger->canoperation || trigger->triggered || !trigger->instance()) return;
    const float at = QuickTimeEventDefine::EvaluateTriggerTime(trigger->currentTimeGapSetting.get(),
                                                               PerformanceType::Performance_Perfect);
    if (trigger->qteElapsedTime < at) return;
    if (auto* listener = trigger->instance()->GetComponent<ClickListener>()) taps.emplace_back(listener);
  });
  for (const auto& listener : taps)
    if (listener) listener->OnPointerClick(engine::PointerEventData{});
}

std::string OpenResultWindow(const std::vector<std::string>& windows) {
  if (!YarvGame::UIManager::Inited()) return {};
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  if (!windows.empty()) {
    for (const auto& name : windows)
      if (ui->IsWinOpen(name)) return name;
    return {};
  }
  for (const char* name : kResultWindows)
    if (ui->IsWinOpen(name)) return name;
  return {};
}

template <class Session>
WholeFightRecord Play(engine::Engine& engine, const WholeFightOptions& options) {
  WholeFightRecord record;
  auto print = [&](const std::string& line) {
    if (options.print) options.print(line);
  };
  CoroutineTool::Instance();
  FightStateManager::Instance();
  FightSkillManager::Instance();
  TimeLineController::Instance();
  if (!FightModeSlots::ActivityDungeonId()) FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
  if (!FightModeSlots::ExtraBuff()) FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  DungeonFightRecord::Instance()->InitData();
  ActorTimeLineStage::ClearRandomStageIndex();

  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = options.fill ? nullptr : (dungeons ? dungeons->GetData(options.dungeonId) : nullptr);
  if (!options.fill && !row) {
    record.failure = "no dungeons row " + std::to_string(options.dungeonId);
    return record;
  }
  auto* dataObject = engine.CreateObject(std::string(FightData::kObjectName));
  auto* data = dataObject->AddComponent<FightData>();
  if (options.fill)
    options.fill(*data);
  else
    DungeonFightDataLoad::Instance()->FillFightData(*data, *row);
  std::shared_ptr<Dungeon::DAFightArea> area;
  for (const auto& action : data->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{}))
    if ((area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action))) break;
  if (!area) {
    record.failure = "the dungeon has no fight area";
    engine.Destroy(dataObject);
    return record;
  }
  const std::string areaName = Global::fightAreaNamePrefix + std::to_string(area->mAreaID);
  if (!engine.Find(areaName) && !LoadMap(engine, options.delta, record.failure)) {
    engine.Destroy(dataObject);
    return record;
  }
  // What the dungeon state sets on entering the fight area.
  Global::curDungeonID = options.fill ? Global::curDungeonID : options.dungeonId;
  Global::curDungeonFightAreaID = area->mAreaID;
  SlotStandIn<std::function<std::string()>> sceneName(FightPerformanceSlots::CurrentSceneName(),
                                                       [] { return std::string(kMapScene); });

  // The heroes are the current player's: the client answers its requests with authority.
  // Without a player record (the UUID then reads as the uncreated role) a stand-in is set for the
  // run, so the QTE layer finds this player on its authority list.
  ClientPlayerData* playerData = ClientPlayerData::Instance();
  const bool standInPlayer = !playerData->PlayerData();
  if (standInPlayer) {
    auto me = std::make_shared<Player>();
    me->UUID = "sample-player";
    playerData->SetPlayerData(me);
  }
  const std::string player = playerData->PlayerUUID();
  std::map<int32_t, std::string> owners;
  for (const auto& hero : data->heroes)
    if (hero) owners[hero->serverIndex] = player;

  bool ended = false;
  auto onStep = EventCenter::EventHandler::Lambda([&](Values) { ended = true; });
  auto onGrade = EventCenter::EventHandler::Lambda([&](Values v) {
    PerformanceType grade = PerformanceType::Performance_None;
    InternalModule::InterHelper::GetParamValue(v, 0, grade);
    record.grades.push_back(static_cast<int32_t>(grade));
    print("  grade: " + std::to_string(record.grades.back()));
  });
  EventCenter* bus = EventCenter::Instance();
  bus->Register(EEventKey::FightEvent_ChangeStepEvent, onStep);
  bus->Register(EEventKey::BattleUIEvent_PlayPerformance, onGrade);
  RecordingFight<Session> session;
  session.Client().note = [&](const std::string& line) {
    record.actions.push_back(line);
    print("  fight: " + line);
  };
  session.Open();
  {
    // The engine's seed is the wall clock's second when the fight is built.
    auto& wall = engine.Wall();
    auto clock = wall.utcNow;
    const int32_t seed = options.seed;
    wall.utcNow = [seed] { return static_cast<double>(seed); };
    session.OnGetFightData(data->heroes, area, owners, 30, -1, -1);
    wall.utcNow = std::move(clock);
  }
  const engine::Ref<FightPerformance> performance(FightReadyPerformance::Create(session.fightClient.get(), area->mAreaID));
  session.FightPrepare();
  session.FightStartFighting();

  std::set<const ActorTimeLineStage*> playing;
  HudWatch hud(print);
  bool overSent = false, autoAsked = false, layerNoted = false;
  int frame = 0;
  for (; frame < options.maxFrames; ++frame) {
    // The timeline first, as a game-run state steps it in the module loop: the fight panel then
    // ticks its quick-time layer in this frame's update, after the nodes that started prompts.
    TimeLineController* timeline = TimeLineController::Instance();
    // Stages that entered the timeline since the last frame.
    std::set<const ActorTimeLineStage*> now;
    for (ActorTimeLineStage* stage : engine.FindObjectsOfType<ActorTimeLineStage>(true)) {
      if (!timeline->IsWaiting(stage) && !timeline->IsRunning(stage)) continue;
      now.insert(stage);
      if (playing.contains(stage)) continue;
      record.stages.push_back(ActorTimeLineStage::LastLoadStagebattleType() + " " + stage->Object()->Name());
      print("  stage: " + record.stages.back());
    }
    playing = std::move(now);
    timeline->Update();
    engine.Step(options.delta);
    hud.Frame(engine);
    BattleUI* layer = PanelQTELayer();
    if (!layer && !layerNoted && HudWatch::Panel()) {
      layerNoted = true;
      print("  fight: the fight panel has no quick-time layer");
    }
    if (layer && options.input == WholeFightOptions::Input::Taps) TapOpenPrompts(*layer);
    if (!ended) session.Update();
    if (ended && !overSent) {
      // The dungeon state's answer to the end of the fight.
      overSent = true;
      print("  fight: ended after " + std::to_string(frame + 1) + " frames, result " +
            std::string(FightResultName(session.GetFightResult())));
      if (options.onEnded)
        options.onEnded(session.GetFightResult());
      else
        bus->SendNotify(EEventKey::BattleOverData, {Value(FightPerformance::FightPerformanceType::FPT_Dungeon)});
    }
    if (overSent && !(record.resultWindow = OpenResultWindow(options.resultWindows)).empty()) break;
    if (ended || session.isPerformance || !session.core || !Global::_IsFightingState) continue;
    if (options.input == WholeFightOptions::Input::AutoFight) {
      if (!autoAsked) {
        autoAsked = true;
        bus->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
      }
      continue;
    }
    // A tap as soon as a hero waits for input: its power skill when the bar is full, else an attack.
    for (const auto& u : session.core->teamPlayer) {
      if (!u || !session.core->IsLiveAndNotYetAction(u->index)) continue;
      if (u->IsPowerSkillCanCast()) {
        bus->SendNotify(EEventKey::NotifyUICastSkillEvent, {Value(u->index)});
        if (session.isPerformance) break;
      }
      bus->SendNotify(EEventKey::CSE_FromUI_ClickAttackTarget, {});
      break;
    }
  }
  record.frames = frame;
  record.result = FightResultName(session.GetFightResult());
  bus->UnRegister(EEventKey::FightEvent_ChangeStepEvent, onStep);
  bus->UnRegister(EEventKey::BattleUIEvent_PlayPerformance, onGrade);
  if (record.resultWindow.empty())
    record.failure = (!ended ? "the fight did not end within " + std::to_string(options.maxFrames) + " frames"
                             : std::string("no result window opened after the fight ended")) +
                     " (session performing " + (session.isPerformance ? "yes" : "no") + ", presentation playing " +
                     (performance.get() && performance.get()->isPlayAnimation ? "yes" : "no") + ", " +
                     std::to_string(performance.get() ? performance.get()->actionQueue.size() : 0) + " queued, fighting " +
                     (Global::_IsFightingState ? "yes" : "no") + ", execute " + (Global::_IsExecuteState ? "yes" : "no") +
                     ")";
  print("  result: " + record.result + ", window " + (record.resultWindow.empty() ? "none" : record.resultWindow) +
        " after " + std::to_string(record.frames) + " frames");

  if (options.closeResultWindow && !record.resultWindow.empty() && YarvGame::UIManager::Inited())
    YarvGame::UIManager::Instance()->Close(record.resultWindow);
  session.Close();
  // At once: the presentation holds the client, which goes with the session at the return.
  if (FightPerformance* p = performance.get()) engine.DestroyImmediate(p->Object());
  engine.Destroy(dataObject);
  Global::SetmAutoFightState(false);
  if (standInPlayer) playerData->SetPlayerData(nullptr);
  return record;
}

}  // namespace

WholeFightRecord RunWholeFight(engine::Engine& engine, const WholeFightOptions& options) {
  if (options.session == WholeFightOptions::Session::Survival) return Play<SurvivalTrainingFightServe>(engine, options);
  return Play<DungeonFight>(engine, options);
}

}  // namespace yarv

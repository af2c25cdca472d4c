/*
 * Plays one fight on screen, from preparation to the result window, working on copies of the
 * engine's units. OnFightPrepare subscribes to the event bus and loads the windows and the battle
 * area, and SysnData then replaces the copied teams and states and tells the HUD. The
 * fight-calculation queries at the end read those copies and never the engine's own units. The end
 * of the fight runs from OnBattleOverData through a timer to ImplementFinishFight, which may wait
 * for a storyline before it picks a result window. Collaborators above this component are reached
 * through bindable slots, and an unbound slot falls back to a default.
 */
#include "fightview/FightPerformance.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformanceLife.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "fightview/TimeLineTask.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "ui/DialogUI.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(FightPerformance);

namespace {

template <class F>
F& Slot() {
  static F slot;
  return slot;
}

// An empty slot logs its name once.
void LogEmptySlot(bool& logged, std::string_view name) {
  if (logged) return;
  logged = true;
  LogUtils::LogError("FightPerformance: no " + std::string(name) + " is bound");
}

// Gives the window manager only when it exists and has finished initialising, so callers test one
// pointer and treat null as "no windows".
YarvGame::UIManager* WindowManager() {
  if (!YarvGame::UIManager::Inited()) return nullptr;
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  return ui && ui->inited ? ui : nullptr;
}

// The value at `index` of the battle-over data, null when absent.
Value DataAt(const std::optional<std::vector<Value>>& data, size_t index) {
  return data && index < data->size() ? (*data)[index] : Value();
}

// Deep-copies a team. A null entry stays null instead of being dropped, so a position in the copy
// is the same slot as in the source.
std::vector<std::shared_ptr<FightUnit>> CloneTeam(const std::vector<std::shared_ptr<FightUnit>>& team) {
  std::vector<std::shared_ptr<FightUnit>> out;
  out.reserve(team.size());
  for (const auto& unit : team) out.push_back(unit ? unit->Clone() : nullptr);
  return out;
}

}  // namespace

// The slot is created on first use, and that first use also registers the reset that empties it.
// The initialiser runs once, so the reset is registered once however often the slot is read or
// rebound. The other slots below follow the same pattern.
std::function<std::string()>& FightPerformanceSlots::CurrentSceneName() {
  static std::function<std::string()> slot = [] {
    RegisterStaticReset([] { CurrentSceneName() = nullptr; });
    return std::function<std::string()>();
  }();
  return slot;
}

std::function<bool()>& FightPerformanceSlots::IsStorylinePlaying() {
  static std::function<bool()> slot = [] {
    RegisterStaticReset([] { IsStorylinePlaying() = nullptr; });
    return std::function<bool()>();
  }();
  return slot;
}

std::function<std::string()>& FightPerformanceSlots::DungeonFightTypeName() {
  static std::function<std::string()> slot = [] {
    RegisterStaticReset([] { DungeonFightTypeName() = nullptr; });
    return std::function<std::string()>();
  }();
  return slot;
}

std::function<bool()>& FightPerformanceSlots::IsActivityDungeon() {
  static std::function<bool()> slot = [] {
    RegisterStaticReset([] { IsActivityDungeon() = nullptr; });
    return std::function<bool()>();
  }();
  return slot;
}

// ---- the action queue ----

bool FightPerformance::ActionQueue::empty() const {
  // Popping moves m_head forward and leaves the vector alone, so the queue is empty when the head
  // reaches the end, not only when m_items is empty.
  YARV_HOTFIX("ActionQueue.empty", this);
  return m_head == m_items.size();
}

size_t FightPerformance::ActionQueue::size() const {
  YARV_HOTFIX("ActionQueue.size", this);
  // Counts the entries not yet popped. After three pushes and one pop, m_items still has 3 entries
  // and m_head is 1, which gives 2.
  return m_items.size() - m_head;
}

void FightPerformance::ActionQueue::push_back(PerformanceActionPtr action) {
  YARV_HOTFIX_VOID("ActionQueue.push_back", this, action);
  m_items.push_back(std::move(action));
}

// Requires a non-empty queue, because the head is read without a check. The popped entry is moved
// from, so its slot holds a null pointer until the queue drains. No entries are shifted, which
// keeps a pop at constant cost.
PerformanceActionPtr FightPerformance::ActionQueue::pop_front() {
  YARV_HOTFIX("ActionQueue.pop_front", this);
  PerformanceActionPtr out = std::move(m_items[m_head++]);
  if (m_head == m_items.size()) clear();  // drained: the storage is kept for the next batch
  return out;
}

void FightPerformance::ActionQueue::clear() {
  YARV_HOTFIX_VOID("ActionQueue.clear", this);
  m_items.clear();
  // The head must go back to 0 together with the vector: size() subtracts it from the item count,
  // and an old head would make that unsigned result wrap.
  m_head = 0;
}

engine::Component* FightPerformance::mainActor() const {
  YARV_HOTFIX("FightPerformance.mainActor", this);
  return _mainActor.get();
}

void FightPerformance::set_mainActor(engine::Component* value) {
  YARV_HOTFIX_VOID("FightPerformance.set_mainActor", this, value);
  // Stored as a handle and not as a raw pointer, so mainActor() answers null once the component is
  // gone.
  _mainActor = engine::Ref<engine::Component>(value);
}

// ---- life of the fight ----

void FightPerformance::AttackController(FightClient* controller) {
  YARV_HOTFIX_VOID("FightPerformance.AttackController", this, controller);
  fightClient = controller;
}

void FightPerformance::OnFightPrepare() {
  YARV_HOTFIX_VOID("FightPerformance.OnFightPrepare", this);
  PreStart();
  Rigister();
  // A run's battle-over data is for the area being fought. The presentations of its earlier
  // areas stay in the scene: they stop waiting for it, so that the run's end opens one window.
  for (FightPerformance* earlier : engine::Engine::Current().FindObjectsOfType<FightPerformance>(true))
    if (earlier != this) earlier->StopWaitingForBattleOverData();
  // Registered here and not in Rigister, because this subscription has its own lifetime: it ends
  // with the first data, when a later presentation prepares, or on destruction, but not when the
  // fight closes.
  EventCenter::Instance()->Register(EEventKey::BattleOverData, EventCenter::EventHandler::Bind<&FightPerformance::OnBattleOverData>(this));
  TimeLineTask::set_idValue(0);

  // The three windows are requested up front, and only the dialog is kept. The cast leaves
  // m_dialogUI empty if the window is of another type. Without a window manager the preparation
  // goes on without them.
  if (YarvGame::UIManager* ui = WindowManager()) {
    ui->Get("FightUI", true);
    m_dialogUI = engine::Ref<DialogUI>(dynamic_cast<DialogUI*>(ui->Get("DialogUI", true)));
    ui->Get("FightNotifyUI", true);
  }

  // The flag is static, so an unbound slot is reported once for the whole process and not again
  // for each fight.
  static bool sceneSlotLogged = false;
  auto& sceneSlot = FightPerformanceSlots::CurrentSceneName();
  if (sceneSlot) {
    sceneName = sceneSlot();
  } else {
    LogEmptySlot(sceneSlotLogged, "scene name");
    sceneName.clear();
  }
  std::string bundle = std::string(BattleAreaLoadPath) + "/" + sceneName;
  // The bundle path is lower-cased while the asset name keeps its case: a scene named "Cave" is
  // loaded as asset "Cave" from "maps/battlearea/cave". The lambda takes an unsigned char because
  // tolower is undefined for negative char values.
  std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return std::tolower(c); });
  engine::AnyRef area = YarvGame::ResourceLoadManager::Instance()->LoadResource(bundle, sceneName, true, std::string());
  // Remembered so that OnDestroyed can unload the bundle. The entry must be the same lower-cased
  // path that was given to the loader.
  m_loadAssetBundleList.push_back(bundle);
  engine::SceneObject* areaObject = area.As<engine::SceneObject>().get();
  if (areaObject) battleAreaInfo = engine::Ref<BattleAreaInfo>(areaObject->GetComponent<BattleAreaInfo>());
  else LogUtils::LogError("Load battle area error!!");

  EventCenter::Instance()->SendNotify(EEventKey::NewDungeonMethod);
  // Records the camera's far plane as the scene set it, before a skill stage can change it.
  // Without a scene camera _SceneCamera is left as it was, and the far plane keeps its initial
  // 1000.
  if (SceneCamera* sceneCamera = SceneCamera::sceneCamera()) {
    if (auto* camera = sceneCamera->CachedGameObject()->GetComponent<engine::Camera>()) {
      _SceneCamera = engine::Ref<engine::Camera>(camera);
      _SceneCameraOrigClippingPlanesFar = camera->farClipPlane;
    }
  }
  _SceneRenderFog = engine::Engine::Current().Dev().scene.fog;
}

void FightPerformance::PreStart() { YARV_HOTFIX_VOID("FightPerformance.PreStart", this); }

// Each subscription made here has its counterpart in UnRegister, bound to the same method and
// object. An event added to one list must be added to the other, or the bus would keep calling a
// destroyed component.
void FightPerformance::Rigister() {
  YARV_HOTFIX_VOID("FightPerformance.Rigister", this);
  EventCenter* bus = EventCenter::Instance();
  bus->Register(EEventKey::BattleUIEvent_PopDamage, EventCenter::EventHandler::Bind<&FightPerformance::OnPopDamage>(this));
  bus->Register(EEventKey::BattleUIEvent_PlayPerformance,
                EventCenter::EventHandler::Bind<&FightPerformance::PerformanceHandler>(this));
  bus->Register(EEventKey::BattleLogic_PlayPerformance,
                EventCenter::EventHandler::Bind<&FightPerformance::ClientQTEChangeServer>(this));
  bus->Register(EEventKey::BattleLogic_Behead,
                EventCenter::EventHandler::Bind<&FightPerformance::ClientQTEChangeServer_Behead>(this));
  bus->Register(EEventKey::Storyline_PlayStart, EventCenter::EventHandler::Bind<&FightPerformance::OnPlayStoryline>(this));
  bus->Register(EEventKey::Storyline_PlayEnd, EventCenter::EventHandler::Bind<&FightPerformance::OnStorylineEnd>(this));
  bus->Register(EEventKey::CSE_Fight_TauntChange, EventCenter::EventHandler::Bind<&FightPerformance::OnTauntChange>(this));
}

void FightPerformance::UnRegister() {
  YARV_HOTFIX_VOID("FightPerformance.UnRegister", this);
  // Also runs during teardown, when the event bus may already be gone. Both OnFightClose and
  // OnDestroyed call this method, so it has to tolerate running twice.
  if (!EventCenter::Inited()) return;
  EventCenter* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::BattleUIEvent_PlayPerformance,
                  EventCenter::EventHandler::Bind<&FightPerformance::PerformanceHandler>(this));
  bus->UnRegister(EEventKey::BattleUIEvent_PopDamage, EventCenter::EventHandler::Bind<&FightPerformance::OnPopDamage>(this));
  bus->UnRegister(EEventKey::BattleLogic_PlayPerformance,
                  EventCenter::EventHandler::Bind<&FightPerformance::ClientQTEChangeServer>(this));
  bus->UnRegister(EEventKey::BattleLogic_Behead,
                  EventCenter::EventHandler::Bind<&FightPerformance::ClientQTEChangeServer_Behead>(this));
  bus->UnRegister(EEventKey::Storyline_PlayStart, EventCenter::EventHandler::Bind<&FightPerformance::OnPlayStoryline>(this));
  bus->UnRegister(EEventKey::Storyline_PlayEnd, EventCenter::EventHandler::Bind<&FightPerformance::OnStorylineEnd>(this));
  bus->UnRegister(EEventKey::CSE_Fight_TauntChange, EventCenter::EventHandler::Bind<&FightPerformance::OnTauntChange>(this));
}

void FightPerformance::OnFightClose() {
  YARV_HOTFIX_VOID("FightPerformance.OnFightClose", this);
  // idBGM is never assigned here, so no music of this component is stopped.
  if (BattleAreaInfo* area = battleAreaInfo.get()) {
    // The handle is emptied before the object is destroyed, so nothing reached from here on finds
    // the area through this component. The local pointer still names the object for Destroy.
    battleAreaInfo = nullptr;
    engine::Engine::Current().Destroy(area->Object());
  }
  _StageTargetController = nullptr;
  UnRegister();
  // Must come before the giants are destroyed below, since the smoke effects are looked up by
  // giant.
  ClearAllBrokenEffect();
  // What follows is the deep clean. Without area data, or when the area does not ask for it, the
  // stage, heroes and giants stay in the scene after the fight has closed.
  if (!baseAreaData || !baseAreaData->mDeepClearFightArea) return;
  if (FightStage* stage = fightStage.get()) stage->Clear();
  engine::Engine& engine = engine::Engine::Current();
  for (auto& model : heroesModel)
    if (engine::SceneObject* obj = model.get()) engine.Destroy(obj);
  for (auto& giant : gorunControllerList)
    if (GiantBattleController* g = giant.get()) engine.Destroy(g->Object());
  for (auto& dead : delayDestroyGorun)
    if (engine::SceneObject* obj = dead.get()) engine.Destroy(obj);
  delayDestroyGorun.clear();
}

void FightPerformance::ClearData() {
  YARV_HOTFIX_VOID("FightPerformance.ClearData", this);
  actionQueue.clear();
  // std::stack has no clear(), so an empty one is assigned.
  waitPlayEndActions = {};
  isPlayAnimation = false;
}

void FightPerformance::OnPlayStoryline(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.OnPlayStoryline", this, values);
  _IsPlayingStory = true;
}

void FightPerformance::OnStorylineEnd(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.OnStorylineEnd", this, values);
  // The flag has to be cleared first: ReadyToFight returns at once while it is set, and the fight
  // would never start its music and stage.
  _IsPlayingStory = false;
  ReadyToFight();
}

void FightPerformance::ReadyToFight() {
  YARV_HOTFIX_VOID("FightPerformance.ReadyToFight", this);
  if (_IsPlayingStory) return;
  isPlayAnimation = false;
  PlayBGMusic();
  if (FightStage* stage = fightStage.get()) stage->ReadyToFight();
  ShowAreaShadow(nullptr);
}

void FightPerformance::PlayBGMusic() {
  YARV_HOTFIX_VOID("FightPerformance.PlayBGMusic", this);
  EventCenter::Instance()->SendNotify(EEventKey::PlayDungeonBGM);
}

void FightPerformance::ShowAreaShadow(engine::Component* shadowCaster) {
  YARV_HOTFIX_VOID("FightPerformance.ShowAreaShadow", this, shadowCaster);
}

void FightPerformance::StopWaitingForBattleOverData() {
  YARV_HOTFIX_VOID("FightPerformance.StopWaitingForBattleOverData", this);
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::BattleOverData,
                                        EventCenter::EventHandler::Bind<&FightPerformance::OnBattleOverData>(this));
}

void FightPerformance::OnBattleOverData(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.OnBattleOverData", this, values);
  // Done before the data is looked at, so even an empty or unknown message uses up the single
  // delivery, and a later one cannot overwrite the mode while the timer runs.
  StopWaitingForBattleOverData();
  if (values.empty()) {
    LogUtils::LogError("FightPerformance: battle-over data without its mode");
    return;
  }
  // The mode may arrive as the enum itself or as a plain number, which is cut to an integer: both
  // FPT_Arena and 3 select the arena. Any other kind of value gives FPT_Unknow, for which
  // ImplementFinishFight opens nothing.
  if (auto mode = values[0].Get<FightPerformanceType>()) {
    _ResultFightPerformanceType = *mode;
  } else if (auto number = values[0].AsNumber()) {
    _ResultFightPerformanceType = static_cast<FightPerformanceType>(static_cast<int32_t>(*number));
  } else {
    _ResultFightPerformanceType = FightPerformanceType::FPT_Unknow;
  }
  // The mode is stripped, so later indices count from the value after it: [2, a, b] becomes mode
  // FPT_EndlessTower with a at index 0 and b at index 1. With the mode alone _BattleOverData stays
  // unset, and DataAt then answers null for any index.
  if (values.size() > 1) _BattleOverData = std::vector<Value>(values.begin() + 1, values.end());
  // The timer may outlive the component: it holds a handle that reads null once it is gone.
  engine::Ref<FightPerformance> self(this);
  if (Scheduler::Inited())
    Scheduler::Instance()->WaitTime(2.0f, [self] {
      if (FightPerformance* p = self.get()) p->ImplementFinishFight();
    });
}

void FightPerformance::ImplementFinishFight() {
  YARV_HOTFIX_VOID("FightPerformance.ImplementFinishFight", this);
  // Each condition ends the call without a trace, so it may be made too early or too often. A call
  // that comes before the result is known does not open the window later by itself; another call
  // is needed.
  if (_FightResult == FightResult::StillFight || _ShowFinishUI ||
      _ResultFightPerformanceType == FightPerformanceType::FPT_Unknow)
    return;
  static bool storySlotLogged = false;
  auto& storySlot = FightPerformanceSlots::IsStorylinePlaying();
  if (!storySlot) LogEmptySlot(storySlotLogged, "storyline state");
  if (storySlot && storySlot()) {
    // The finish is put off, not dropped: the end of the storyline calls this method again through
    // OnStorylineEndOnBattleEnd. _ShowFinishUI is still false at this point, so that second call
    // can pass.
    EventCenter::Instance()->Register(EEventKey::Storyline_PlayEnd,
                                      EventCenter::EventHandler::Bind<&FightPerformance::OnStorylineEndOnBattleEnd>(this));
    return;
  }
  // Set before the window is requested, because the window opens asynchronously and a second call
  // could arrive in between.
  _ShowFinishUI = true;
  switch (_ResultFightPerformanceType) {
    case FightPerformanceType::FPT_Dungeon: GotoDungeonSettlementUI(); break;
    case FightPerformanceType::FPT_EndlessTower: GotoEndlessTowerSettlementUI(); break;
    case FightPerformanceType::FPT_Arena: GotoArenaSettlementUI(); break;
    case FightPerformanceType::FPT_SurveyAttackStronghold: GotoSurveyAttackStrongholdSettlementUI(); break;
    case FightPerformanceType::FPT_SurveyAttackEventPoint: GotoSurveyAttackEventPointSettlementUI(); break;
    case FightPerformanceType::FPT_GuildBattle: GotoGuildBattleSettlementUI(); break;
    default: break;
  }
  if (YarvGame::UIManager* ui = WindowManager()) ui->Close("FightNotifyUI");
}

void FightPerformance::OnStorylineEndOnBattleEnd(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.OnStorylineEndOnBattleEnd", this, values);
  // Unregistering must come first. If another storyline is already playing, ImplementFinishFight
  // registers this handler again, and unregistering afterwards would remove that new registration
  // and lose the result window.
  EventCenter::Instance()->UnRegister(EEventKey::Storyline_PlayEnd,
                                      EventCenter::EventHandler::Bind<&FightPerformance::OnStorylineEndOnBattleEnd>(this));
  ImplementFinishFight();
}

void FightPerformance::GotoDungeonSettlementUI() {
  YARV_HOTFIX_VOID("FightPerformance.GotoDungeonSettlementUI", this);
  std::string window;
  // A draw gets the loss window, so that the player has a way out of the fight.
  if (_FightResult == FightResult::Faild || _FightResult == FightResult::Draw) {
    window = "AccountLoseUI";
  } else {
    static bool activityLogged = false;
    auto& activity = FightPerformanceSlots::IsActivityDungeon();
    if (!activity) LogEmptySlot(activityLogged, "dungeon activity type");
    // Any result other than a loss or a draw lands here. An unbound activity slot counts as "not
    // an activity dungeon" and gives AccountUI.
    window = activity && activity() ? "DailyActivityFightResultUI" : "AccountUI";
  }
  static bool typeLogged = false;
  auto& typeName = FightPerformanceSlots::DungeonFightTypeName();
  if (!typeName) LogEmptySlot(typeLogged, "dungeon fight type");
  // The first argument is deliberately null and the type name stands second, the same layout as
  // for the tower and the arena.
  OpenResultWindow(window, {Value(), Value(typeName ? typeName() : std::string("Dungeon"))});
}

void FightPerformance::GotoEndlessTowerSettlementUI() {
  YARV_HOTFIX_VOID("FightPerformance.GotoEndlessTowerSettlementUI", this);
  OpenResultWindow("CommonFightResultUI",
                   {Value(), Value("EndlessTower"), DataAt(_BattleOverData, 0), DataAt(_BattleOverData, 1)});
}

void FightPerformance::GotoArenaSettlementUI() {
  YARV_HOTFIX_VOID("FightPerformance.GotoArenaSettlementUI", this);
  OpenResultWindow("Parkour2DFightResult", {Value(), Value("Arena")});
}

void FightPerformance::GotoSurveyAttackStrongholdSettlementUI() {
  YARV_HOTFIX_VOID("FightPerformance.GotoSurveyAttackStrongholdSettlementUI", this);
  OpenResultWindow("SurveyFightResultUI", {DataAt(_BattleOverData, 0), DataAt(_BattleOverData, 1),
                                           DataAt(_BattleOverData, 2), DataAt(_BattleOverData, 3)});
}

void FightPerformance::GotoSurveyAttackEventPointSettlementUI() {
  YARV_HOTFIX_VOID("FightPerformance.GotoSurveyAttackEventPointSettlementUI", this);
  // Passes on only the third and fourth data values. For data [a, b, c, d] the window receives
  // null, the mode name, c and d.
  OpenResultWindow("Parkour2DFightResult", {Value(), Value("SurveyAttackEventPoint"), DataAt(_BattleOverData, 2),
                                            DataAt(_BattleOverData, 3)});
}

void FightPerformance::GotoGuildBattleSettlementUI() {
  YARV_HOTFIX_VOID("FightPerformance.GotoGuildBattleSettlementUI", this);
  // Uses the same window as the endless tower, but here all four arguments come from the data,
  // with no null and mode name in front.
  OpenResultWindow("CommonFightResultUI", {DataAt(_BattleOverData, 0), DataAt(_BattleOverData, 1),
                                           DataAt(_BattleOverData, 2), DataAt(_BattleOverData, 3)});
}

void FightPerformance::OpenResultWindow(const std::string& windowName, std::vector<Value> args) {
  YARV_HOTFIX_VOID("FightPerformance.OpenResultWindow", this, windowName, args);
  YarvGame::UIManager* ui = WindowManager();
  if (!ui) {
    LogUtils::LogError("FightPerformance: no window manager for " + windowName);
    return;
  }
  // The mode and the data are copied into locals for the callback, which captures these and not
  // this: the window may finish loading after the component has been destroyed.
  const bool dungeon = _ResultFightPerformanceType == FightPerformanceType::FPT_Dungeon;
  std::vector<Value> finishData = _BattleOverData ? *_BattleOverData : std::vector<Value>();
  ui->GetAsync(
      windowName,
      [dungeon, finishData](UIBase* panel) {
        if (!panel || !dungeon) return;
        // The black screen is lifted before listeners hear that the dungeon is finished. This and
        // both notices happen only for dungeon fights whose window did load; other modes just get
        // their window.
        if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->SetScreenToBlack(false);
        EventCenter::Instance()->SendNotify(EEventKey::OnFinishDungeon, Values(finishData.data(), finishData.size()));
        EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value("DungeonNoticeFinishDungeon")});
      },
      true, false, std::move(args));
}

void FightPerformance::OnTauntChange(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.OnTauntChange", this, values);
}

void FightPerformance::StopAllTasks() {
  YARV_HOTFIX_VOID("FightPerformance.StopAllTasks", this);
  if (TimeLineController::Inited()) TimeLineController::Instance()->StopAllTasks();
}

void FightPerformance::SysnData(const std::vector<std::shared_ptr<FightUnit>>& theTeamPlayer,
                                const std::vector<std::shared_ptr<FightUnit>>& theTeamEnemy,
                                const std::map<int32_t, std::shared_ptr<GorunData>>& theGroupDict,
                                const std::vector<int32_t>& theDeadList, int32_t theRound) {
  YARV_HOTFIX_VOID("FightPerformance.SysnData", this, theTeamPlayer, theTeamEnemy, theGroupDict, theDeadList, theRound);
  // The engine's units are cloned, so changes made while the performance plays do not reach the
  // engine, and the next call replaces them with fresh clones. Pointers to units obtained earlier
  // then refer to outdated copies.
  teamPlayer = CloneTeam(theTeamPlayer);
  for (auto& unit : teamPlayer) {
    if (!unit) continue;
    // A fresh clone is tied to the model already standing in the scene by taking over that model's
    // UniqueID. A unit without a living model keeps the id it was cloned with.
    auto it = fightHeroes->find(unit->index);
    if (it != fightHeroes->end())
      if (HeroBattleController* hero = it->second.get()) unit->UniqueID = hero->UniqueID();
  }
  teamEnemy = CloneTeam(theTeamEnemy);
  // Holds the same pointers as the two team lists, players first, not further clones. Life lost by
  // a unit found through sourceData is therefore seen in its team list too.
  sourceData = teamPlayer;
  sourceData.insert(sourceData.end(), teamEnemy.begin(), teamEnemy.end());
  fightmodels::SysnGiants(*this, theGroupDict, theDeadList);

  FightStateManagerClient* mirror = FightStateManagerClient::Instance();
  // The client's state list is rebuilt from nothing on each sync. Clearing comes before the
  // lookup, so a fight without engine states also ends with an empty mirror.
  mirror->Clear();
  if (UnitStateMap* states = FightStateManager::Instance()->GetFightStates(fightUniqueID)) {
    for (const auto& [unitIndex, list] : *states) {
      for (const FightStatePtr& state : list) {
        if (!state) continue;
        // A separate object per state keeps the client's life counters apart from the engine's.
        // The fields are filled before AddState hands the copy over, and the unit index comes from
        // the map key.
        auto copy = std::make_shared<FightState>();
        copy->FightUniqueID = fightUniqueID;
        copy->FightUnitIndex = unitIndex;
        copy->StateID = state->StateID;
        copy->StateUniqueID = state->StateUniqueID;
        copy->m_lifeCounter = state->LifeCounter();
        copy->IsDisplayOnUI = state->IsDisplayOnUI;
        copy->ScriptName = state->ScriptName;
        copy->m_stateFlags = state->m_stateFlags;
        copy->isStateClient = true;
        mirror->AddState(copy);
      }
    }
  }

  // Applied after the teams and states have been replaced, so the dead are marked on the stage
  // against the new data, and before the patrol states are pushed.
  if (FightStage* stage = fightStage.get())
    for (int32_t index : theDeadList) stage->ImplementHeroDeadStatus(index);
  WrappedPushPlayerPatrolState();
  WrappedPushGorunPatrolState();

  // The HUD is told last, when the copies are complete. The hero and monster messages carry these
  // clones, not the engine's units.
  EventCenter* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("OnlyShowRound"), Value(theRound), Value(_MaxRound)});
  bus->SendNotify(EEventKey::CSE_Fight_InitHerosInfo, {Value::Boxed(teamPlayer)});
  bus->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(teamEnemy)});
}

void FightPerformance::OnDestroyed() {
  YARV_HOTFIX_VOID("FightPerformance.OnDestroyed", this);
  // The client may already be attached to a newer presentation, so its pointer is cleared only if
  // it still names this one.
  if (fightClient && fightClient->fightPerformance == this) fightClient->fightPerformance = nullptr;
  // Once data has been stored the handler has already unregistered itself. Otherwise it must be
  // removed here, as UnRegister does not cover this event.
  if (!_BattleOverData && EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::BattleOverData,
                                        EventCenter::EventHandler::Bind<&FightPerformance::OnBattleOverData>(this));
  UnRegister();
  if (YarvGame::ResourceLoadManager::Inited())
    for (const std::string& bundle : m_loadAssetBundleList) YarvGame::ResourceLoadManager::Instance()->UnloadBundle(bundle);
  m_loadAssetBundleList.clear();
}

// ---- the fight-calculation view over this component's copies ----

std::shared_ptr<FightUnit> FightPerformance::GetUnitByIndex(int32_t index) const {
  // A linear search by the unit's own index, not by its position in the list. Players are searched
  // first and null slots are skipped. The result is the shared copy, so a caller that changes it
  // changes this component's view.
  YARV_HOTFIX("FightPerformance.GetUnitByIndex", this, index);
  for (const auto& unit : sourceData)
    if (unit && unit->index == index) return unit;
  return nullptr;
}

FightUnitList& FightPerformance::GetSomeUnitsByFilter(const FightUnitFilterRule& filter, FightUnitList& sortList) {
  YARV_HOTFIX_AS(FightUnitList&, "FightPerformance.GetSomeUnitsByFilter", this, &filter, &sortList);
  CollectAndSort(*this, filter, teamPlayer, teamEnemy, sortList);
  return sortList;
}

std::shared_ptr<FightUnit> FightPerformance::GetOneUnitByFilter(const FightUnitFilterRule& filter) {
  YARV_HOTFIX("FightPerformance.GetOneUnitByFilter", this, &filter);
  FightUnitList list;
  CollectAndSort(*this, filter, teamPlayer, teamEnemy, list);
  // The whole matching list is collected and sorted, and its first unit is the answer, so the
  // filter's sort order decides which unit wins. Null when nothing matches.
  return list.empty() ? nullptr : list.front();
}

bool FightPerformance::IsPlayerUnit(int32_t index) const {
  YARV_HOTFIX("FightPerformance.IsPlayerUnit", this, index);
  return std::any_of(teamPlayer.begin(), teamPlayer.end(), [index](const auto& u) { return u && u->index == index; });
}

bool FightPerformance::IsSameTeam(int32_t aIndex, int32_t bIndex) const {
  YARV_HOTFIX("FightPerformance.IsSameTeam", this, aIndex, bIndex);
  // Compares membership of the player team only: two enemies give false == false and so count as
  // one team. An index that belongs to no unit is treated like an enemy's.
  return IsPlayerUnit(aIndex) == IsPlayerUnit(bIndex);
}

bool FightPerformance::IsLived(int32_t index) const {
  YARV_HOTFIX("FightPerformance.IsLived", this, index);
  auto unit = GetUnitByIndex(index);
  // An unknown index counts as not alive, and so does a unit whose copied life is exactly 0.
  return unit && unit->life > 0;
}

bool FightPerformance::IsLiveAndNotYetAction(int32_t index) const {
  YARV_HOTFIX("FightPerformance.IsLiveAndNotYetAction", this, index);
  auto unit = GetUnitByIndex(index);
  return unit && unit->life > 0 && !unit->isActionCompleted;
}

bool FightPerformance::IsSameGroup(int32_t index, int32_t otherIndex) const {
  YARV_HOTFIX("FightPerformance.IsSameGroup", this, index, otherIndex);
  auto a = GetUnitByIndex(index);
  auto b = GetUnitByIndex(otherIndex);
  // Both units must exist, so two unknown indices are not in the same group, unlike in IsSameTeam.
  return a && b && a->groupIndex == b->groupIndex;
}

bool FightPerformance::IsSameColumn(int32_t index, int32_t otherIndex) const {
  YARV_HOTFIX("FightPerformance.IsSameColumn", this, index, otherIndex);
  return false;
}

bool FightPerformance::IsSameRow(int32_t index, int32_t otherIndex) const {
  YARV_HOTFIX("FightPerformance.IsSameRow", this, index, otherIndex);
  return false;
}

}  // namespace yarv

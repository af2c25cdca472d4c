/*
 * Runs one visit to the AI race, from loading to the result window. OnEnter takes the race record,
 * registers the handlers and starts two loads, of the map and of the hero models; OnUpdate waits
 * for both and then requests the step that runs FightReady, which creates the two runners. During
 * the race a ChangeActor event leads, after a delay, to the next hero of that side, and a side
 * with no hero left loses. Arrival and defeat both go through ShowGameOverUI and the
 * AIParkourGameover event to the battle manager, and OnEndParkour2D then opens the result window.
 * Late callbacks are tied to the visit token, which leaving ends.
 */
#include "runner/YarvAIParkourGameState.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/ActorManager.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "frame/LiveInstance.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourDefine.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/ParkourAI.h"
#include "session/ClientPlayerData.h"
#include "session/LevelManager.h"
#include "session/ServerTimeManager.h"
#include "session/SetupService.h"
#include "session/SystemConfig.h"
#include "states/GameRunStateSlots.h"
#include "states/modes/DungeonStateSlots.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvAIParkourGameState);

namespace {

constexpr std::string_view kTag = "YarvAIParkourGameState";

// The lambda runs during static initialisation and puts a factory in the slot, so the state is
// built only when asked for. The bool exists just to give the initialiser a place to run.
[[maybe_unused]] const bool kYarvAIParkourGameStateStateSlotFilled = [] {
  GameRunStateSlots::Get().For(EYarvGameStateType::YarvAIParkourGameState) = [] {
    return std::make_shared<YarvAIParkourGameState>();
  };
  return true;
}();

// Gives null alike for an empty argument list, a first value of another type and a runner that is
// gone, so callers need a single test.
ParkerObject* RunnerOf(Values v) {
  if (v.empty()) return nullptr;
  auto r = v[0].Get<engine::Ref<ParkerObject>>();
  return r ? r->get() : nullptr;
}

// The local player: the session's (several clients may share a process), else the player record's.
std::string LocalUuid() {
  if (auto* race = LiveInstance<AIParkourBattleManager>(); race && !race->LocalPlayerUUID.empty()) return race->LocalPlayerUUID;
  return ClientPlayerData::Instance()->PlayerUUID();
}

// Without a battle manager the race counts as still running.
bool RaceOver() {
  auto* race = LiveInstance<AIParkourBattleManager>();
  return race && race->isGameOver;
}

// Runs fn after the delay, wrapped in the visit's guard so that it belongs to this stay in the
// state. Without a timer manager nothing is scheduled and fn does not run.
void After(const VisitToken& visit, float seconds, std::function<void()> fn) {
  if (auto* invokes = LiveInstance<YarvGame::TimeInvokeManager>())
    invokes->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(visit.Guard(std::move(fn))),
                            seconds);
}

void SendStopMove(bool win) { EventCenter::Instance()->SendNotify(EEventKey::AIParkourGameover_StopMove, {Value(win)}); }

}  // namespace

YarvAIParkourGameState::YarvAIParkourGameState() : YarvBaseGameState(EYarvGameStateType::YarvAIParkourGameState) {
  // Bound once and kept, because CancelReplacements has to name the same callback that
  // OnChangeActor registered.
  m_changeActor = YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBack::Bind<&YarvAIParkourGameState::ChangeActor>(this);
}

YarvAIParkourGameState::~YarvAIParkourGameState() = default;

void YarvAIParkourGameState::SetChangeFuntion() {
  YarvBaseGameState::SetChangeFuntion();
  AddChangeStep(FightStep::Enter, FightStep::FightReady, [this] { FightReady(); });
}

void YarvAIParkourGameState::OnEnter(Machine* fsm) {
  YarvBaseGameState::OnEnter(fsm);
  // Must come before LoadResources, whose callbacks are guarded by this visit.
  m_visit.Begin();
  isArriveEnd = false;
  isParkourGameOver = false;
  mfollowMe = true;
  m_runners.clear();
  m_replacements = 0;
  const Value record = YarvFsm::GetData(fsm, YarvFsm::kAIParkourDungeonId, true);
  _BattleData = record.Get<std::shared_ptr<BattleGame::ParkourPlayerBattleData>>().value_or(nullptr);
  // An absent record is not logged here, while a value of the wrong type is. Both leave
  // _BattleData null and take the early exit below.
  if (!record.IsNullLike() && !_BattleData) LogUtils::LogError(kTag, "the value under the race key is not a race record");
  if (auto* cache = LiveInstance<ClinetAIParkourData>()) cache->mBattleInfo = _BattleData;
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->EnterBattleScene();
  m_uiAccessed = false;
  // With no record the state goes straight to its end. It returns before any handler is registered
  // or load started, and LoadResources relies on this, since it reads _BattleData without a test.
  if (!_BattleData) {
    SetCurrentStep(FightStep::FightEnd);
    RequestFightStep(FightStep::AllEnd);
    return;
  }
  if (UIManager* ui = LiveInstance<UIManager>()) ui->ForceToClosebgEffect();
  try {
    DataBase::dungeons* dungeons = DataBase::dungeons::Instance();
    // The scene number is padded to three digits: SceneID 7 gives "map007" and 1234 gives
    // "map1234". With no table or no row the name stays unchanged.
    if (const DataBase::dungeons::Row row = dungeons ? dungeons->GetData(kRaceDungeon) : nullptr)
      FightMapName = Format("map{0:D3}", row->SceneID);
  } catch (const std::exception& e) {
    // The map name stays as it was.
    LogUtils::LogError(kTag, std::string("dungeons: ") + e.what());
  }
  // Handlers and step changes are in place before loading begins, and the step is set to Enter
  // because OnUpdate starts the race from that step alone.
  RegisterEvent();
  SetCurrentStep(FightStep::Enter);
  if (const auto& init = DungeonStateSlots::Get().InitDungeonStarCondition) init();
  if (DungeonFightRecord* fightRecord = LiveInstance<DungeonFightRecord>()) fightRecord->InitData();
  LoadResources();
}

void YarvAIParkourGameState::RegisterEvent() {
  // Registers a handler and keeps it with its key, so that UnRegisterEvent can hand back the same
  // one. The move comes last, since Register still needs h.
  const auto on = [this](EEventKey key, EventCenter::EventHandler h) {
    EventCenter::Instance()->Register(key, h);
    m_handlers.emplace_back(key, std::move(h));
  };
  using H = EventCenter::EventHandler;
  on(EEventKey::ChangeActor, H::Bind<&YarvAIParkourGameState::OnChangeActor>(this));
  on(EEventKey::FightEvent_ChangeStepEvent, H::Lambda([this](Values v) { ChangeStep(std::move(v)); }));
  on(EEventKey::OnExitArenaMatchFight, H::Bind<&YarvAIParkourGameState::ExitArenaMatchFight>(this));
  on(EEventKey::DungeonExitFromUI, H::Bind<&YarvAIParkourGameState::onGoToMainCity>(this));
  on(EEventKey::AIParkourGameover, H::Bind<&YarvAIParkourGameState::OnAIParkourGameover>(this));
  on(EEventKey::AIParkourArriveEnd, H::Bind<&YarvAIParkourGameState::OnAIParkourArriveEnd>(this));
  on(EEventKey::OnEndParkour2D, H::Bind<&YarvAIParkourGameState::ReciveServerResult>(this));
  SetChangeFuntion();
}

void YarvAIParkourGameState::UnRegisterEvent() {
  // At shutdown the event center may be gone already, and then there is nothing to unregister
  // from. The list is cleared either way, so a second call does nothing.
  if (!EventCenter::Destroyed())
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
  m_handlers.clear();
}

void YarvAIParkourGameState::LoadResources() {
  auto* cache = LiveInstance<ClinetAIParkourData>();
  if (cache) {
    // The two path lists hold each side's heroes with their used marks. Entries left from an
    // earlier race would be handed out as extra heroes, so they are emptied before being filled
    // below.
    cache->ClearData();
    cache->ParkourModlePath.clear();
    cache->AIParkourModlePath.clear();
  }
  EventCenter::Instance()->SendNotify(EEventKey::OnOpenParkour2DLoginUI, {Value::Boxed(_BattleData)});
  if (auto* levels = LiveInstance<YarvGame::LevelManager>())
    (void)levels->LoadMap(FightMapName, engine::LoadSceneMode::Single,
                          m_visit.Guard([this](const std::string& mapName) { OnMapLoaded(mapName); }));
  else
    LogUtils::LogError(kTag, "no scene loader for " + FightMapName);

  // A set, so a model that several cards or both players share is requested once.
  std::set<std::string> models;
  const std::string self = LocalUuid();
  DataBase::cards* cards = DataBase::cards::Instance();
  // Only the first two players take part. The one whose UUID is the local player's fills
  // ParkourModlePath, and any other fills AIParkourModlePath.
  for (size_t i = 0; i < _BattleData->GamePlayerBattleInfo.size() && i < 2; ++i) {
    const auto& player = _BattleData->GamePlayerBattleInfo[i];
    for (const auto& card : player.Cards) {
      DataBase::cards::Row row;
      // Caught card by card: a failing lookup leaves the row null and drops that card, and the
      // rest are still read.
      try {
        row = cards ? cards->GetData(card.id()) : nullptr;
      } catch (const std::exception& e) {
        LogUtils::LogError(kTag, std::string("cards: ") + e.what());
      }
      if (!row) continue;
      // A hero without a model path is not preloaded but still joins its side's list, because each
      // entry there is one runner. Three cards of which one has no model give three entries and at
      // most two models to load.
      if (!row->ModelPath.empty()) models.insert(row->ModelPath);
      if (cache)
        (player.PlayerUUID == self ? cache->ParkourModlePath : cache->AIParkourModlePath).push_back({row->ModelPath, false, row->ID});
    }
  }
  m_actorReady = std::make_unique<ActorReadyPrfabe>();
  m_actorReady->group = "FightModule";
  // Added before AddResource, so that a load finishing at once is still heard. Without this flag
  // OnUpdate would never start the race.
  m_actorReady->HandlerActorPrefabAllReady.Add(engine::Delegate<const std::string&>::Lambda(m_visit.Guard([this](const std::string& group) {
    if (group == "FightModule") isActorPrefabReady = true;
  })));
  m_actorReady->AddResource(std::vector<std::string>(models.begin(), models.end()));
}

void YarvAIParkourGameState::OnMapLoaded(const std::string& mapName) {
  try {
    DataBase::maps* table = DataBase::maps::Instance();
    if (table && table->m_cachedDataTable)
      if (const std::optional<std::string> music = table->GetMapMusicByMapName(mapName))
        if (const std::optional<int32_t> id = GameSoundHelper::ReadInt(*music)) UIComponents::PlayMusic(*id, {});
  } catch (const std::exception& e) {
    LogUtils::LogError(kTag, std::string("maps: ") + e.what());
  }
  // Set outside the try block, so missing or unreadable music does not keep the race from
  // starting.
  isSceneReady = true;
  if (SceneCamera* camera = SceneCamera::sceneCamera()) {
    camera->cameraOffset = AIParkourDefine::Instance()->CameraFollowOffset();
    camera->lookatPositonOffset = AIParkourDefine::Instance()->CameraLookAtPositionOffset();
  }
}

void YarvAIParkourGameState::OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) {
  YarvBaseGameState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  RealChangeStep();
  // The map and the models may finish in either order, so both flags are polled here. m_uiAccessed
  // makes this fire once per visit, even if the step is still Enter on the next update.
  if (m_currentStep == FightStep::Enter && isSceneReady && isActorPrefabReady && !m_uiAccessed) {
    m_uiAccessed = true;
    isFightUILoad = true;
    if (auto* clock = LiveInstance<ServerTimeManager>()) fightStartTime = clock->GetServerCurTimeStamp();
    RequestFightStep(FightStep::FightReady);
  }
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->Update();
}

void YarvAIParkourGameState::FightReady() {
  LogUtils::Log("FightReady");
  if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->SetScreenToBlack(false);
  UIManager* ui = LiveInstance<UIManager>();
  if (ui) (void)ui->Get(std::string(kRaceUI), true);
  engine::SceneObject* builder = engine::Engine::Current().Find("ParkourMapBuild");
  parkourMapBuild = engine::Ref<AIParkourMapBuild>(builder ? builder->GetComponent<AIParkourMapBuild>() : nullptr);
  if (!parkourMapBuild) LogUtils::LogError(kTag, "the race scene has no \"ParkourMapBuild\": fallen runners come back at the origin");
  // The -1 arguments keep an axis as CreateActor left it, which is 0. The player's runner
  // therefore starts at local (0, 0, 0) with the camera on it, and the AI's at (0, 0, -10).
  CreateActorUseLocalPos(0, -1, -1, GetNextActorPath(false), true, false);
  CreateActorUseLocalPos(0, -1, -10, GetNextActorPath(true), false, true);
  // Sent only after both runners have been requested, so receivers can look for them.
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourCreatePlayerFinish);
  if (ui)
    if (auto* window = dynamic_cast<AIParkourFightUI*>(ui->GetExistsUI(std::string(kRaceUI)))) window->InitPlayerInfo(_BattleData);
  if (auto* race = LiveInstance<AIParkourBattleManager>()) race->GameLoaded();
}

// Turns "no hero left" into an empty path, for which CreateActor still makes a bare runner.
// ChangeActor calls NextActor instead, because it must tell an empty path from an exhausted side.
std::string YarvAIParkourGameState::GetNextActorPath(bool isAi) { return NextActor(isAi).value_or(std::string()); }

// Hands out a side's heroes in list order and marks each as used. With three heroes the start
// takes the first, two replacements take the others, and the next call gives nullopt, which
// ChangeActor treats as defeat. A missing cache gives nullopt too.
std::optional<std::string> YarvAIParkourGameState::NextActor(bool isAi) {
  auto* cache = LiveInstance<ClinetAIParkourData>();
  if (!cache) return std::nullopt;
  auto& team = isAi ? cache->AIParkourModlePath : cache->ParkourModlePath;
  for (auto& t : team)
    if (!t.isUsed) {
      t.isUsed = true;
      return t.modeString;
    }
  return std::nullopt;
}

// A coordinate of exactly -1 means "leave this axis alone", so -1 cannot be set as a position
// through this method. Null when no runner could be made.
ParkerObject* YarvAIParkourGameState::CreateActorUseLocalPos(float x, float y, float z, const std::string& path,
                                                              bool isCameraFollow, bool isAi) {
  ParkerObject* runner = CreateActor(path, isCameraFollow, isAi);
  if (!runner) return nullptr;
  engine::Transform* t = runner->GetTransform();
  engine::Vec3 p = t->LocalPosition();
  if (x != -1) p.x = x;
  if (y != -1) p.y = y;
  if (z != -1) p.z = z;
  t->SetLocalPosition(p);
  return runner;
}

ParkerObject* YarvAIParkourGameState::CreateActorUseWorldPos(float x, float y, float z, const std::string& path,
                                                              bool isCameraFollow, bool isAi) {
  ParkerObject* runner = CreateActor(path, isCameraFollow, isAi);
  if (!runner) return nullptr;
  engine::Transform* t = runner->GetTransform();
  engine::Vec3 p = t->Position();
  if (x != -1) p.x = x;
  if (y != -1) p.y = y;
  if (z != -1) p.z = z;
  t->SetPosition(p);
  return runner;
}

// Builds a runner from two objects: the shared template, which carries the ParkerObject, and the
// hero's model attached to it. A missing model is logged and the runner is made without it; a
// missing manager or template gives null.
ParkerObject* YarvAIParkourGameState::CreateActor(const std::string& path, bool isCameraFollow, bool isAi) {
  auto* actors = LiveInstance<ActorManager>();
  if (!actors) {
    LogUtils::LogError(kTag, "no actor manager: no runner made");
    return nullptr;
  }
  std::string baseBundle, modelBundle;
  engine::SceneObject* base = actors->CreateActor(std::string(kRunnerBase), baseBundle);
  engine::SceneObject* model = path.empty() ? nullptr : actors->CreateActor(path, modelBundle);
  if (path.empty()) LogUtils::LogError(kTag, std::string("no hero model for a runner of the ") + (isAi ? "opponent" : "player"));
  // Noted before the template is checked, so that OnLeave also unloads the bundles of a runner
  // that could not be finished.
  if (!baseBundle.empty()) m_loadedList.push_back(baseBundle);
  if (!modelBundle.empty()) m_loadedList.push_back(modelBundle);
  ParkerObject* runner = base ? base->GetComponent<ParkerObject>() : nullptr;
  if (!runner) {
    if (model) engine::Engine::Current().Destroy(model);
    if (base) engine::Engine::Current().Destroy(base);
    LogUtils::LogError(kTag, std::string("no runner template \"") + std::string(kRunnerBase) + "\"");
    return nullptr;
  }
  if (model) runner->SetActor(model);
  if (engine::SceneObject* root = engine::Engine::Current().Find("avatarRoot")) base->GetTransform()->SetParent(root->GetTransform(), false);
  // Cleared after parenting, so the runner starts at its parent's origin. CreateActorUseLocalPos
  // depends on this for the axes it leaves alone.
  base->GetTransform()->SetLocalPosition({0, 0, 0});
  runner->SetCannotTrigger();
  if (isAi && !base->GetComponent<ParkourAI_1>()) base->AddComponent<ParkourAI_1>();
  if (engine::Transform* mark = base->GetTransform()->Find("PointPlayerEffect")) mark->Object()->SetActive(!isAi);
  if (isCameraFollow)
    if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->FollowAIParkourChangeObj(base->GetTransform());
  if (auto* effects = LiveInstance<CommonEffectManager>())
    (void)effects->PlayEffect("effects/Hero_Reborn", 2.0f, nullptr, std::nullopt, std::nullopt, nullptr, base->GetTransform()->Position());
  m_runners.emplace_back(runner);
  return runner;
}

void YarvAIParkourGameState::OnChangeActor(Values values) {
  ParkerObject* runner = RunnerOf(values);
  if (RaceOver() || !runner) return;
  // Only the loss of the player's own runner releases the camera. An opponent's fall leaves the
  // view as it is.
  if (!runner->isAi)
    if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->LockParkour(nullptr);
  auto* invokes = LiveInstance<YarvGame::TimeInvokeManager>();
  if (!invokes) return;
  // The timer carries a reference rather than a raw pointer, so ChangeActor can tell if the runner
  // has gone during the wait.
  const Value data = Value(engine::Ref<ParkerObject>(runner));
  m_pending.push_back(data);
  invokes->RegInvokeEvent(m_changeActor, kReplaceSeconds, data);
}

// Replaces a fallen runner with its side's next hero, or ends the race when there is none. The new
// runner is made and entered in the map's list before the old one is destroyed.
void YarvAIParkourGameState::ChangeActor(const Value& data) {
  const auto ref = data.Get<engine::Ref<ParkerObject>>();
  // Done before the early returns, so the entry goes even when no replacement follows.
  if (auto it = std::find_if(m_pending.begin(), m_pending.end(),
                             [&](const Value& v) { return v.Get<engine::Ref<ParkerObject>>() == ref; });
      it != m_pending.end())
    m_pending.erase(it);
  ParkerObject* old = ref ? ref->get() : nullptr;
  // Tested again although OnChangeActor did so, because the race may have ended during the wait.
  if (!old || RaceOver()) return;
  const bool ai = old->isAi;
  // A hero whose row names no model still runs (as a bare runner): only no hero ends the race.
  const std::optional<std::string> next = NextActor(ai);
  if (!next) {
    old->UnInit();
    auto* race = LiveInstance<AIParkourBattleManager>();
    auto* cache = LiveInstance<ClinetAIParkourData>();
    // The side that ran out loses, so an AI runner without a successor means the player has won.
    if (cache) cache->win = ai;
    // Set before the notifications, so that a replacement still waiting for the other side stops
    // at the RaceOver test.
    if (race) race->isGameOver = true;
    SendStopMove(ai);
    // A win waits for the player to answer the message, and a loss goes on at once. With no
    // message service the win goes on directly as well.
    if (ai) {
      if (auto* box = LiveInstance<Message>())
        box->Show("You Win", "Your opponents are all out, congratulations for your victory!!",
                  m_visit.Guard([this](bool) { ShowGameOverUI(); }));
      else
        ShowGameOverUI();
    } else {
      ShowGameOverUI();
    }
    return;
  }
  engine::Vec3 at;
  const engine::Vec3 zero{};
  if (AIParkourMapBuild* build = parkourMapBuild.get()) {
    const engine::Vec3 centre = old->Center();
    // Keeps the rebirth point of the last piece in the unbroken run from the list's start that
    // passes PosIsFront. If the pieces have points at z = 10, 20 and 30 and the third fails the
    // test, the runner returns at z = 20. A null piece or a zero point, which counts as unset,
    // also ends the run.
    for (const auto& piece : build->SearchRoadList) {
      if (!piece || !piece->PosIsFront(centre) || piece->RebornPos() == zero) break;
      at = piece->RebornPos();
    }
    // No piece qualified, so the first one with a point set is used. If there is none, the
    // position stays at the origin.
    if (at == zero)
      for (const auto& piece : build->SearchRoadList)
        if (piece && piece->RebornPos() != zero) {
          at = piece->RebornPos();
          break;
        }
  }
  // With mfollowMe true, as OnEnter sets it, mfollowMe != ai is true for the player's runner and
  // false for the AI's. Setting it to false would make the camera follow the opponent.
  ParkerObject* fresh = CreateActorUseWorldPos(at.x, at.y, at.z, *next, mfollowMe != ai, ai);
  if (!fresh) return;
  // Written again in full because the creation call skips an axis whose value is exactly -1. A
  // rebirth point at x = -1 would otherwise leave the runner at its parent's x.
  fresh->GetTransform()->SetPosition(at);
  fresh->EnterReadyState();
  fresh->RunStartRun(2, true);
  if (AIParkourMapBuild* build = parkourMapBuild.get()) {
    build->ParkerObjectList.emplace_back(fresh);
    std::erase_if(build->ParkerObjectList, [old](const engine::Ref<ParkerObject>& r) { return r.get() == old; });
  }
  old->UnInit();
  if (old != fresh) engine::Engine::Current().Destroy(old->Object());
  if (AIParkourMapBuild* build = parkourMapBuild.get()) build->SetShadow();
  ++m_replacements;
}

void YarvAIParkourGameState::OnAIParkourArriveEnd(Values values) {
  // The first arrival decides the race, and the runner coming in second changes nothing.
  if (isArriveEnd) return;
  isArriveEnd = true;
  ParkerObject* runner = RunnerOf(values);
  // An arrival event without a usable runner counts as a loss.
  const bool win = runner && !runner->isAi;
  if (auto* cache = LiveInstance<ClinetAIParkourData>()) cache->win = win;
  // win is captured by value, since the local is gone when the timer fires.
  After(m_visit, kArrivalSeconds, [win] { SendStopMove(win); });
  After(m_visit, kArrivalSeconds, [this] { ShowGameOverUI(); });
}

// Opens no window itself. It sends the stored result as an event, which comes back to this state
// in OnAIParkourGameover; without a cache the result is a loss.
void YarvAIParkourGameState::ShowGameOverUI() {
  LogUtils::Log("<color=red>结算1！！！！！！！！！</color>");
  auto* cache = LiveInstance<ClinetAIParkourData>();
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourGameover, {Value(cache ? cache->GetResult() : false)});
}

void YarvAIParkourGameState::OnAIParkourGameover(Values values) {
  // The event can follow from an arrival as well as from a side running out of heroes. The first
  // one is reported and the rest are dropped.
  if (isParkourGameOver) return;
  isParkourGameOver = true;
  LogUtils::Log("<color=red>结算2！！！！！！！！！</color>");
  // A missing or non-boolean argument is taken as a loss. Only the local player's entry is sent,
  // with 1 for a win and 0 for a loss.
  const bool win = !values.empty() && values[0].Get<bool>().value_or(false);
  if (auto* race = LiveInstance<AIParkourBattleManager>()) race->GameOver({BattleGame::BattleResultInfo(LocalUuid(), win ? 1 : 0)});
}

void YarvAIParkourGameState::ReciveServerResult(Values /*values*/) {
  // Comes before the test, so the waiting popup is hidden even when the race is not over and no
  // result is shown.
  WaitConnectMgr::WaitConnectMgr::HidePop();
  if (!RaceOver()) return;
  ClearFightResource();
  if (UIManager* ui = LiveInstance<UIManager>())
    ui->GetAsync(std::string(kResultUI), [](UIBase*) {}, true, false, {Value(), Value(std::string("AIParkour"))});
}

void YarvAIParkourGameState::ClearFightResource() {
  SceneCamera* camera = SceneCamera::sceneCamera();
  if (camera) camera->SetScreenToBlack(false);
  if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->Close(std::string(kRaceUI));
    ui->Close("FightNotifyUI");
  }
  if (camera) {
    camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, true);
    camera->ClearAllExCamera();
  }
}

void YarvAIParkourGameState::onGoToMainCity(Values /*values*/) {
  ClearFightResource();
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
}

// Skips ClearFightResource, unlike onGoToMainCity; the windows are closed by CloseAll in OnLeave.
void YarvAIParkourGameState::ExitArenaMatchFight(Values /*values*/) {
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
}

// Called on leaving and on destruction, since m_changeActor is bound to this object and must not
// fire after it.
void YarvAIParkourGameState::CancelReplacements() {
  if (auto* invokes = LiveInstance<YarvGame::TimeInvokeManager>()) invokes->UnRegInvokeEventWithData(m_changeActor, Value());
  m_pending.clear();
}

void YarvAIParkourGameState::OnLeave(Machine* fsm, bool isShutdown) {
  YarvBaseGameState::OnLeave(fsm, isShutdown);
  // OnEnter does not reset these two flags. Left true, they would let the next visit start its
  // race before its own map and models are loaded.
  isActorPrefabReady = false;
  isSceneReady = false;
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->ExitBattleScene();
  // Handlers, timers and guarded callbacks are cut off first, so nothing called during the rest of
  // the teardown can bring this state back into the race.
  UnRegisterEvent();
  CancelReplacements();
  m_visit.End();
  m_actorReady.reset();
  if (UIManager* ui = LiveInstance<UIManager>()) ui->CloseAll();
  SetCurrentStep(FightStep::Enter);
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->StopAllTasks();
  if (UIManager* ui = LiveInstance<UIManager>())
    ui->GetAsync("DownLoadingWaitUI", [](UIBase*) {}, true, false, LoadingArgs(6));
  if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GameState_OnExitBattleMap);
  // The list has an entry for each non-empty bundle name CreateActor received, repeats included,
  // so a bundle used by both runners is unloaded twice.
  if (auto* loader = LiveInstance<YarvGame::ResourceLoadManager>())
    for (const std::string& bundle : m_loadedList) loader->UnloadBundle(bundle);
  m_loadedList.clear();
  m_runners.clear();
  YarvGame::SetupService::SetQuality();
}

// Repeats the cut-off for a state destroyed without being left. After a normal OnLeave the handler
// list is already empty, so nothing is unregistered twice.
void YarvAIParkourGameState::OnDestroy(Machine* fsm) {
  CancelReplacements();
  m_visit.End();
  m_actorReady.reset();
  UnRegisterEvent();
  YarvBaseGameState::OnDestroy(fsm);
}

}  // namespace yarv

/*
 * Drives one visit to a fight mode, from reading the entry record to posting the end event. The
 * map and model callbacks only raise two flags; OnUpdate polls them and starts the first fight
 * once both are set. Steps are requested and then applied by RealChangeStep through the
 * transitions in SetChangeFuntion, so a step's method runs on the frame's update and not inside
 * the request. ToNext takes fight areas off the list in fightData, FightReady builds a session for
 * one, and FightEnd tears it down and chooses between another area and the end. Guards from
 * m_visit tie delayed callbacks to the visit, so Begin has to come before them and End cuts them
 * off.
 */
#include "states/modes/YarvFightModeGameState.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/Scheduler.h"
#include "session/LevelManager.h"
#include "session/SystemConfig.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/FightModeStateSlots.h"
#include "states/modes/FightReadyPerformance.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "ui/UIManager.h"
#include "ui/framework/GameSoundHelper.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {

constexpr std::string_view kTag = "FightModule";

void OpenLoadingUI(int32_t kind) {
  if (UIManager* ui = LiveInstance<UIManager>())
    ui->GetAsync(std::string(YarvFightModeGameState::kLoadingUI), [](UIBase*) {}, true, false, LoadingArgs(kind));
}

// The caller owns the flag, one per slot, so an empty slot that is read repeatedly leaves a single
// line in the log.
void LogEmptySlotOnce(bool& logged, std::string_view slot) {
  if (logged) return;
  logged = true;
  LogUtils::LogError(kTag, std::string("no owner has filled ") + std::string(slot));
}

// The music id of a map's row, when its entry reads as an integer.
std::optional<int32_t> MapMusic(const std::string& mapName) {
  // A missing table, a missing entry, text that is not an integer and a thrown exception all end
  // as no value, which makes OnMapLoaded leave the music alone. A bad row therefore never stops
  // the map from counting as loaded.
  try {
    DataBase::maps* table = DataBase::maps::Instance();
    if (!table || !table->m_cachedDataTable) return std::nullopt;
    const std::optional<std::string> music = table->GetMapMusicByMapName(mapName);
    return music ? GameSoundHelper::ReadInt(*music) : std::nullopt;
  } catch (const std::exception& e) {
    LogUtils::LogError(kTag, std::string("maps: ") + e.what());
    return std::nullopt;
  }
}

// The ModelPath of a cards row; none (and nothing logged: the set only leaves it out) without.
std::optional<std::string> CardModel(int32_t id) {
  DataBase::cards* cards = DataBase::cards::Instance();
  const DataBase::cards::Row row = cards ? cards->GetData(id) : nullptr;
  if (!row || row->ModelPath.empty()) return std::nullopt;
  return row->ModelPath;
}

}  // namespace

YarvFightModeGameState::YarvFightModeGameState(EYarvGameStateType id, FightResult initialResult)
    : YarvBaseGameState(id), MatchResult(initialResult) {}

YarvFightModeGameState::~YarvFightModeGameState() = default;

// The visit ends before anything is released, so a guarded callback that arrives late does not
// touch the members dropped below. The presentation is detached while the session still exists,
// because it holds a pointer to that session's client.
void YarvFightModeGameState::OnDestroy(Machine* fsm) {
  m_visit.End();
  m_actorReady.reset();
  ReleasePresentation(false);
  newFightcontroller.reset();
  m_fsm = nullptr;
  YarvBaseGameState::OnDestroy(fsm);
}

void YarvFightModeGameState::OnEnter(Machine* fsm) {
  YarvBaseGameState::OnEnter(fsm);
  m_fsm = fsm;
  // Must come before ReadyResource, whose map and model callbacks are guarded by this visit.
  m_visit.Begin();
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->EnterBattleScene();
  // These two flags belong to one visit and are reset on entry. The two readiness flags are reset
  // in OnLeave instead, so they are already false when the state is entered again.
  m_uiAccessed = false;
  m_allEnded = false;
  const Value record = ReadEntryRecord(fsm);
  // Two cases end up without a record: nothing stored under the key, which is silent, and a value
  // that TakeRecord refuses, which is logged just below.
  m_hasRecord = !record.IsNullLike() && TakeRecord(record);
  if (!record.IsNullLike() && !m_hasRecord)
    LogUtils::LogError(kTag, std::string("the value under ") + std::string(DataKey()) + " is not the mode's record");
  if (!m_hasRecord) {
    SetCurrentStep(FightStep::FightEnd);
    RequestFightStep(FightStep::AllEnd);
    return;
  }
  // m_exitRegistered remembers that the handler really is on the bus. An entry without a record
  // returns before this point, and leaving must then not remove a handler that was not added.
  if (ExitHandlerFirst()) {
    m_goToMainCity = EventCenter::EventHandler::Bind<&YarvFightModeGameState::onGoToMainCity>(this);
    EventCenter::Instance()->Register(EEventKey::DungeonExitFromUI, m_goToMainCity);
    m_exitRegistered = true;
  } else if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->ForceToClosebgEffect();
  }
  OnRecordTaken();
  engine::SceneObject* holder = engine::Engine::Current().CreateObject(std::string(FightData::kObjectName));
  engine::Engine::Current().KeepAcrossScenes(holder);
  fightData = engine::Ref<FightData>(holder->AddComponent<FightData>());
  // A failure while filling is logged and the entry goes on with whatever was filled so far. With
  // no fight area in the data, ToNext later logs that and only an exit leaves the mode.
  try {
    FillFightData(*fightData);
  } catch (const std::exception& e) {
    LogUtils::LogError(kTag, std::string("the fight data could not be filled: ") + e.what());
  }
  RegisterEvent();
  SetCurrentStep(FightStep::Enter);
  InitStarConditions();
  if (DungeonFightRecord* record = LiveInstance<DungeonFightRecord>()) record->InitData();
  ReadyResource();
}

// Handlers are kept in members because UnRegisterEvent has to hand the bus the same handler that
// was registered. ListensExitArenaMatch and ExitHandlerFirst are asked again at removal, so an
// override must give the same answer for the whole visit.
void YarvFightModeGameState::RegisterEvent() {
  EventCenter* bus = EventCenter::Instance();
  m_changeStep = EventCenter::EventHandler::Lambda([this](Values v) { ChangeStep(std::move(v)); });
  m_exitArena = EventCenter::EventHandler::Bind<&YarvFightModeGameState::ExitArenaMatchFight>(this);
  m_resourceLoaded = EventCenter::EventHandler::Bind<&YarvFightModeGameState::OnNoticeResourceLoaded>(this);
  m_fightFromUI = EventCenter::EventHandler::Bind<&YarvFightModeGameState::OnFightFromUI>(this);
  bus->Register(EEventKey::FightEvent_ChangeStepEvent, m_changeStep);
  if (ListensExitArenaMatch()) bus->Register(EEventKey::OnExitArenaMatchFight, m_exitArena);
  if (!ExitHandlerFirst()) {
    m_goToMainCity = EventCenter::EventHandler::Bind<&YarvFightModeGameState::onGoToMainCity>(this);
    bus->Register(EEventKey::DungeonExitFromUI, m_goToMainCity);
    m_exitRegistered = true;
  }
  bus->Register(EEventKey::Fight_NoticeResourceLoaded, m_resourceLoaded);
  bus->Register(EEventKey::FightFromUI, m_fightFromUI);
  SetChangeFuntion();
}

void YarvFightModeGameState::UnRegisterEvent() {
  // The event center may already be gone when the state is left during shutdown, and there is then
  // nothing to unregister from.
  if (EventCenter::Destroyed()) return;
  EventCenter* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::FightEvent_ChangeStepEvent, m_changeStep);
  if (ListensExitArenaMatch()) bus->UnRegister(EEventKey::OnExitArenaMatchFight, m_exitArena);
  if (!ExitHandlerFirst() && m_exitRegistered) {
    bus->UnRegister(EEventKey::DungeonExitFromUI, m_goToMainCity);
    m_exitRegistered = false;
  }
  bus->UnRegister(EEventKey::Fight_NoticeResourceLoaded, m_resourceLoaded);
  bus->UnRegister(EEventKey::FightFromUI, m_fightFromUI);
}

// FightEnd has two ways out: FightReady for the next area after a win, and AllEnd otherwise. Enter
// leads only to FightReady, so a request for AllEnd made during Enter matches none of these
// transitions.
void YarvFightModeGameState::SetChangeFuntion() {
  YarvBaseGameState::SetChangeFuntion();
  AddChangeStep(FightStep::Enter, FightStep::FightReady, [this] { FightReady(); });
  AddChangeStep(FightStep::FightReady, FightStep::FightPrepare, [this] {
    if (newFightcontroller) newFightcontroller->FightPrepare();
  });
  AddChangeStep(FightStep::FightPrepare, FightStep::Fighting, [this] {
    if (newFightcontroller) newFightcontroller->FightStartFighting();
  });
  AddChangeStep(FightStep::Fighting, FightStep::FightEnd, [this] { FightEnd(); });
  AddChangeStep(FightStep::FightEnd, FightStep::AllEnd, [this] { ToAllEnd(); });
  AddChangeStep(FightStep::FightEnd, FightStep::FightReady, [this] { FightReady(); });
}

std::string YarvFightModeGameState::BattleMapName() const { return fightData ? fightData->FightMapName() : std::string(); }

std::unique_ptr<ActorReadyPrfabe> YarvFightModeGameState::MakeActorReady() { return std::make_unique<ActorReadyPrfabe>(); }

Value YarvFightModeGameState::ReadEntryRecord(Machine* fsm) { return YarvFsm::GetData(fsm, DataKey(), true); }

void YarvFightModeGameState::InitStarConditions() {
  if (const auto& init = DungeonStateSlots::Get().InitDungeonStarCondition) init();
}

void YarvFightModeGameState::ReadyResource() {
  OpenLoadingUI(LoadingEnterKind());
  const std::string map = BattleMapName();
  if (map.empty()) LogUtils::LogError(kTag, "the fight data names no battle map");
  if (auto* levels = LiveInstance<YarvGame::LevelManager>())
    (void)levels->LoadMap(map, engine::LoadSceneMode::Single,
                          m_visit.Guard([this](const std::string& mapName) { OnMapLoaded(mapName); }));
  else
    LogUtils::LogError(kTag, "no scene loader for " + map);

  // The group name and the handler are set before AddResource, so a group that becomes ready
  // during that call is still noticed.
  m_actorReady = MakeActorReady();
  m_actorReady->group = std::string(kActorGroup);
  m_actorReady->HandlerActorPrefabAllReady.Add(engine::Delegate<const std::string&>::Lambda(
      m_visit.Guard([this](const std::string& group) { HandlerActorPrefabAllReady(group); })));
  // The paths go into a set, so cards that share a model ask for it once: three heroes with models
  // A, A and B give two requests. Null entries and cards without a model path are left out. Heroes
  // are looked up by ID, monsters by GroupID.
  m_modelPaths.clear();
  for (const auto& hero : fightData->heroes)
    if (hero)
      if (auto path = CardModel(hero->ID)) m_modelPaths.insert(*path);
  for (const auto& monster : fightData->monsters)
    if (monster)
      if (auto path = CardModel(monster->GroupID)) m_modelPaths.insert(*path);
  m_actorReady->AddResource(std::vector<std::string>(m_modelPaths.begin(), m_modelPaths.end()));
}

// Music and the scene effect are optional; the scene counts as ready even when the map has no
// music or the effect manager is absent.
void YarvFightModeGameState::OnMapLoaded(const std::string& mapName) {
  if (const std::optional<int32_t> music = MapMusic(mapName)) UIComponents::PlayMusic(*music, {});
  if (auto* effects = LiveInstance<CommonEffectManager>())
    (void)effects->PlayEffect(std::string(kSceneEffect), std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
                              FightPerformance::_SpecStagePerformancePos);
  isSceneReady = true;
}

void YarvFightModeGameState::HandlerActorPrefabAllReady(const std::string& group) {
  // Only the group named in ReadyResource counts; a report for another group leaves the flag as it
  // was.
  if (group == kActorGroup) isActorPrefabReady = true;
}

void YarvFightModeGameState::OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) {
  YarvBaseGameState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  // Runs before the checks below, so they see the step as it stands after this frame's change. On
  // the frame that enters FightPrepare, the session gets FightPrepare first and its Update right
  // after.
  RealChangeStep();
  if (m_currentStep == FightStep::Enter && isSceneReady && isActorPrefabReady && !m_uiAccessed) {
    if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(std::string(kDialogUI), [](UIBase*) {}, true, false, {});
    // ToNext only requests the next step, so the step can still be Enter after this block. Without
    // this flag the block could run again, open the dialog twice and take a second fight area off
    // the list.
    m_uiAccessed = true;
    ToNext();
  }
  if ((m_currentStep == FightStep::FightPrepare || m_currentStep == FightStep::Fighting) && newFightcontroller)
    newFightcontroller->Update();
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->Update();
}

// Takes actions off the front of the list until one is a fight area; others are logged and
// dropped. With [other, area 7, area 9], the first call drops the first entry, picks 7 and leaves
// [9]. A win then picks 9, and a win after that finds the list empty and requests AllEnd.
void YarvFightModeGameState::ToNext() {
  if (!fightData) {
    RequestFightStep(FightStep::AllEnd);
    return;
  }
  auto& actions = fightData->dungeonActions;
  while (true) {
    if (!actions || actions->empty()) {
      if (m_currentStep == FightStep::Enter)
        LogUtils::LogError(kTag, "the fight data has no fight area: only an exit leaves the mode");
      RequestFightStep(FightStep::AllEnd);
      return;
    }
    currentDungeonAction = actions->front();
    actions->erase(actions->begin());
    if (currentDungeonAction && currentDungeonAction->Type == Dungeon::ActionType::AT_FightArea) {
      RequestFightStep(FightStep::FightReady);
      return;
    }
    LogUtils::LogError("error dungeon action type");
  }
}

void YarvFightModeGameState::FightReady() {
  // ToNext chose the action by its Type value; the cast checks that the object really is a
  // DAFightArea before its fields are used.
  auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(currentDungeonAction);
  if (!area || !fightData) {
    LogUtils::LogError(kTag, "FightReady without a fight area");
    return;
  }
  // A session left over from a visit that was switched away from mid-fight.
  ReleasePresentation(false);
  // Order matters from here on: the presentation is created from the session's client, the stage
  // comes from the presentation, and PrepareFightArea can adjust the area before OnGetFightData
  // receives it.
  newFightcontroller = CreateSession();
  newFightcontroller->Open();
  Global::curDungeonFightAreaID = area->mAreaID;
  FightPerformance* performance = FightReadyPerformance::Create(newFightcontroller->fightClient.get(), area->mAreaID);
  fightPerformance = engine::Ref<FightPerformance>(performance);
  // Create may yield no presentation; the stage is then empty too, and the camera below is given
  // no stage camera.
  fightStage = performance ? performance->fightStage : engine::Ref<FightStage>();
  PrepareFightArea(*area);
  newFightcontroller->OnGetFightData(fightData->heroes, area, FightPlayerUuids(), RoundLimit(), -1, -1);
  if (SceneCamera* camera = SceneCamera::sceneCamera()) {
    camera->ClearAllExCamera();
    camera->SetExCamera(fightStage ? fightStage->stageCamera.get() : nullptr, SceneCamera::ECameraSequence::Third, true);
    camera->EndFollowParkour();
  }
  RequestFightStep(FightStep::FightPrepare);
}

void YarvFightModeGameState::FightEnd() {
  if (newFightcontroller) {
    // The result is read before the session is closed and dropped. Without a session MatchResult
    // keeps its earlier value, and that value decides the branch at the end.
    MatchResult = newFightcontroller->GetFightResult();
    newFightcontroller->Close();
  }
  ReleasePresentation(false);
  newFightcontroller.reset();
  // Takes back the stage camera that FightReady installed.
  if (SceneCamera* camera = SceneCamera::sceneCamera())
    camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, true);
  if (MatchResult == FightResult::Win)
    ToNext();
  else
    RequestFightStep(FightStep::AllEnd);
}

void YarvFightModeGameState::ReleasePresentation(bool destroy) {
  if (FightPerformance* performance = fightPerformance.get()) {
    // The client goes with its session; the presentation stays in the scene and must not reach it.
    performance->AttackController(nullptr);
    if (destroy) engine::Engine::Current().Destroy(performance->Object());
  }
  fightPerformance = nullptr;
}

// The exchange returns the old flag: the first call finds false and returns true, later calls find
// true and return false, until OnEnter clears it.
bool YarvFightModeGameState::TakeAllEnd() { return !std::exchange(m_allEnded, true); }

void YarvFightModeGameState::ToAllEnd() {
  if (!TakeAllEnd()) return;
  CloseFightPanelsLater();
  // Posted while fightData still exists, so a mode's PostEndEvent can read from it.
  PostEndEvent();
  DestroyFightData();
}

void YarvFightModeGameState::onGoToMainCity(Values /*values*/) {
  // Calls FightEnd directly instead of waiting for a step change. FightEnd drops the session, so
  // when OnLeave runs afterwards it finds none and does not close it a second time.
  if (newFightcontroller) newFightcontroller->FightClose();
  CloseFightPanels();
  FightEnd();
  SwitchToMainCity();
}

void YarvFightModeGameState::ExitArenaMatchFight(Values /*values*/) { SwitchToMainCity(); }

void YarvFightModeGameState::SwitchToMainCity() { YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState); }

void YarvFightModeGameState::OnNoticeResourceLoaded(Values /*values*/) {
  Scheduler* scheduler = LiveInstance<Scheduler>();
  if (!scheduler) return;
  scheduler->WaitNextFrame(m_visit.Guard([] { EventCenter::Instance()->SendNotify(EEventKey::OnCloseLoadingUI); }));
}

void YarvFightModeGameState::NoticeResourceLoadedWithMapEntry() {
  if (!SceneName.empty()) {
    const auto& star = FightModeStateSlots::Get().CurDetailStar;
    // An empty slot or a missing star count posts nothing; the map entry is announced only for a
    // known count below one. A count of 0 posts it, a count of 3 does not.
    const std::optional<int32_t> stars = star ? star() : std::nullopt;
    if (stars && *stars < 1)
      EventCenter::Instance()->SendNotify(EEventKey::GameState_OnEnterBattleMap, {Value(SceneName)});
  }
  Scheduler* scheduler = LiveInstance<Scheduler>();
  if (!scheduler) return;
  scheduler->WaitNextFrame(m_visit.Guard([] {
    EventCenter::Instance()->SendNotify(EEventKey::OnCloseLoadingUI);
    EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value(std::string("DungeonNoticeResourceLoaded"))});
  }));
}

// Of the transitions set up in SetChangeFuntion, only the one from FightPrepare leads to Fighting.
void YarvFightModeGameState::OnFightFromUI(Values /*values*/) { RequestFightStep(FightStep::Fighting); }

void YarvFightModeGameState::OnLeave(Machine* fsm, bool isShutdown) {
  YarvBaseGameState::OnLeave(fsm, isShutdown);
  isActorPrefabReady = false;
  isSceneReady = false;
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->ExitBattleScene();
  UnRegisterEvent();
  // Comes before OpenLoadingUI further down; closing everything after that would also close the
  // loading panel just asked for.
  if (UIManager* ui = LiveInstance<UIManager>()) ui->CloseAll();
  SetCurrentStep(FightStep::Enter);
  if (TimeLineController* timeline = LiveInstance<TimeLineController>()) timeline->StopAllTasks();
  // A switch away that is not the exit still ends the fight: its engine leaves the registry.
  if (newFightcontroller && !isShutdown) {
    newFightcontroller->FightClose();
    newFightcontroller->Close();
  }
  // Needed after the session's closing calls and before its reset: the presentation must let go of
  // the client while the client is still there. On shutdown the closing calls are skipped, but
  // this order still holds.
  ReleasePresentation(false);
  newFightcontroller.reset();
  m_visit.End();
  m_actorReady.reset();
  // Kept across scene loads: a visit left before AllEnd would leave one behind per visit.
  DestroyFightData();
  OpenLoadingUI(LoadingLeaveKind());
  if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GameState_OnExitBattleMap);
  if (ExitHandlerFirst() && m_exitRegistered && !EventCenter::Destroyed()) {
    EventCenter::Instance()->UnRegister(EEventKey::DungeonExitFromUI, m_goToMainCity);
    m_exitRegistered = false;
  }
}

void YarvFightModeGameState::CloseFightPanels() {
  if (UIManager* ui = LiveInstance<UIManager>()) {
    ui->Close(std::string(kFightUI));
    ui->Close(std::string(kFightNotifyUI));
  }
}

void YarvFightModeGameState::CloseFightPanelsLater() {
  auto* invokes = LiveInstance<YarvGame::TimeInvokeManager>();
  if (!invokes) return;
  invokes->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(m_visit.Guard([] {
                            if (UIManager* ui = LiveInstance<UIManager>()) {
                              ui->Close(std::string(kFightUI));
                              ui->Close(std::string(kFightNotifyUI));
                            }
                          })),
                          kPanelCloseDelay);
}

// Destroys the whole scene object that carries the component, not just the component. Clearing the
// reference lets OnLeave call this again after ToAllEnd without effect.
void YarvFightModeGameState::DestroyFightData() {
  if (FightData* data = fightData.get()) engine::Engine::Current().Destroy(data->Object());
  fightData = nullptr;
}

std::optional<int32_t> YarvFightModeGameState::DungeonRoundLimit(int32_t dungeonId) {
  DataBase::dungeons* table = DataBase::dungeons::Instance();
  const DataBase::dungeons::Row row = table ? table->GetData(dungeonId) : nullptr;
  if (!row) return std::nullopt;
  return row->TimeLimitation;
}

int32_t YarvFightModeGameState::DungeonStarNum() {
  if (const auto& stars = FightModeStateSlots::Get().DungeonStarNum) return stars();
  // Static, so the empty slot is logged once per run of the program, not once per visit or per
  // mode.
  static bool logged = false;
  LogEmptySlotOnce(logged, "FightModeStateSlots.DungeonStarNum");
  return 0;
}

void YarvFightModeGameState::SaveFightStarRating() {
  if (const auto& save = DungeonStateSlots::Get().SaveFightStarRating) (void)save();
}

}  // namespace yarv

/*
 * Runs the hub between survival battles. Entering begins a visit, registers the event handlers,
 * opens a page and starts the map load. The map callback marks the scene ready and posts an event
 * that this state itself answers one frame later by having the loading window closed. Both delayed
 * callbacks are bound to m_visit, which ties them to the visit that started them. Leaving
 * unregisters the handlers, ends the visit and clears the windows.
 */
#include "survival/YarvSurvivalTrainReadyState.h"

#include <exception>
#include <optional>
#include <vector>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/LiveInstance.h"
#include "frame/Scheduler.h"
#include "session/LevelManager.h"
#include "session/SystemConfig.h"
#include "states/GameRunStateSlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/DungeonTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvSurvivalTrainReadyState);

namespace {

constexpr std::string_view kReadyStateTag = "YarvSurvivalTrainReadyState";
using SurvivalTraining::ClientSurvivalTrainingData;

// Evaluated during static initialisation, so that the hub can be created from its slot by state
// type alone.
[[maybe_unused]] const bool kReadyStateSlotFilled = [] {
  GameRunStateSlots::Get().For(EYarvGameStateType::YarvSurvivalTrainReadyState) = [] {
    return std::make_shared<YarvSurvivalTrainReadyState>();
  };
  return true;
}();

// The request is dropped when no window manager is live. The callback is empty because nothing
// here waits for the window.
void Open(std::string_view name, std::vector<Value> args = {}) {
  if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(std::string(name), [](UIBase*) {}, true, false, std::move(args));
}

void Close(std::string_view name) {
  if (UIManager* ui = LiveInstance<UIManager>()) ui->Close(std::string(name));
}

}  // namespace

YarvSurvivalTrainReadyState::YarvSurvivalTrainReadyState() : YarvBaseGameState(EYarvGameStateType::YarvSurvivalTrainReadyState) {}

YarvSurvivalTrainReadyState::~YarvSurvivalTrainReadyState() = default;

void YarvSurvivalTrainReadyState::SetChangeFuntion() { YarvBaseGameState::SetChangeFuntion(); }

void YarvSurvivalTrainReadyState::OnEnter(Machine* fsm) {
  YarvBaseGameState::OnEnter(fsm);
  // Has to precede ReadyResource, whose map callback is guarded by the visit begun here.
  m_visit.Begin();
  if (UIManager* ui = LiveInstance<UIManager>()) ui->ForceToClosebgEffect();
  EventCenter* bus = EventCenter::Instance();
  // The handlers are kept in members because OnLeave needs the same ones to unregister them.
  m_changeStep = EventCenter::EventHandler::Lambda([this](Values v) { ChangeStep(std::move(v)); });
  m_exitArena = EventCenter::EventHandler::Bind<&YarvSurvivalTrainReadyState::OnExitArenaMatchFight>(this);
  m_exit = EventCenter::EventHandler::Bind<&YarvSurvivalTrainReadyState::OnExitToMainCity>(this);
  m_resourceLoaded = EventCenter::EventHandler::Bind<&YarvSurvivalTrainReadyState::OnNoticeResourceLoaded>(this);
  bus->Register(EEventKey::FightEvent_ChangeStepEvent, m_changeStep);
  bus->Register(EEventKey::OnExitArenaMatchFight, m_exitArena);
  bus->Register(EEventKey::DungeonExitFromUI, m_exit);
  bus->Register(EEventKey::Fight_NoticeResourceLoaded, m_resourceLoaded);
  SetChangeFuntion();
  SetCurrentStep(FightStep::Enter);
  // The page is requested before the loading window, which ReadyResource asks for next.
  OpenPage();
  ReadyResource();
}

void YarvSurvivalTrainReadyState::OpenPage() {
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  // A missing cache counts as floor 0 and so leads to the ready page. With floor 3 the main page
  // opens if the manager is not disconnected; if it is, a start is requested and no page opens
  // here.
  const int32_t floor = cache ? cache->Floor : 0;
  auto* manager = LiveInstance<SurvivalTrainingManager>();
  if (floor < 1)
    Open("SurvivalTrainingReadyPageUI");
  else if (manager && manager->CurrentState() != SurvivalTrainingManager::Status::Disconnected)
    Open("SurvivalTrainingMainUI");
  else if (manager)
    manager->OnRequirSurvivalStart();
  else
    LogUtils::LogError(kReadyStateTag, "no survival manager: no start asked for");
  // Checked after the page choice because it also closes the main page that may just have been
  // requested. It applies on any floor.
  if (cache && cache->m_NeedToShowFinish) {
    Close("SurTrainingSearchEventUI");
    Close("SurvivalTrainingMainUI");
    Open("SurTrainingMapResultUI");
  }
}

void YarvSurvivalTrainReadyState::ReadyResource() {
  if (UIManager* ui = LiveInstance<UIManager>())
    ui->GetAsync("DownLoadingWaitUI", [](UIBase*) {}, true, false, LoadingArgs(kLoadingKind));
  auto* levels = LiveInstance<YarvGame::LevelManager>();
  // Without a loader the map callback never comes, so isSceneReady stays false for this visit.
  if (!levels) {
    LogUtils::LogError(kReadyStateTag, std::string("no scene loader for ") + std::string(kMapPath));
    return;
  }
  (void)levels->LoadMap(std::string(kMapPath), engine::LoadSceneMode::Single,
                        m_visit.Guard([this](const std::string& mapName) { OnMapLoaded(mapName); }));
}

// Music is optional: a missing table, a map without music or a text that is no integer just skips
// it, and an exception is logged. The scene is reported ready in each of these cases.
void YarvSurvivalTrainReadyState::OnMapLoaded(const std::string& mapName) {
  try {
    DataBase::maps* table = DataBase::maps::Instance();
    if (table && table->m_cachedDataTable)
      if (const std::optional<std::string> music = table->GetMapMusicByMapName(mapName))
        if (const std::optional<int32_t> id = GameSoundHelper::ReadInt(*music)) UIComponents::PlayMusic(*id, {});
  } catch (const std::exception& e) {
    LogUtils::LogError(kReadyStateTag, std::string("maps: ") + e.what());
  }
  // Set before the event goes out, so that a handler checking the flag finds it true.
  isSceneReady = true;
  EventCenter::Instance()->SendNotify(EEventKey::Fight_NoticeResourceLoaded);
}

void YarvSurvivalTrainReadyState::OnUpdate(Machine* fsm, float elapseSeconds, float realElapseSeconds) {
  YarvBaseGameState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  RealChangeStep();
}

// Closes two windows by name before asking for the change; whatever else is open is closed by
// OnLeave.
void YarvSurvivalTrainReadyState::OnExitToMainCity(Values /*values*/) {
  Close("SurvivalTrainingTeamUI");
  Close("SurvivalTrainingReadyPageUI");
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
}

void YarvSurvivalTrainReadyState::OnExitArenaMatchFight(Values /*values*/) {
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
}

void YarvSurvivalTrainReadyState::OnNoticeResourceLoaded(Values /*values*/) {
  Scheduler* scheduler = LiveInstance<Scheduler>();
  if (!scheduler) return;
  // The guard drops the notice if the hub is left within that frame, so it cannot close the
  // loading window that OnLeave opens for the next state.
  scheduler->WaitNextFrame(m_visit.Guard([] { EventCenter::Instance()->SendNotify(EEventKey::OnCloseLoadingUI); }));
}

void YarvSurvivalTrainReadyState::OnLeave(Machine* fsm, bool isShutdown) {
  YarvBaseGameState::OnLeave(fsm, isShutdown);
  isActorPrefabReady = false;
  isSceneReady = false;
  if (YarvGame::SystemConfig* config = LiveInstance<YarvGame::SystemConfig>()) config->ExitBattleScene();
  // A leave can run during shutdown, when the event centre may already be gone; there is then
  // nothing to unregister from.
  if (!EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::FightEvent_ChangeStepEvent, m_changeStep);
    bus->UnRegister(EEventKey::OnExitArenaMatchFight, m_exitArena);
    bus->UnRegister(EEventKey::DungeonExitFromUI, m_exit);
    bus->UnRegister(EEventKey::Fight_NoticeResourceLoaded, m_resourceLoaded);
  }
  // From here on a map load still under way no longer reaches OnMapLoaded.
  m_visit.End();
  // Must come before the loading window is requested below, or that window would be caught by
  // CloseAll as well.
  if (UIManager* ui = LiveInstance<UIManager>()) ui->CloseAll();
  SetCurrentStep(FightStep::Enter);
  if (UIManager* ui = LiveInstance<UIManager>())
    ui->GetAsync("DownLoadingWaitUI", [](UIBase*) {}, true, false, LoadingArgs(kLoadingKind));
}

void YarvSurvivalTrainReadyState::OnDestroy(Machine* fsm) {
  // Ends the visit here too, for a state that is destroyed without having been left.
  m_visit.End();
  YarvBaseGameState::OnDestroy(fsm);
}

}  // namespace yarv

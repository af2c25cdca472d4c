#include "startup/GameEntry.h"

#include <algorithm>

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "assets/DefaultSoundRegister.h"
#include "ui/FittingRoom.h"
#include "assets/GameInitSettingManager.h"
#include "assets/MemoryManager.h"
#include "assets/MovieManager.h"
#include "states/PreloadManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/UpdateManager.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/AssetBundle.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SpawnPool.h"
#include "engine/lua/LuaEnv.h"
#include "frame/FPSCounter.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/Scheduler.h"
#include "frame/ScreenAdapter.h"
#include "frame/TotalTimeManager.h"
#include "frame/XLuaManager.h"
#include "heroes/RedDotCheckManager.h"
#include "modes/ClientDungeonData.h"
#include "profile/GuideManager.h"
#include "heroes/ClientCardsData.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/LevelManager.h"
#include "session/ServerTimeManager.h"
#include "session/ServiceManager.h"
#include "session/TimeInvokeManager.h"
#include "social/BuildingManager.h"
#include "startup/YarvDebug.h"
#include "states/story/StorylineManager.h"
#include "states/YarvGameStates.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SoundTables.h"
#include "ui/Message.h"
#include "ui/ScreenClickEffectManager.h"
#include "ui/SensitiveWordsManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "panels/hub/AnnouncementManager.h"

namespace yarv {

using GameFramework::Fsm::FsmComponent;
using GameFramework::Fsm::FsmEnum;

YARV_REGISTER_TYPE(GameEntry);
YARV_REGISTER_TYPE(YarvUpdateState);
YARV_REGISTER_TYPE(YarvInitState);
YARV_REGISTER_TYPE(YarvLoadCfgState);
YARV_REGISTER_TYPE(YarvLoginState);

// ---- GameEntry ----

void GameEntry::InstantiateBuiltIn(std::string_view path) {
  auto tpl = engine::Resources::Load<engine::ObjectTemplate>(path);
  if (!tpl) {
    LogUtils::LogErrorFormat("Built-in template '{0}' is missing.", path);
    return;
  }
  engine::SceneObject* copy = engine::Instantiate(*tpl);
  if (!copy) return;
  std::string name = copy->Name();
  constexpr std::string_view kClone = "(Clone)";
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
  copy->SetName(name);
}

void GameEntry::OnStart() {
  Global::SetupAnalytics();

  engine::CrashAgent& crash = engine::Engine::Current().Dev().crashAgent;
  crash.debugMode = false;
  crash.Start(CrashReportAppId);
  crash.exceptionHandler = true;

  InstantiateBuiltIn("YarvTop");
  InstantiateBuiltIn("TempLoadingBG");

  Global::Startup();

  engine::Transform* boot = YarvBaseComponent::GetInstance() ? YarvBaseComponent::GetInstance()->CachedTransform()
                                                             : CachedTransform();
  FsmComponent* fsmComponent = FsmComponent::Create(boot);
  const std::shared_ptr<GameEntryState> states[] = {
      std::make_shared<YarvUpdateState>(), std::make_shared<YarvInitState>(), std::make_shared<YarvLoadCfgState>(),
      std::make_shared<YarvLoginState>(), std::make_shared<YarvGameRunState>()};
  fsmComponent->CreateFsm<GameEntry>(this, states);
  YarvFsm::SetMainFsm(fsmComponent->GetFsm<GameEntry>());
  if (const auto& fsm = YarvFsm::MainFsm())
    fsm->Start(FsmEnum(EYarvStateType::YarvUpdateState));
  else
    LogUtils::LogError("GameEntry: the main state machine could not be built.");
}

// ---- YarvUpdateState ----

void YarvUpdateState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  ScreenAdapter::SetDesignContentScale(false);
  if (!m_finishRegistered) {
    m_finishHandler = EventCenter::EventHandler::Bind<&YarvUpdateState::OnUpdateFinitsh>(this);
    EventCenter::Instance()->Register(EEventKey::UPDATE_MGR_FINISH, m_finishHandler);
    m_finishRegistered = true;
  }
  GameInitSettingManager::LoadSetting();
  UpdateManager::Instance()->OpenUpdateUI();
}

void YarvUpdateState::OnUpdate(GameEntryFsm* fsm, float elapseSeconds, float realElapseSeconds) {
  GameEntryState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  // 1. The memory check.
  if (!m_lowMemoryDevice) {
    if (m_showLowDeviceMsg) {
      DownloadStepAndFinishCheck(fsm);
      return;
    }
    m_showLowDeviceMsg = true;
    if (engine::Engine::Current().Dev().info.memoryMB > kLowMemoryMB) {
      m_lowMemoryDevice = true;
    } else {
      Global::LogEvent("lowMemoryDevice", "{}", false);
      UpdateManager::Instance()->ShowLowMemoryMsg([this] { m_lowMemoryDevice = true; });
      if (!m_lowMemoryDevice) {
        DownloadStepAndFinishCheck(fsm);
        return;
      }
    }
  }
  // 2. The start-up settings, once.
  if (!m_loadInitCfg && GameInitSettingManager::Init()) {
    m_loadInitCfg = true;
    const bool needUpdate = GameInitSettingManager::m_initSetting ? GameInitSettingManager::m_initSetting->m_needUpdate
                                                                   : true;
    if (!needUpdate) {
      ChangeState<YarvInitState>(fsm);
      return;
    }
    const std::string url =
        AssetBundleManager::GetFileUrl(AssetBundleManager::GetFilePath(std::string(LocalConfigManager::kFileName)));
    m_webRequest = engine::WebRequest::Get(url);
    m_webRequestOp = m_webRequest->Send();
  }
  // 3. The local configuration, once.
  if (m_lowMemoryDevice && m_loadInitCfg && !m_initLocalCfg && m_webRequest && m_webRequestOp &&
      m_webRequestOp->isDone()) {
    m_initLocalCfg = true;
    HandleLocalConfig(fsm);
  }
  // 4.
  DownloadStepAndFinishCheck(fsm);
}

void YarvUpdateState::HandleLocalConfig(GameEntryFsm* /*fsm*/) {
  if (!m_webRequest->error().empty()) {
    const std::string reason = "m_webRequest_Error:" + m_webRequest->error() + "_" + m_webRequest->url();
    LogUtils::LogError(reason);
    FailStartup(reason);
    return;
  }
  const std::string text = m_webRequest->text();
  const std::string source = m_webRequest->url();
  m_webRequest->Dispose();
  m_webRequest.reset();
  m_webRequestOp.reset();
  if (text.empty()) {
    LogUtils::LogError("PraseLocalCfg Failed!!!!!!!!!!");
    FailStartup("PraseLocalCfg Failed!!!!!!!!!!");
    return;
  }
  engine::JsonValue root;
  std::string error;
  if (!engine::ParseJson(text, root, error) || !root.is_object() || root.empty()) {
    const std::string reason = source + " holds no configuration " + error;
    LogUtils::LogError("LocalConfig", reason);
    FailStartup(reason);
    return;
  }
  if (!LocalConfigManager::ApplyText(text, source)) {
    FailStartup(source + " has unusable values");
    return;
  }
  UpdateManager::Instance()->CheckAppVersion([] {
    UpdateManager::Instance()->StartDownLoadRes(
        [] { EventCenter::Instance()->SendNotify(EEventKey::UPDATE_MGR_FINISH); }, 0);
  });
}

void YarvUpdateState::FailStartup(const std::string& reason) {
  // Without a usable local configuration nothing can move the start-up on: say so visibly
  // instead of leaving the player at an endless loading window.
  LogUtils::LogError("Start-up stopped: " + reason);
  UpdateManager::Instance()->ShowStartupFailedMsg(reason);
}

void YarvUpdateState::DownloadStepAndFinishCheck(GameEntryFsm* fsm) {
  UpdateManager::Instance()->DownLoadingRes();
  if (m_updateFinish) ChangeState<YarvInitState>(fsm);
}

void YarvUpdateState::OnDestroy(GameEntryFsm* fsm) {
  // The machine goes with its states: no handler may outlive this one.
  if (m_finishRegistered && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::UPDATE_MGR_FINISH, m_finishHandler);
  m_finishRegistered = false;
  if (m_webRequest) m_webRequest->Dispose();
  GameEntryState::OnDestroy(fsm);
}

void YarvUpdateState::OnUpdateFinitsh(Values /*values*/) {
  if (m_updateFinish) return;
  m_updateFinish = true;
  if (m_finishRegistered) {
    EventCenter::Instance()->UnRegister(EEventKey::UPDATE_MGR_FINISH, m_finishHandler);
    m_finishRegistered = false;
  }
}

// ---- YarvInitState ----

void YarvInitState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  YarvBaseComponent* boot = YarvBaseComponent::GetInstance();
  m_cachedTransform = boot ? boot->CachedTransform() : nullptr;
  YarvDebug::ConfigureConsole(boot && boot->EnableDebugConsole());
  YarvDebug::Create(m_cachedTransform);
  ScreenAdapter::SetDesignContentScale(false);
  UpdateManager::Instance()->ShowDownloadingRoot();
  engine::Engine::Current().App().sleepTimeout = engine::Application::kNeverSleep;
  AssetBundleManager::Create(m_cachedTransform);
  m_state = EInitState::StartInitAssetBundleMgr;
  BuildQueues(fsm);
}

void YarvInitState::Queue(int index, std::string label, std::function<void()> work) {
  std::deque<Action>* queues[] = {&m_initQueue0, &m_initQueue1, &m_initQueue2,
                                  &m_initQueue3, &m_initQueue4, &m_initQueue5};
  queues[index]->push_back([this, index, label = std::move(label), work = std::move(work)] {
    work();
    if (!label.empty()) LogInitQueueTime(label);
    if (s_progress) s_progress(index, label.empty() ? std::string_view("(no label)") : std::string_view(label));
  });
}

void YarvInitState::BuildQueues(GameEntryFsm* fsm) {
  for (auto* q : {&m_initQueue0, &m_initQueue1, &m_initQueue2, &m_initQueue3, &m_initQueue4, &m_initQueue5})
    q->clear();
  engine::Transform* t = m_cachedTransform;

  Queue(0, "XLuaManager", [t] { XLuaManager::Create(t); });
  Queue(0, "EventCenter", [] { EventCenter::Create(); });
  Queue(0, "AudioManager", [t] { YarvGame::AudioManager::Create(t); });
  Queue(0, "SourdResourcePath", [] { DataBase::soundResourcePath::Create(); });
  Queue(0, "LocalConfigManager", [] { LocalConfigManager::PraseLocalCfg(); });
  Queue(0, "UIComponents.PlayBGM", [] { UIComponents::PlayMusic(YarvLoginState::kLoginMusic, {}); });

  Queue(1, "", [] { Global::LogEvent("open", "{}", false); });
  Queue(1, "TimeInvokeManager", [t] { YarvGame::TimeInvokeManager::Create(t); });
  Queue(1, "PoolManager", [t] {
    engine::Engine& eng = engine::Engine::Current();
    if (!eng.FindObjectsOfType<engine::PoolManager>(true).empty()) return;
    engine::SceneObject* obj = eng.CreateObject("[PoolManager]");
    if (t) obj->GetTransform()->SetParent(t, false);
    obj->AddComponent<engine::PoolManager>();
  });
  Queue(1, "ResourceLoadManager", [] { YarvGame::ResourceLoadManager::Create(); });
  Queue(1, "SpriteManager", [] { SpriteManager::Create(); });
  Queue(1, "LevelManager", [t] { YarvGame::LevelManager::Create(t); });
  Queue(1, "DefaultSoundRegister", [t] { GameAudio::DefaultSoundRegister::Create(t); });
  Queue(1, "UIManager", [] { UIManager::Create(); });

  Queue(2, "Message", [t] { Message::Create(t); });

  Queue(3, "AnnouncementManager", [] {
    AnnouncementManager::Instance()->GetAnnouncementData(LocalConfigManager::LocalCfgData().GameID, -1);
  });

  Queue(4, "TotalTimeManager", [] { TotalTimeManager::Create(); });
  Queue(4, "MovieManager", [t] { YarvGame::MovieManager::Create(t); });
  Queue(4, "ServerTimeManager", [] { ServerTimeManager::Create(); });
  Queue(4, "SensitiveWordsManager", [t] { SensitiveWordsManager::Create(t); });
  Queue(4, "Scheduler", [t] { Scheduler::Create(t); });
  Queue(4, "ServiceManager", [] { YarvGame::ServiceManager::Create(); });
  Queue(4, "GuideManager", [t] { GuideManager::Create(t); });
  Queue(4, "ScreenClickEffectManager", [t] { ScreenClickEffectManager::Create(t); });
  Queue(4, "BuildingManager", [t] { BuildingManager::Create(t); });
  Queue(4, "FPSCounter", [t] { FPSCounter::Create(t); });
  Queue(4, "MemoryManager", [t] { MemoryManager::Create(t); });
  Queue(4, "Resources", [] {
    engine::AssetBundle::UnloadUnusedAssets();
    if (XLuaManager::Inited())
      if (XLuaManager::LuaEnv* env = XLuaManager::Instance()->Env()) env->FullGc();
  });
  Queue(4, "XLuaManager", [] { XLuaManager::Instance()->InitLogic(); });
  Queue(4, "cards", [] { DataBase::cards::Create(); });
  Queue(4, "states", [] { DataBase::states::Create(); });
  Queue(4, "PreloadManager", [t] { PreloadManager::Create(t); });
  Queue(4, "UIComponents.PreloadGray", [] { UIComponents::PreloadGray(); });
  Queue(4, "GameUpdate", [] { GameUpdate::Create(); });

  m_initQueue5.push_back([this, fsm] {
    if (s_progress) s_progress(5, "the change to YarvLoadCfgState");
    ChangeState<YarvLoadCfgState>(fsm);
  });
}

std::deque<YarvInitState::Action>* YarvInitState::CurrentQueue() {
  switch (m_state) {
    case EInitState::StartInitAssetBundleMgr: return &m_initQueue0;
    case EInitState::StartInitLocalConfigManager: return &m_initQueue1;
    case EInitState::StartInitUIManager: return &m_initQueue2;
    case EInitState::StartInitMessage: return &m_initQueue3;
    case EInitState::StartInitAnnouncementManager: return &m_initQueue4;
    case EInitState::AllEnd: return &m_initQueue5;
    default: return nullptr;
  }
}

bool YarvInitState::GateOpen() const {
  switch (m_state) {
    case EInitState::StartInitAssetBundleMgr:
      return AssetBundleManager::Inited() && AssetBundleManager::GetInstance()->IsInitialized();
    case EInitState::StartInitLocalConfigManager: return LocalConfigManager::Init();
    case EInitState::StartInitUIManager: return UIManager::Inited() && UIManager::Instance()->inited;
    case EInitState::StartInitMessage: return Message::Inited() && Message::Instance()->inited;
    case EInitState::StartInitAnnouncementManager:
      return AnnouncementManager::Inited() && AnnouncementManager::Instance()->DataGet;
    case EInitState::AllEnd: return true;
    default: return false;
  }
}

void YarvInitState::OnUpdate(GameEntryFsm* fsm, float elapseSeconds, float realElapseSeconds) {
  GameEntryState::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  if (m_startupFailed) return;
  if (m_state == EInitState::StartInitMessage && Message::Inited() && !Message::Instance()->startupFailure.empty()) {
    // The service logged which panel is missing; without it no later queue can run.
    m_startupFailed = true;
    UpdateManager::Instance()->ShowStartupFailedMsg("the message panel " + Message::Instance()->startupFailure +
                                                    " cannot be loaded");
    return;
  }
  std::deque<Action>* queue = CurrentQueue();
  if (!queue || !GateOpen()) return;
  if (!queue->empty()) {
    // Taken out before it runs: an action that throws is not run again.
    Action action = std::move(queue->front());
    queue->pop_front();
    action();
    return;
  }
  const int finished = static_cast<int32_t>(m_state) - 1;
  m_state = static_cast<EInitState>(static_cast<int32_t>(m_state) + 1);
  if (s_progress) s_progress(finished, "");
}

void YarvInitState::LogInitQueueTime(std::string_view name) {
  if (!m_initQueueLogTime) return;
  LogUtils::LogErrorFormat("Loading {0} ...{1}", name,
                           static_cast<float>(engine::Engine::Current().Time().unscaledTime));
}

void YarvInitState::OnLeave(GameEntryFsm* fsm, bool isShutdown) {
  UpdateManager::Instance()->CloseDownloadingRoot();
  GameEntryState::OnLeave(fsm, isShutdown);
}

// ---- YarvLoadCfgState ----

void YarvLoadCfgState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  ChangeState<YarvLoginState>(fsm);
}

// ---- YarvLoginState ----

void YarvLoginState::OnInit(GameEntryFsm* fsm) {
  GameEntryState::OnInit(fsm);
  m_fsm = fsm;
  m_handler = EventCenter::EventHandler::Bind<&YarvLoginState::MainStateChangeState>(this);
  EventCenter::Instance()->Register(EEventKey::FsmChangeMainState, m_handler);
}

void YarvLoginState::MainStateChangeState(Values userData) {
  if (userData.empty()) {
    LogUtils::LogError("Error userData");
    return;
  }
  const FsmEnum id = FsmEnum::FromValue(userData[0]);
  if (!m_fsm || !m_fsm->IsRunning()) return;
  const GameEntryState* current = m_fsm->CurrentState();
  if (current && id && current->EnumType() == id) return;
  ChangeState(m_fsm, id);
}

void YarvLoginState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  UIManager::Instance()->GetAsync(
      std::string(kLoginPanel), [](UIBase*) { EventCenter::Instance()->SendNotify(EEventKey::OnCloseLoadingUI); },
      true, false, {});
  UIComponents::PlayMusic(kLoginMusic, {});
  RedDotCheckManager::Instance()->ClearAll();
  ClientDungeonData::Instance()->ClearDataOnLogout();
  ClientPlayerData::Instance()->ClearDataOnLogout();
  ClientCardsData::Instance()->ClearDataOnLogout();
}

void YarvLoginState::OnLeave(GameEntryFsm* fsm, bool isShutdown) {
  if (!StorylineManager::Inited()) StorylineManager::Create();
  YarvGame::FittingRoom::Instance();
  GameEntryState::OnLeave(fsm, isShutdown);
}

void YarvLoginState::OnDestroy(GameEntryFsm* fsm) {
  if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::FsmChangeMainState, m_handler);
  if (UIManager::Inited()) UIManager::Instance()->CloseAll();
  m_fsm = nullptr;
  GameEntryState::OnDestroy(fsm);
}

}  // namespace yarv

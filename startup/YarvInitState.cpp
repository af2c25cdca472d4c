// The init state: its six queues behind their gates.
#include "startup/GameEntry.h"

#include <deque>
#include <functional>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "assets/DefaultSoundRegister.h"
#include "assets/MemoryManager.h"
#include "assets/MovieManager.h"
#include "states/PreloadManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/UpdateManager.h"
#include "core/LogUtils.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/SpawnPool.h"
#include "engine/lua/LuaEnv.h"
#include "frame/FPSCounter.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/Scheduler.h"
#include "frame/ScreenAdapter.h"
#include "frame/TotalTimeManager.h"
#include "frame/XLuaManager.h"
#include "profile/GuideManager.h"
#include "session/GameUpdate.h"
#include "session/LevelManager.h"
#include "session/ServerTimeManager.h"
#include "session/ServiceManager.h"
#include "session/TimeInvokeManager.h"
#include "social/homeland/scene/BuildingManager.h"
#include "startup/YarvDebug.h"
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

// ---- YarvInitState ----

void YarvInitState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  YarvBaseComponent* boot = YarvBaseComponent::GetInstance();
  // Without a boot component the parent is null, and the managers below are created with that null
  // parent.
  m_cachedTransform = boot ? boot->CachedTransform() : nullptr;
  // Has to come before Create, because the flags are read when the component initialises. Without
  // a boot component the setting counts as off, and the debug-build flag keeps its compiled value.
  YarvDebug::ConfigureConsole(boot && boot->EnableDebugConsole());
  YarvDebug::Create(m_cachedTransform);
  ScreenAdapter::SetDesignContentScale(false);
  UpdateManager::Instance()->ShowDownloadingRoot();
  // OnLeave does not put this back, so the setting outlasts this state.
  engine::Engine::Current().App().sleepTimeout = engine::Application::kNeverSleep;
  AssetBundleManager::Create(m_cachedTransform);
  // Entering starts from the first stage with freshly built queues. That stage waits for the
  // bundle manager created just above.
  m_state = EInitState::StartInitAssetBundleMgr;
  BuildQueues(fsm);
}

// Wraps a piece of work so that the time log and the progress report follow it; if the work
// throws, neither is made. The index must be 0 to 5, as it is used unchecked.
void YarvInitState::Queue(int index, std::string label, std::function<void()> work) {
  std::deque<Action>* queues[] = {&m_initQueue0, &m_initQueue1, &m_initQueue2,
                                  &m_initQueue3, &m_initQueue4, &m_initQueue5};
  queues[index]->push_back([this, index, label = std::move(label), work = std::move(work)] {
    work();
    if (!label.empty()) LogInitQueueTime(label);
    // An action never reports an empty name, since OnUpdate uses an empty name to say that a whole
    // queue has finished. The view points into the action's own label, so a callback that wants to
    // keep the name has to copy it.
    if (s_progress) s_progress(index, label.empty() ? std::string_view("(no label)") : std::string_view(label));
  });
}

// The order of the calls is the order of execution, one action per update. A later queue may rely
// on all earlier ones, because its stage begins only after they have drained.
void YarvInitState::BuildQueues(GameEntryFsm* fsm) {
  for (auto* q : {&m_initQueue0, &m_initQueue1, &m_initQueue2, &m_initQueue3, &m_initQueue4, &m_initQueue5})
    q->clear();
  // The actions copy this raw pointer, so the boot transform has to stay alive until the queues
  // have run.
  engine::Transform* t = m_cachedTransform;

  // Only creates the Lua manager; its InitLogic waits for queue 4, when the UI, message and
  // announcement gates have opened.
  Queue(0, "XLuaManager", [t] { XLuaManager::Create(t); });
  Queue(0, "EventCenter", [] { EventCenter::Create(); });
  Queue(0, "AudioManager", [t] { YarvGame::AudioManager::Create(t); });
  Queue(0, "SourdResourcePath", [] { DataBase::soundResourcePath::Create(); });
  Queue(0, "LocalConfigManager", [] { LocalConfigManager::PraseLocalCfg(); });
  Queue(0, "UIComponents.PlayBGM", [] { UIComponents::PlayMusic(YarvLoginState::kLoginMusic, {}); });

  // Without a label this step writes no time line and reaches the progress callback as "(no
  // label)".
  Queue(1, "", [] { Global::LogEvent("open", "{}", false); });
  Queue(1, "TimeInvokeManager", [t] { YarvGame::TimeInvokeManager::Create(t); });
  Queue(1, "PoolManager", [t] {
    engine::Engine& eng = engine::Engine::Current();
    // A pool manager that already exists is kept, so entering this state again adds no second one.
    if (!eng.FindObjectsOfType<engine::PoolManager>(true).empty()) return;
    engine::SceneObject* obj = eng.CreateObject("[PoolManager]");
    if (t) obj->GetTransform()->SetParent(t, false);
    obj->AddComponent<engine::PoolManager>();
  });
  Queue(1, "ResourceLoadManager", [] { YarvGame::ResourceLoadManager::Create(); });
  Queue(1, "SpriteManager", [] { SpriteManager::Create(); });
  Queue(1, "LevelManager", [t] { YarvGame::LevelManager::Create(t); });
  Queue(1, "DefaultSoundRegister", [t] { GameAudio::DefaultSoundRegister::Create(t); });
  // Has to stay in queue 1 or earlier: the gate of queue 2 waits for the UI manager's inited flag
  // and would never open if the manager were created behind it. Message in queue 2 and the
  // announcement request in queue 3 open the next gates in the same way.
  Queue(1, "UIManager", [] { UIManager::Create(); });

  Queue(2, "Message", [t] { Message::Create(t); });

  Queue(3, "AnnouncementManager", [] {
    // Reads GameID from the local configuration that queue 0 parsed.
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
  // Unused assets and Lua garbage go before InitLogic and the table loads that follow in this
  // queue.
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

  // Pushed directly instead of through Queue, so that the progress report goes out before the
  // state change and not after it.
  m_initQueue5.push_back([this, fsm] {
    if (s_progress) s_progress(5, "the change to YarvLoadCfgState");
    ChangeState<YarvLoadCfgState>(fsm);
  });
}

// Returns the first reason that applies, or an empty string to go on. A manager that has not been
// created yet counts as waiting, not as failed, hence the Inited tests.
std::string YarvInitState::StartupStopReason() const {
  if (AssetBundleManager::Inited()) {
    // Damaged files are tested before InitFailed, so when both hold the message names the file.
    const AssetBundleManager* bundles = AssetBundleManager::Instance();
    // A damaged download was deleted with its record: the next start fetches it again.
    if (!bundles->DamagedFiles().empty())
      return "the downloaded " + bundles->DamagedFiles().front() + " cannot be read";
    if (bundles->InitFailed()) return "the asset bundle manifest cannot be read";
  }
  if (UIManager::Inited() && UIManager::Instance()->startupFailure != UIManager::StartupFailure::None)
    return "the window manager cannot start: " +
           std::string(UIManager::StartupFailureName(UIManager::Instance()->startupFailure));
  // The service logged which panel is missing; without it no later queue can run.
  if (Message::Inited() && !Message::Instance()->startupFailure.empty())
    return "the message panel " + Message::Instance()->startupFailure + " cannot be loaded";
  return {};
}

// Pairs each stage with the queue it drains. Any other state gives null, and OnUpdate then does
// nothing.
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

// Polled on each update that has a queue, before the queue is touched, so a gate must stay open
// while its queue drains.
bool YarvInitState::GateOpen() const {
  switch (m_state) {
    case EInitState::StartInitAssetBundleMgr:
      return AssetBundleManager::Inited() && AssetBundleManager::GetInstance()->IsInitialized();
    // Init is called again on every update of this stage. With the eight actions of queue 1 and
    // the update that moves on, that makes at least nine calls, so it has to bear repetition.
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
  // A start-up that cannot go on says so at once instead of waiting for a gate that never opens.
  if (const std::string reason = StartupStopReason(); !reason.empty()) {
    // Set before reporting, so that later updates return early and the message is logged and shown
    // once.
    m_startupFailed = true;
    LogUtils::LogError("Start-up stopped: " + reason);
    UpdateManager::Instance()->ShowStartupFailedMsg(reason);
    return;
  }
  std::deque<Action>* queue = CurrentQueue();
  if (!queue || !GateOpen()) return;
  // One action per update leaves room for a frame between steps. The six actions of queue 0
  // therefore take six updates with the gate open, and a seventh finds the queue empty and moves
  // to the next stage.
  if (!queue->empty()) {
    // Taken out before it runs: an action that throws is not run again.
    Action action = std::move(queue->front());
    queue->pop_front();
    action();
    return;
  }
  const int finished = static_cast<int32_t>(m_state) - 1;
  // Adding one relies on the EInitState values being consecutive and in queue order; a value
  // inserted between them shifts the stages.
  m_state = static_cast<EInitState>(static_cast<int32_t>(m_state) + 1);
  if (s_progress) s_progress(finished, "");
}

void YarvInitState::LogInitQueueTime(std::string_view name) {
  if (!m_initQueueLogTime) return;
  // Goes through the error log although nothing failed. The number is the clock reading when the
  // step ended, not its duration, which has to be taken from the difference to the line before and
  // includes the wait between frames.
  LogUtils::LogErrorFormat("Loading {0} ...{1}", name,
                           static_cast<float>(engine::Engine::Current().Time().unscaledTime));
}

void YarvInitState::OnLeave(GameEntryFsm* fsm, bool isShutdown) {
  // Closes what OnEnter showed, on a shutdown as well as on a normal state change.
  UpdateManager::Instance()->CloseDownloadingRoot();
  GameEntryState::OnLeave(fsm, isShutdown);
}

}  // namespace yarv

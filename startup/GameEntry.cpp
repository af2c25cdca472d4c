/*
 * Boots the game and takes it to the login screen through one state machine. GameEntry::OnStart
 * brings up the services, creates five states and starts in YarvUpdateState, which works step by
 * step through memory check, settings, local configuration and download. That state hands over to
 * YarvInitState, and YarvLoadCfgState passes straight on to YarvLoginState. The events
 * UPDATE_MGR_FINISH and FsmChangeMainState link the parts: the first ends the update state, the
 * second asks for any later change of main state.
 */
#include "startup/GameEntry.h"

#include <algorithm>

#include "assets/AssetBundleManager.h"
#include "ui/FittingRoom.h"
#include "assets/GameInitSettingManager.h"
#include "assets/UpdateManager.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/ScreenAdapter.h"
#include "heroes/RedDotCheckManager.h"
#include "modes/ClientDungeonData.h"
#include "heroes/ClientCardsData.h"
#include "session/ClientPlayerData.h"
#include "states/story/StorylineManager.h"
#include "states/YarvGameStates.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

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
  // A missing template is logged and skipped; start-up goes on without it.
  if (!tpl) {
    LogUtils::LogErrorFormat("Built-in template '{0}' is missing.", path);
    return;
  }
  engine::SceneObject* copy = engine::Instantiate(*tpl);
  if (!copy) return;
  std::string name = copy->Name();
  constexpr std::string_view kClone = "(Clone)";
  // Leaves the plain template name: "YarvTop(Clone)" becomes "YarvTop". Each pass shortens the
  // name, so the loop ends.
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
  copy->SetName(name);
}

void GameEntry::OnStart() {
  Global::SetupAnalytics();

  // Started ahead of the templates and Global::Startup, so the agent is already running while they
  // do their work.
  engine::CrashAgent& crash = engine::Engine::Current().Dev().crashAgent;
  crash.debugMode = false;
  crash.Start(CrashReportAppId);
  crash.exceptionHandler = true;

  InstantiateBuiltIn("YarvTop");
  InstantiateBuiltIn("TempLoadingBG");

  Global::Startup();
  // A fight may end before the login state is left, where the storyline manager starts.
  StorylineManager::FillFightSlot();

  engine::Transform* boot = YarvBaseComponent::GetInstance() ? YarvBaseComponent::GetInstance()->CachedTransform()
                                                             : CachedTransform();
  FsmComponent* fsmComponent = FsmComponent::Create(boot);
  const std::shared_ptr<GameEntryState> states[] = {
      std::make_shared<YarvUpdateState>(), std::make_shared<YarvInitState>(), std::make_shared<YarvLoadCfgState>(),
      std::make_shared<YarvLoginState>(), std::make_shared<YarvGameRunState>()};
  fsmComponent->CreateFsm<GameEntry>(this, states);
  // Published before Start, so code run by the first state's OnEnter can already reach the
  // machine.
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
    // Registered before the update window opens, so a finish sent from then on is not missed. The
    // flag keeps a second entry from registering again and tells the other methods whether a
    // handler is left to remove.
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
    // m_lowMemoryDevice set to true means this step is passed, not that memory is low. While the
    // player has yet to answer the message, each frame only steps the downloader.
    if (m_showLowDeviceMsg) {
      DownloadStepAndFinishCheck(fsm);
      return;
    }
    m_showLowDeviceMsg = true;
    // A device with exactly kLowMemoryMB counts as low.
    if (engine::Engine::Current().Dev().info.memoryMB > kLowMemoryMB) {
      m_lowMemoryDevice = true;
    } else {
      Global::LogEvent("lowMemoryDevice", "{}", false);
      UpdateManager::Instance()->ShowLowMemoryMsg([this] { m_lowMemoryDevice = true; });
      // If the callback already ran inside the call above, the same frame goes on to the settings.
      if (!m_lowMemoryDevice) {
        DownloadStepAndFinishCheck(fsm);
        return;
      }
    }
  }
  // 2. The start-up settings, once.
  if (!m_loadInitCfg && GameInitSettingManager::Init()) {
    // Init() is asked again each frame until it answers true; this flag then ends the asking.
    m_loadInitCfg = true;
    // Without loaded settings an update is assumed to be needed.
    const bool needUpdate = GameInitSettingManager::m_initSetting ? GameInitSettingManager::m_initSetting->m_needUpdate
                                                                   : true;
    // Leaving here creates no web request, so the local configuration step is not reached.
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
    // Set before handling, so a failure is reported once and not on every later frame.
    m_initLocalCfg = true;
    HandleLocalConfig(fsm);
  }
  // 4.
  DownloadStepAndFinishCheck(fsm);
}

// Ends in one of two ways: FailStartup, for a request error, empty text, unusable JSON or refused
// values, or the chain of version check and download.
void YarvUpdateState::HandleLocalConfig(GameEntryFsm* /*fsm*/) {
  if (!m_webRequest->error().empty()) {
    const std::string reason = "m_webRequest_Error:" + m_webRequest->error() + "_" + m_webRequest->url();
    LogUtils::LogError(reason);
    FailStartup(reason);
    return;
  }
  // Copied out first, because the request is disposed and released before the text and address are
  // used.
  const std::string text = m_webRequest->text();
  const std::string source = m_webRequest->url();
  m_webRequest->Dispose();
  m_webRequest.reset();
  m_webRequestOp.reset();
  if (text.empty()) {
    LogUtils::LogError("PraseLocalCfg Failed!!!!!!!!!!");
    LocalConfigManager::ApplyPackagedTrust(source);
    FailStartup("PraseLocalCfg Failed!!!!!!!!!!");
    return;
  }
  engine::JsonValue root;
  std::string error;
  // Valid JSON is not enough: a list such as [1], a bare number and an empty object {} are all
  // refused.
  if (!engine::ParseJson(text, root, error) || !root.is_object() || root.empty()) {
    const std::string reason = source + " holds no configuration " + error;
    LogUtils::LogError("LocalConfig", reason);
    LocalConfigManager::ApplyPackagedTrust(source);
    FailStartup(reason);
    return;
  }
  if (!LocalConfigManager::ApplyText(text, source)) {
    FailStartup(source + " has unusable values");
    return;
  }
  // The download starts only from the version check's callback, and its own callback sends the
  // event that OnUpdateFinitsh waits for. Neither lambda captures this state, so they do not
  // depend on its lifetime.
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
  // Stepped before the flag is read, so a finish handled during this call leaves the state in the
  // same frame.
  UpdateManager::Instance()->DownLoadingRes();
  if (m_updateFinish) ChangeState<YarvInitState>(fsm);
}

void YarvUpdateState::OnDestroy(GameEntryFsm* fsm) {
  // The machine goes with its states: no handler may outlive this one.
  if (m_finishRegistered && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::UPDATE_MGR_FINISH, m_finishHandler);
  m_finishRegistered = false;
  // Still held here if the request was unfinished or ended in an error; after a normal read it has
  // already been released.
  if (m_webRequest) m_webRequest->Dispose();
  GameEntryState::OnDestroy(fsm);
}

// Only sets a flag: the change of state needs the machine and is made by
// DownloadStepAndFinishCheck. The first finish counts, and the handler then removes itself.
void YarvUpdateState::OnUpdateFinitsh(Values /*values*/) {
  if (m_updateFinish) return;
  m_updateFinish = true;
  if (m_finishRegistered) {
    EventCenter::Instance()->UnRegister(EEventKey::UPDATE_MGR_FINISH, m_finishHandler);
    m_finishRegistered = false;
  }
}

// ---- YarvLoadCfgState ----

void YarvLoadCfgState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  // This state does no work of its own beyond the base class's entry.
  ChangeState<YarvLoginState>(fsm);
}

// ---- YarvLoginState ----

void YarvLoginState::OnInit(GameEntryFsm* fsm) {
  GameEntryState::OnInit(fsm);
  m_fsm = fsm;
  m_handler = EventCenter::EventHandler::Bind<&YarvLoginState::MainStateChangeState>(this);
  // Registered from OnInit to OnDestroy, not from enter to leave, so requests are served while
  // other states are current too.
  EventCenter::Instance()->Register(EEventKey::FsmChangeMainState, m_handler);
}

void YarvLoginState::MainStateChangeState(Values userData) {
  if (userData.empty()) {
    LogUtils::LogError("Error userData");
    return;
  }
  const FsmEnum id = FsmEnum::FromValue(userData[0]);
  // Drops requests that arrive before the machine runs or after OnDestroy has cleared m_fsm.
  if (!m_fsm || !m_fsm->IsRunning()) return;
  const GameEntryState* current = m_fsm->CurrentState();
  // Asking for the current state does nothing; otherwise a repeated login request would leave and
  // re-enter it.
  if (current && id && current->EnumType() == id) return;
  ChangeState(m_fsm, id);
}

void YarvLoginState::OnEnter(GameEntryFsm* fsm) {
  GameEntryState::OnEnter(fsm);
  // The event that closes the loading window is sent from the panel's callback, so the window is
  // not told to close before the request answers.
  UIManager::Instance()->GetAsync(
      std::string(kLoginPanel), [](UIBase*) { EventCenter::Instance()->SendNotify(EEventKey::OnCloseLoadingUI); },
      true, false, {});
  UIComponents::PlayMusic(kLoginMusic, {});
  // Runs on every entry, so data kept from an earlier session is cleared before the next login.
  RedDotCheckManager::Instance()->ClearAll();
  ClientDungeonData::Instance()->ClearDataOnLogout();
  ClientPlayerData::Instance()->ClearDataOnLogout();
  ClientCardsData::Instance()->ClearDataOnLogout();
}

void YarvLoginState::OnLeave(GameEntryFsm* fsm, bool isShutdown) {
  // Login can be left many times; the check keeps the manager from being created again.
  if (!StorylineManager::Inited()) StorylineManager::Create();
  YarvGame::FittingRoom::Instance();
  GameEntryState::OnLeave(fsm, isShutdown);
}

void YarvLoginState::OnDestroy(GameEntryFsm* fsm) {
  // At shutdown the event centre or the UI manager may already be gone, so each is tested before
  // use.
  if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::FsmChangeMainState, m_handler);
  if (UIManager::Inited()) UIManager::Instance()->CloseAll();
  m_fsm = nullptr;
  GameEntryState::OnDestroy(fsm);
}

}  // namespace yarv

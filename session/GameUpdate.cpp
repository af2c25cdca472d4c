/*
 * Runs the session around one network client: each frame the client dispatches first, then the
 * link is judged and the code waits, tries again, sends a relogin or shows the quit notice. Logout
 * requests from message boxes, the connector result and KvModule go out as the OnLogout event, and
 * onLogout turns that into a stopped network and the login state. Handlers run inside the client's
 * update, so code after it must test m_client again. Subscriptions made in Initialize and
 * StartNetwork are undone in Shutdown and StopNetwork with the same bound delegates.
 */
#include "session/GameUpdate.h"

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/Device.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "frame/ReconnectMgr.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "session/ClientDataManager.h"
#include "session/ServerTimeManager.h"
#include "session/SessionSlots.h"
#include "session/SystemConfig.h"

namespace yarv {

YARV_REGISTER_TYPE(GameUpdate);

namespace {

constexpr int32_t kLayerPopup = 3;      // UILayer.Popup
constexpr int32_t kLayerReconnect = 7;  // UILayer.Reconnect
constexpr int32_t kBoxOneButton = 0;    // eMessageBoxType.MB_OkWithoutSel
constexpr int32_t kBoxTwoButtons = 1;   // eMessageBoxType.MB_BothWithoutSel

using LoginDelegate = engine::Delegate<bool, bool, bool>;
using ConnectorDelegate = engine::Delegate<int32_t, std::string, std::string>;

void QuitApplication() { engine::Engine::Current().App().Quit(); }

}  // namespace

void GameUpdate::Initialize() {
  YARV_HOTFIX_VOID("GameUpdate.Initialize", this);
  m_enableUpdate = true;
  auto& slots = SessionSlots::Get();
  SessionSlots::Run(slots.CreateActorManager, "ActorManager.Instance");
  YarvBaseComponent* boot = YarvBaseComponent::GetInstance();
  CommonEffectManager::Create(boot ? boot->CachedTransform() : nullptr);
  YarvGame::SystemConfig::Instance();
  // Both callbacks capture this, so Shutdown has to replace them with null before the object goes
  // away.
  SessionSlots::Run(slots.SetPauseCallbacks, "GorunTools.onPauseGame", std::function<void()>([this] { onPauseGame(); }),
                    std::function<void()>([this] { onContinueGame(); }));
  EventCenter* events = EventCenter::Instance();
  events->Register(EEventKey::CSE_ON_LOGIN_SUCCESS, EventCenter::EventHandler::Bind<&GameUpdate::onLoginSuccess>(this));
  events->Register(EEventKey::OnLogout, EventCenter::EventHandler::Bind<&GameUpdate::onLogout>(this));
  m_kvModule = KvModule::Instance;
  if (m_kvModule) m_kvModule->OnLogout.Add(engine::Delegate<const PLogout&>::Bind<&GameUpdate::onLogoutFromKvModule>(this));
}

void GameUpdate::Shutdown() {
  YARV_HOTFIX_VOID("GameUpdate.Shutdown", this);
  // The stored pointer is compared with the current instance before it is followed: once the
  // module has been replaced or cleared, it may point to a dead object.
  if (m_kvModule && KvModule::Instance == m_kvModule)
    m_kvModule->OnLogout.Remove(engine::Delegate<const PLogout&>::Bind<&GameUpdate::onLogoutFromKvModule>(this));
  m_kvModule = nullptr;
  auto& slots = SessionSlots::Get();
  if (slots.SetPauseCallbacks) slots.SetPauseCallbacks(nullptr, nullptr);
  if (!EventCenter::Destroyed()) {
    EventCenter* events = EventCenter::Instance();
    events->UnRegister(EEventKey::CSE_ON_LOGIN_SUCCESS, EventCenter::EventHandler::Bind<&GameUpdate::onLoginSuccess>(this));
    events->UnRegister(EEventKey::OnLogout, EventCenter::EventHandler::Bind<&GameUpdate::onLogout>(this));
  }
  StopNetwork();
  m_stopped.reset();
}

bool GameUpdate::EnableUpdate() const {
  YARV_HOTFIX("GameUpdate.EnableUpdate", this);
  return m_enableUpdate;
}

Client* GameUpdate::GetClient() {
  YARV_HOTFIX("GameUpdate.GetClient", this);
  return m_client.get();
}

bool GameUpdate::InLoginState() {
  YARV_HOTFIX("GameUpdate.InLoginState");
  const auto& fsm = YarvFsm::MainFsm();
  // Without a machine or a current state the answer is false, so callers act as they do outside
  // login, for instance by allowing the quit notice.
  if (!fsm || !fsm->CurrentState()) return false;
  return fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvStateType::YarvLoginState);
}

void GameUpdate::StartNetwork(const std::string& ip, int32_t po) {
  YARV_HOTFIX_VOID("GameUpdate.StartNetwork", this, ip, po);
  if (m_client) StopNetwork();
  m_client = std::make_unique<Client>(ip, po);
  // A failed start is only logged: the client stays in place, and ModuleUpdate can retry once it
  // reports being offline.
  if (!m_client->start()) LogUtils::LogError("GameUpdate", "StartNetwork: the first connection attempt failed");
  ServerTimeManager::Instance()->StartNetwork();
  ClientDataManager::Instance()->StartNetwork();
  SessionSlots::Run(SessionSlots::Get().ChatStartNetwork, "ChatManager.StartNetwork");
  m_client->OnLoginToConnector.Add(ConnectorDelegate::Bind<&GameUpdate::onLoginToConnector>(this));
  m_client->OnLogin.Add(LoginDelegate::Bind<&GameUpdate::onLogin>(this));
  Global::IsReconnecting = false;
}

// Works with no client too: the battle data and the offline timer are cleared either way, then the
// null test ends the call. With a client, the handlers are removed before close(), so nothing it
// raises on those two events reaches this object.
void GameUpdate::StopNetwork() {
  YARV_HOTFIX_VOID("GameUpdate.StopNetwork", this);
  auto& slots = SessionSlots::Get();
  SessionSlots::Run(slots.BattleClearData, "BattleManager.ClearData");
  SessionSlots::Run(slots.ParkourClearData, "AIParkourBattleManager.ClearData");
  SessionSlots::Run(slots.SurvivalStopNetwork, "SurvivalTrainingManager.StopNetwork");
  mReconnectingTime = 0;
  if (!m_client) return;
  if (ServerTimeManager::Inited()) ServerTimeManager::Instance()->StopNetwork();
  ClientDataManager::Instance()->StopNetwork();
  SessionSlots::Run(slots.ChatStopNetwork, "ChatManager.StopNetwork");
  m_client->OnLogin.Remove(LoginDelegate::Bind<&GameUpdate::onLogin>(this));
  m_client->OnLoginToConnector.Remove(ConnectorDelegate::Bind<&GameUpdate::onLoginToConnector>(this));
  Global::IsReconnecting = false;
  m_client->close();
  // During a pump the client's own update() is still on the call stack, and destroying it here
  // would return into a freed object.
  if (m_pumping) {
    m_stopped = std::move(m_client);
  } else {
    m_client.reset();
  }
}

void GameUpdate::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("GameUpdate.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  if (m_client) {
    m_pumping = true;
    // If an exception from a handler skipped the lines below, m_pumping would stay true and later
    // stops would park the client instead of destroying it.
    try {
      m_client->update();
    } catch (const std::exception& e) {
      LogUtils::LogError("GameUpdate", std::string("pump: ") + e.what());
    }
    m_pumping = false;
    m_stopped.reset();

    // A handler may have stopped the client or started a new one during update(), so this tests
    // the present pointer, not the one that was pumped.
    if (m_client) {
      if (m_client->isOffline() || m_client->isLongPing()) {
        if (Global::needReconnect) {
          mReconnectingTime += engine::Engine::Current().Time().unscaledDeltaTime;
          if (mReconnectingTime > Global::ReConnectTime) {
            LogUtils::Log("Start Connect");
            Global::IsReconnecting = true;
            EventCenter::Instance()->SendNotify(EEventKey::OnStartReconnect);
            // Zeroed before the attempt so that the next one waits a full interval. With
            // ReConnectTime at 10 and the timer at 0, attempts start just after 10 offline
            // seconds, then just after 20.
            mReconnectingTime = 0;
            StartReconnecting();
          }
        }
      } else if (Reconnecting && m_client->isOk()) {
        // The timer, count and flag are cleared before the relogin, so a later drop starts a new
        // series of attempts.
        mReconnectingTime = 0;
        mCurAccumilatedReconnectTimes = 0;
        Reconnecting = false;
        if (!InLoginState()) {
          if (!Global::CurrentServer) {
            LogUtils::LogError("GameUpdate", "relogin: no current server");
            AskForNewLogin();
          } else if (!m_client->relogin(Global::sessionID, Global::CurrentServer->ID, Device::getDeviceDescription())) {
            LogUtils::LogError("GameUpdate", "relogin: not sent");
          }
        }
      }
    }

    auto& slots = SessionSlots::Get();
    SessionSlots::Run(slots.BattleExecute, "BattleManager.Execute");
    SessionSlots::Run(slots.ParkourExecute, "AIParkourBattleManager.Execute");

    // The client is tested again because the steps above may have stopped it, as StartReconnecting
    // does without a session id. The condition stays true on each frame while the ping is old, so
    // a declined notice comes back on the next such frame.
    if (m_client && ClientBase::Now() - m_client->PingTime() > Global::ServerClearDataTimes && !InLoginState())
      NotifyQuitGame(kQuitNoticeText);
  }

  // Outside the client block, so the leave question also works with no network running.
  if (engine::Engine::Current().Inputs().GetKeyDown("escape")) {
    SessionSlots::Run(SessionSlots::Get().SendMessageBox, "Message.sendMessageBox", kBoxTwoButtons, std::string(),
                      std::string(kLeaveText), MessageBoxCallBack([this](bool ok) { OnQuitClick(ok); }));
  }
}

void GameUpdate::StartReconnecting() {
  YARV_HOTFIX_VOID("GameUpdate.StartReconnecting", this);
  // A relogin needs the session id, so without one the network is stopped instead of retried.
  if (Global::sessionID.empty()) {
    StopNetwork();
    return;
  }
  if (!m_client) return;
  ++mCurAccumilatedReconnectTimes;
  LogUtils::Log("connecting");
  // Only the first attempt of a series closes the old link; the flag then stays set until
  // ModuleUpdate sees the link ok.
  if (!Reconnecting) {
    m_client->close();
    Reconnecting = true;
  }
  // With ReConnectTimes at 3, attempts 1 to 3 reconnect and the fourth shows the notice, since 4 >
  // 3. In the login state the limit does not apply.
  if (mCurAccumilatedReconnectTimes > Global::ReConnectTimes && !InLoginState()) {
    NotifyQuitGame(kQuitNoticeText);
    return;
  }
  if (!m_client->reconnect()) LogUtils::LogError("GameUpdate", "reconnect: the attempt did not start");
  SessionSlots::Run(SessionSlots::Get().OpenWindow, "UIManager.Get", std::string(kReconnectUI));
}

void GameUpdate::NotifyQuitGame(int32_t contentId) {
  YARV_HOTFIX_VOID("GameUpdate.NotifyQuitGame", this, contentId);
  // ModuleUpdate can ask on every frame; the flag set at the end drops the repeats until
  // OnExitGameCallBack clears it.
  if (waitClickQuiteBtn) return;
  auto& slots = SessionSlots::Get();
  const std::string title = SessionSlots::Run<std::string>(slots.GetDescription, "UIComponents.GetDescription",
                                                           kQuitNoticeTitle);
  const std::string text = SessionSlots::Run<std::string>(slots.GetDescription, "UIComponents.GetDescription", contentId);
  SessionSlots::Run(slots.ShowBox, "Message.Show", title, text,
                    MessageBoxCallBack([this](bool ok) { OnExitGameCallBack(ok); }));
  // Lifts the box from layer 3 to layer 7; OnExitGameCallBack puts the layer back for later boxes.
  SessionSlots::Run(slots.SetMessageBoxLayer, "Message.SetMessageBoxLayer", kLayerReconnect);
  waitClickQuiteBtn = true;
}

bool GameUpdate::IsConnected() {
  YARV_HOTFIX("GameUpdate.IsConnected", this);
  return m_client && m_client->isOk() && !m_client->isLongPing();
}

void GameUpdate::OnExitGameCallBack(bool IsClickOk) {
  YARV_HOTFIX_VOID("GameUpdate.OnExitGameCallBack", this, IsClickOk);
  waitClickQuiteBtn = false;
  SessionSlots::Run(SessionSlots::Get().SetMessageBoxLayer, "Message.SetMessageBoxLayer", kLayerPopup);
  if (IsClickOk) EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
}

void GameUpdate::OnClickLogout(bool IsClickOk) {
  YARV_HOTFIX_VOID("GameUpdate.OnClickLogout", this, IsClickOk);
  // The answer is not looked at: either button logs out.
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
}

void GameUpdate::OnQuitClick(bool IsClickOk) {
  YARV_HOTFIX_VOID("GameUpdate.OnQuitClick", this, IsClickOk);
  if (IsClickOk) QuitApplication();
}

void GameUpdate::AskForNewLogin() {
  YARV_HOTFIX_VOID("GameUpdate.AskForNewLogin", this);
  mReconnectingTime = 0;
  SessionSlots::Run(SessionSlots::Get().ShowBox, "Message.Show", std::string("need relogin"), std::string("time out"),
                    MessageBoxCallBack([this](bool ok) { OnClickLogout(ok); }));
}

void GameUpdate::onLoginToConnector(int32_t loginResult, std::string account, std::string sessionID) {
  YARV_HOTFIX_VOID("GameUpdate.onLoginToConnector", this, loginResult);
  switch (loginResult) {
    case 0:
      // The logout can stop the very client that is raising this event, which is why StopNetwork
      // parks it.
      if (!InLoginState()) EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
      break;
    case 1:
      // StartReconnecting needs this session id to be non-empty, and ModuleUpdate sends it with
      // the relogin.
      Global::account = std::move(account);
      Global::sessionID = std::move(sessionID);
      break;
    case 5:
      SessionSlots::Run(SessionSlots::Get().SendMessageBox, "Message.sendMessageBox", kBoxOneButton, std::string(),
                        std::string(kOldVersionText), MessageBoxCallBack([](bool) { QuitApplication(); }));
      break;
    default:
      break;
  }
}

void GameUpdate::onLogin(bool login, bool created, bool forbidden) {
  YARV_HOTFIX_VOID("GameUpdate.onLogin", this, login, created, forbidden);
  if (login && !forbidden) {
    Global::IsReconnecting = false;
    // Gives the next drop a head start: with ReConnectTime at 8, the first attempt comes after a
    // little over 3 offline seconds instead of 8.
    mReconnectingTime = 5;
    auto& slots = SessionSlots::Get();
    if (SessionSlots::Run<bool>(slots.UIInited, "UIManager.Inited"))
      SessionSlots::Run(slots.WindowsOnReconnect, "UIManager.OnReconnect");
    ReconnectMgr::ReconnectMgr::OnReconnect();
    return;
  }
  AskForNewLogin();
}

void GameUpdate::onLoginSuccess(Values values) {
  YARV_HOTFIX_VOID("GameUpdate.onLoginSuccess", this);
  ClientDataManager::Instance()->UpdateAll();
  SessionSlots::Run(SessionSlots::Get().GetCards, "ClientCardsData.getCards");
  EventCenter* events = EventCenter::Instance();
  events->SendNotify(EEventKey::RequireTeamSlotInfo);
  // An empty list switches the main machine to the run state, after removing change data left from
  // before. With values the state is left alone and the dungeon exit is announced instead.
  if (values.empty()) {
    const auto& fsm = YarvFsm::MainFsm();
    if (fsm && fsm->HasData(YarvFsm::kChange2GameRunData)) fsm->RemoveData(YarvFsm::kChange2GameRunData);
    YarvFsm::ChangeMainFsmState(EYarvStateType::YarvGameRunState);
  } else {
    events->SendNotify(EEventKey::DungeonExitFromUI);
  }
  if (XLuaManager::Inited()) XLuaManager::Instance()->DoMapping();
  SessionSlots::Run(SessionSlots::Get().OpenWindowAsync, "UIManager.GetAsync", std::string(kDownLoadingWaitUI),
                    std::vector<Value>{Value(), Value(int32_t{2}), Value()});
}

void GameUpdate::onLogout(Values values) {
  YARV_HOTFIX_VOID("GameUpdate.onLogout", this);
  // Cleared first, so a logout without a usable code does not keep the code of an earlier one.
  Global::IdentifyCode.clear();
  if (!values.empty())
    if (auto code = values[0].Get<std::string>(); code && !code->empty()) Global::IdentifyCode = *code;
  auto& slots = SessionSlots::Get();
  // Already at login: the windows are rebuilt, but the network is not stopped and the state is not
  // entered again.
  if (InLoginState()) {
    SessionSlots::Run(slots.ForceCloseAll, "UIManager.ForceCloseAll");
    SessionSlots::Run(slots.OpenWindow, "UIManager.Get", std::string(kLoginUI));
    return;
  }
  // Comes before the windows close and the state changes, so code run by those steps finds
  // GetClient null.
  StopNetwork();
  SessionSlots::Run(slots.ForceCloseAll, "UIManager.ForceCloseAll");
  SessionSlots::Run(slots.GuideOnLogout, "GuideManager.OnLogout");
  SessionSlots::Run(slots.ParkourClearData, "AIParkourBattleManager.ClearData");
  SessionSlots::Run(slots.TeamOnLogout, "TeamLocalData.OnLogout");
  YarvFsm::ChangeMainFsmState(EYarvStateType::YarvLoginState);
}

void GameUpdate::onLogoutFromKvModule(const PLogout& result) {
  YARV_HOTFIX_VOID("GameUpdate.onLogoutFromKvModule", this);
  // A missing SessionID becomes an empty string, which onLogout treats as no code; a non-empty one
  // ends up in Global::IdentifyCode.
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout, {Value(result.Get("SessionID").value_or(std::string()))});
}

void GameUpdate::onPauseGame() {
  YARV_HOTFIX_VOID("GameUpdate.onPauseGame", this);
  EventCenter::Instance()->SendNotify(EEventKey::PauseGame);
}

void GameUpdate::onContinueGame() {
  YARV_HOTFIX_VOID("GameUpdate.onContinueGame", this);
  EventCenter::Instance()->SendNotify(EEventKey::ContinueGame);
}

}  // namespace yarv

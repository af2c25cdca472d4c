/*
 * Runs the client's side of one race session with the battle server, from connecting through login
 * and loading to the result. StartBattleNetWork creates the client and subscribes the handlers;
 * Execute then pumps messages each frame and moves mCStatus between connecting and connected. The
 * handlers carry the session on: a good login asks for loading, the loading notice stores the race
 * and switches the game state, and an exit or game over of the same game type ends it.
 * ModuleUpdate separately repeats an unanswered result. Every ending goes through ClearData, which
 * must stop the network before it drops the client.
 */
#include "runner/AIParkourBattleManager.h"

#include <exception>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "net/SysError.h"
#include "runner/ClientParkour2DData.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(AIParkourBattleManager);

namespace {

// The initializer runs for its side effect: it fills the session slots while the program loads, so
// their caller needs no direct link to this class. Each slot looks the manager up when called and
// does nothing while there is none.
[[maybe_unused]] const bool kAIParkourBattleManagerSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.ParkourExecute = [] {
    if (auto* m = AIParkourBattleManager::Instance()) m->Execute();
  };
  slots.ParkourClearData = [] {
    if (auto* m = AIParkourBattleManager::Instance()) m->ClearData();
  };
  return true;
}();

void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// False as well when the state machine does not exist or has no current state.
bool InGameRunState(EYarvGameStateType type) {
  const auto& fsm = YarvFsm::GameRunFsm();
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(type);
}

// The game-server link is up and answering, and no reconnect runs.
bool GameServerHealthy() {
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  return client && !client->isOffline() && !client->isLongPing() && !Global::IsReconnecting;
}

constexpr int32_t kWaitPanelKind = 6;

}  // namespace

AIParkourBattleManager::Factory& AIParkourBattleManager::ClientFactory() {
  static Factory slot = [] {
    // Runs once, with the slot's first use. The reset empties the slot, after which
    // StartBattleNetWork makes a real BattleClient again.
    RegisterStaticReset([] { ClientFactory() = nullptr; });
    return Factory();
  }();
  return slot;
}

// The pending Start leaves the timed calls (nothing once the engine or the manager is gone).
static void DropPendingStart(const YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData& start) {
  if (!engine::Engine::TryCurrent() || !YarvGame::TimeInvokeManager::Inited() || YarvGame::TimeInvokeManager::Destroyed())
    return;
  if (auto* timers = YarvGame::TimeInvokeManager::Instance()) timers->UnRegInvokeEvent(start);
}

AIParkourBattleManager::~AIParkourBattleManager() { DropPendingStart(mStart); }

void AIParkourBattleManager::Initialize() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.Initialize", this);
  mCStatus = ConnectingStatus::CS_Disconnected;
  mEnableUpdate = true;
  // Built once and kept, so that the delegate given to the timers is the one DropPendingStart
  // later takes out.
  mStart = YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([this] { Start(); });
}

void AIParkourBattleManager::Shutdown() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.Shutdown", this);
  DropPendingStart(mStart);
}

std::string AIParkourBattleManager::LocalUUID() const {
  YARV_HOTFIX_AS(std::string, "AIParkourBattleManager.LocalUUID", this);
  if (!LocalPlayerUUID.empty()) return LocalPlayerUUID;
  auto* player = ClientPlayerData::Instance();
  return player ? player->PlayerUUID() : std::string();
}

bool AIParkourBattleManager::StartFromMatch(const std::string& who) {
  YARV_HOTFIX("AIParkourBattleManager.StartFromMatch", this, who);
  const auto match = ClientParkour2DData::Instance()->ParkourMatchData;
  // A running session is left alone, so a second match notice cannot tear down a race in progress.
  if (!match || BattleStartState()) return false;
  if (match->IpAddress().empty() || match->Port() < 1 || match->Port() > 65535) {
    LogUtils::LogErrorFormat("{0}: the match names no usable battle server ({1}:{2}); the race is not started", who,
                             match->IpAddress(), match->Port());
    return false;
  }
  // ClearData has to come before the two assignments, since it empties the host and sets the port
  // to 0.
  ClearData();
  mSvrBattleHostname = match->IpAddress();
  mSvrBattleHostport = match->Port();
  StartBattleNetWork();
  return true;
}

void AIParkourBattleManager::StartBattleNetWork() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.StartBattleNetWork", this);
  // A present client is only pointed at the new address. Its handlers and m_IsInit stay as they
  // are, so if the loading notice has already come, the new login does not ask for it again.
  if (mBattleClient) {
    mBattleClient->reconnectToOther(mSvrBattleHostname, mSvrBattleHostport);
  } else {
    auto& factory = ClientFactory();
    mBattleClient = factory ? factory(mSvrBattleHostname, mSvrBattleHostport)
                            : std::make_shared<BattleClient>(mSvrBattleHostname, mSvrBattleHostport);
    // Returns before the status fields below change, so a failed creation does not count as a
    // running session.
    if (!mBattleClient) {
      LogUtils::LogError("AIParkourBattleManager: no battle-server client was made");
      return;
    }
    mBattleClient->LocalPlayerUUID = LocalUUID();
    // Subscribed before start, so that no event raised from then on can be missed.
    Subscribe();
    m_IsInit = false;
    // A failed start is only logged. The status still becomes CS_Connecting, and Execute keeps
    // trying to reconnect.
    if (!mBattleClient->start())
      LogUtils::LogErrorFormat("AIParkourBattleManager: the battle server {0}:{1} could not be reached; retrying",
                               mSvrBattleHostname, mSvrBattleHostport);
  }
  mCStatus = ConnectingStatus::CS_Connecting;
  mNeedRelogin = true;
  mBattleStartState = true;
}

// The delegates are kept in members because StopBattleNetWork must pass the same ones to Remove.
// Each lambda takes its arguments by value, so the handlers' references point at copies that last
// for the whole call.
void AIParkourBattleManager::Subscribe() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.Subscribe", this);
  mOnLogin = decltype(mOnLogin)::Lambda([this](int32_t result, std::string uuid) { onLogin(result, uuid); });
  mOnGameLoading = decltype(mOnGameLoading)::Lambda([this](std::shared_ptr<BattleGame::GameInfo> info) { onGameInit(info); });
  mOnGameLoaded = decltype(mOnGameLoaded)::Lambda([this](std::string uuid) { onGameLoaded(uuid); });
  mOnGameExit = decltype(mOnGameExit)::Lambda([this](std::string uuid, int32_t type) { onGameExit(uuid, type); });
  mOnGameOver = decltype(mOnGameOver)::Lambda(
      [this](int32_t type, int32_t id, std::string battle, std::vector<BattleGame::BattleResultInfo> results) {
        onGameOver(type, id, battle, results);
      });
  mBattleClient->OnLogin.Add(mOnLogin);
  mBattleClient->OnGameLoading.Add(mOnGameLoading);
  mBattleClient->OnGameLoaded.Add(mOnGameLoaded);
  mBattleClient->OnGameExit.Add(mOnGameExit);
  mBattleClient->OnGameOver.Add(mOnGameOver);
}

// Keeps the client object but leaves its events and closes it; ClearData is what forgets it.
// Without a client only the status fields are reset.
void AIParkourBattleManager::StopBattleNetWork() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.StopBattleNetWork", this);
  if (mBattleClient) {
    mBattleClient->OnLogin.Remove(mOnLogin);
    mBattleClient->OnGameLoading.Remove(mOnGameLoading);
    mBattleClient->OnGameLoaded.Remove(mOnGameLoaded);
    mBattleClient->OnGameExit.Remove(mOnGameExit);
    mBattleClient->OnGameOver.Remove(mOnGameOver);
    mBattleClient->close();
    m_IsInit = false;
  }
  mCStatus = ConnectingStatus::CS_Disconnected;
  mNeedRelogin = false;
  mBattleStartState = false;
}

void AIParkourBattleManager::ClearData() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.ClearData", this);
  isWaitGameOverServerPackage = false;
  cacheResultInfo.reset();
  // Must run before mBattleClient.reset() below, as it needs the client to remove the handlers and
  // close the link.
  StopBattleNetWork();
  DropPendingStart(mStart);
  mBattleGameIndex = 0;
  mBattleClient.reset();
  mBattleGameType = 0;
  mCurFrameCount = 0;
  mSvrBattleHostport = 0;
  mGameInfo.reset();
  mSvrBattleHostname.clear();
}

void AIParkourBattleManager::Execute() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.Execute", this);
  if (!mBattleClient || mCStatus == ConnectingStatus::CS_Disconnected) return;
  // A handler may end the session (ClearData drops the client): the pass keeps it alive.
  const std::shared_ptr<BattleClient> client = mBattleClient;
  // An exception from a message handler ends this update but not the pump; the link checks below
  // still run in the same frame.
  try {
    client->update();
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("AIParkourBattleManager: a battle-server message was dropped: {0}", std::string(e.what()));
  }
  // A handler has ended or replaced the session, so the status no longer belongs to this client
  // and nothing more may be done with it.
  if (mBattleClient != client) return;
  const bool down = client->isOffline() || client->isLongPing();
  // A connect under way is waited for: a reconnect would abandon it.
  if (down && client->isConnecting()) return;
  switch (mCStatus) {
    case ConnectingStatus::CS_Connecting:
      if (down) {
        LogUtils::Log("Cannot connect to battle server, reconnect.");
        // The count is raised first: from 0, the first nine frames without a link only count and
        // the tenth reconnects, then the twentieth.
        if (++mCurFrameCount % kReconnectFrames == 0) client->reconnect();
      } else {
        LogUtils::Log("Connected to battle server, start logining.");
        // Each return to a working link passes through here, so a reconnected client logs in
        // again. The status changes whatever Login returns, and the outcome arrives in onLogin.
        Login(LocalUUID(), mBattleGameIndex);
        mCStatus = ConnectingStatus::CS_Connected;
      }
      break;
    case ConnectingStatus::CS_Connected:
      if (down) {
        // The frame that notices the loss counts too, so the tenth frame may fall here. From the
        // next frame on, the connecting case goes on with the same counter.
        if (++mCurFrameCount % kReconnectFrames == 0) client->reconnect();
        mCStatus = ConnectingStatus::CS_Connecting;
      }
      break;
    default: break;
  }
}

bool AIParkourBattleManager::Login(const std::string& uuid, int32_t gameIndex) {
  YARV_HOTFIX("AIParkourBattleManager.Login", this, uuid, gameIndex);
  return mBattleClient && mBattleClient->login(uuid, gameIndex);
}

bool AIParkourBattleManager::GameLoading() {
  YARV_HOTFIX("AIParkourBattleManager.GameLoading", this);
  return mBattleClient && mBattleClient->gameloading();
}

// Without a client neither the report nor the countdown happens. The countdown depends only on the
// timer and does not wait for onGameLoaded.
void AIParkourBattleManager::GameLoaded() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.GameLoaded", this);
  if (!mBattleClient) return;
  mBattleClient->gameLoaded();
  if (auto* timers = YarvGame::TimeInvokeManager::Instance()) timers->RegInvokeEvent(mStart, kStartDelay);
}

bool AIParkourBattleManager::GameSyn(int64_t frameId, const std::vector<uint8_t>& data) {
  YARV_HOTFIX("AIParkourBattleManager.GameSyn", this, frameId, data);
  return mBattleClient && mBattleClient->gameSyn(frameId, data);
}

bool AIParkourBattleManager::ExitGame() {
  YARV_HOTFIX("AIParkourBattleManager.ExitGame", this);
  if (!mBattleClient) return false;
  // Leaving the game ends the wait first, so ModuleUpdate does not go on resending a result for a
  // race the player has left.
  isWaitGameOverServerPackage = false;
  cacheResultInfo.reset();
  return mBattleClient->exitGame(mBattleGameType);
}

// The flag and the stored copy are set before sending, so a result that gets lost, or finds no
// client, is still there for ModuleUpdate to send.
void AIParkourBattleManager::GameOver(const std::vector<BattleGame::BattleResultInfo>& results) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.GameOver", this, &results);
  isWaitGameOverServerPackage = true;
  cacheResultInfo = results;
  if (mBattleClient) mBattleClient->gameover(results);
}

void AIParkourBattleManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  if (!isWaitGameOverServerPackage || !GameServerHealthy()) return;
  // Time counts only while the game-server link is healthy: 6 s healthy, 5 s down and then a
  // little over 4 s healthy give one resend. The sum must exceed 10, and it restarts at 0 after
  // each send.
  repeatSendTime += realElapseSeconds;
  if (repeatSendTime > kResendSeconds && mBattleClient) {
    repeatSendTime = 0;
    mBattleClient->gameover(cacheResultInfo.value_or(std::vector<BattleGame::BattleResultInfo>{}));
  }
}

void AIParkourBattleManager::BattleEnd() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.BattleEnd", this);
  isWaitGameOverServerPackage = false;
  cacheResultInfo.reset();
  ClearData();
}

void AIParkourBattleManager::RoundStart(int32_t round) { YARV_HOTFIX_VOID("AIParkourBattleManager.RoundStart", this, round); }

bool AIParkourBattleManager::RoundEnd(int32_t round) {
  YARV_HOTFIX("AIParkourBattleManager.RoundEnd", this, round);
  return mBattleClient && mBattleClient->roundEnd(round);
}

bool AIParkourBattleManager::RoundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data) {
  YARV_HOTFIX("AIParkourBattleManager.RoundData", this, round, uuid, data);
  return mBattleClient && mBattleClient->roundData(round, uuid, data);
}

bool AIParkourBattleManager::GetNewestRoundData() {
  YARV_HOTFIX("AIParkourBattleManager.GetNewestRoundData", this);
  return mBattleClient && mBattleClient->getRoundData();
}

void AIParkourBattleManager::GameErrorOver() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.GameErrorOver", this);
  FailRace("Battle Serve is Fail!");
}

void AIParkourBattleManager::Start() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.Start", this);
  Send(EEventKey::OnCloseLoadingUI);
  Send(EEventKey::OnCloseParkour2DLoginUI);
  Send(EEventKey::AIParkourStartCountDown);
}

void AIParkourBattleManager::onLogin(int32_t result, const std::string& uuid) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.onLogin", this, result, uuid);
  if (result == 0) {
    LogUtils::LogWarning("Login Battle Serve is Ok!");
    // After a reconnect the race is already known and m_IsInit is true, so the new login does not
    // request loading a second time.
    if (!m_IsInit) GameLoading();
    return;
  }
  LogUtils::LogErrorFormat("Login Battle Serve is Fail! error:{0}", ToText(static_cast<SysError>(result)));
  FailRace("Login Battle Serve is Fail!");
}

// The session is cleared before the events go out, so their listeners find no running battle.
// isGameOver survives ClearData and stays true until the next loading notice.
void AIParkourBattleManager::FailRace(const std::string& text) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.FailRace", this, text);
  isGameOver = true;
  BattleEnd();
  Send(EEventKey::AIParkourGameover_StopMove, {Value(false)});
  Send(EEventKey::AIParkourGameover, {Value(false), Value(true)});
  // In the main city there is nowhere to send the player back to, so the box is left out; the two
  // events above have gone out all the same.
  if (InGameRunState(EYarvGameStateType::YarvMainCityGameState)) return;
  auto* box = Message::Instance();
  if (!box) return;
  // Both answers of the box lead to the main city, since its argument is ignored. The callbacks
  // capture nothing, so they do not depend on this manager still existing.
  box->Show("Disconnect", text, [](bool) {
    auto* ui = UIManager::Instance();
    if (!ui) return;
    ui->GetAsync("DownLoadingWaitUI", [](UIBase*) { Send(EEventKey::Go_To_Main_City); }, true, false,
                 {Value(), Value(kWaitPanelKind), Value()});
  });
}

void AIParkourBattleManager::onGameInit(const std::shared_ptr<BattleGame::GameInfo>& info) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.onGameInit", this, info);
  // The cast gives null both for a missing notice and for another kind of game; the log line tells
  // them apart by the game type or "unknown".
  auto race = std::dynamic_pointer_cast<BattleGame::ParkourPlayerBattleData>(info);
  if (!race) {
    LogUtils::LogErrorFormat("AIParkourBattleManager: a loading notice that describes no race (game type {0}); ignored",
                             info ? std::to_string(info->GameType) : std::string("unknown"));
    return;
  }
  mGameInfo = race;
  // The race data is stored in the state machine before the change, so that the entered state can
  // find it. When the race state is already current, a repeated notice only refreshes the data
  // held here and in the cache.
  if (!InGameRunState(EYarvGameStateType::YarvAIParkourGameState)) {
    YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kAIParkourDungeonId, Value::Boxed(mGameInfo));
    YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvAIParkourGameState);
  }
  if (auto* cache = ClientParkour2DData::Instance()) cache->GamePlayerBattleInfo = mGameInfo;
  // onGameExit and onGameOver compare against this type. ClearData sets it back to 0, so before
  // this notice a message of type 2 does not match.
  mBattleGameType = mGameInfo->GameType;
  mBattleGameID = mGameInfo->GameID;
  m_IsInit = true;
  isGameOver = false;
}

void AIParkourBattleManager::onGameLoaded(const std::string& uuid) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.onGameLoaded", this, uuid);
  mBattleGame_UUID = uuid;
  LogUtils::LogFormat("The battle server reports the race loaded: {0}", uuid);
}

void AIParkourBattleManager::onGameStart(int64_t frameId) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.onGameStart", this, frameId);
  if (auto* timers = YarvGame::TimeInvokeManager::Instance()) timers->RegInvokeEvent(mStart, kStartDelay);
}

void AIParkourBattleManager::onGameExit(const std::string& uuid, int32_t gameType) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.onGameExit", this, uuid, gameType);
  LogUtils::LogWarningFormat("The battle server ends the game of {0} (type {1})", uuid, gameType);
  // An exit of another game type is only logged. With type 2 stored, a notice of type 2 ends the
  // session and one of type 3 leaves the race running.
  if (gameType != mBattleGameType) return;
  mNeedRelogin = false;
  BattleEnd();
}

// The results are only logged; this handler does not pass a winner on. Ending the session also
// clears the waiting flag and the stored result, which stops the resends.
void AIParkourBattleManager::onGameOver(int32_t gameType, int32_t gameId, const std::string& battleUuid,
                                        const std::vector<BattleGame::BattleResultInfo>& results) {
  YARV_HOTFIX_VOID("AIParkourBattleManager.onGameOver", this, gameType, gameId, battleUuid, &results);
  for (const auto& r : results) LogUtils::LogWarningFormat("The battle server's game over names {0}", r.PlayerUUID);
  if (gameType != mBattleGameType) return;
  mNeedRelogin = false;
  BattleEnd();
}

}  // namespace yarv

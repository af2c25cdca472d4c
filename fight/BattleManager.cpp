/*
 * Runs the local player's session with the battle server during a team battle. StartBattleNetWork
 * creates or redirects the client and logs in; from then on Execute has to be called repeatedly,
 * because it delivers the server's messages to the handlers, reconnects and repeats a login that
 * could not be sent. The handlers keep the game info, connection states and current round, and
 * pass rounds on to the fight serve. GameOver caches the results, ModuleUpdate sends them again
 * while no answer has come, and the answer ends the session through BattleEnd.
 */
#include "fight/BattleManager.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "fight/TeamBattleFightServe.h"
#include "frame/Global.h"
#include "net/Client.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(BattleManager);

namespace {
// Only the initializer matters: it fills the session slots during static initialization. The
// instance is looked up at each call, so a slot called without a manager does nothing.
[[maybe_unused]] const bool kBattleManagerSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.BattleExecute = [] {
    if (auto* m = BattleManager::Instance()) m->Execute();
  };
  slots.BattleClearData = [] {
    if (auto* m = BattleManager::Instance()) m->ClearData();
  };
  return true;
}();

// The game-server link is up and answering, and no reconnect runs.
bool GameServerHealthy() {
  // Inited is asked first; without a game update there is no client and the link counts as not
  // healthy.
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  return client && !client->isOffline() && !client->isLongPing() && !Global::IsReconnecting;
}

template <class... A, class F>
void Listen(engine::Event<A...>& event, F f) {
  event.Add(engine::Delegate<A...>::Lambda(std::move(f)));
}
}  // namespace

// The slot is empty by default, and StartBattleNetWork then builds a plain BattleClient. The
// initializer runs once, on first use, so the reset is registered once; the reset calls back into
// this function and must therefore run after the initialization has finished.
std::function<std::shared_ptr<BattleClient>(const std::string&, int32_t)>& BattleManager::ClientFactory() {
  static std::function<std::shared_ptr<BattleClient>(const std::string&, int32_t)> slot = [] {
    RegisterStaticReset([] { ClientFactory() = nullptr; });
    return std::function<std::shared_ptr<BattleClient>(const std::string&, int32_t)>();
  }();
  return slot;
}

void BattleManager::Initialize() { YARV_HOTFIX_VOID("BattleManager.Initialize", this); }

void BattleManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("BattleManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  // The resend timer stands still while the game server is not healthy and continues from its old
  // value afterwards.
  if (!isWaitGameOverServerPackage || !GameServerHealthy()) return;
  repeatSendTime += realElapseSeconds;
  if (repeatSendTime <= kResendSeconds || !mClient) return;
  // Cleared before sending, so a failed attempt also waits a full interval before the next one.
  repeatSendTime = 0;
  if (!mClient->gameover(cacheResultInfo)) LogUtils::LogError("BattleManager: the team battle's game over could not be sent again");
}

// A uuid set in mLocalPlayerUUID takes precedence over the player data; without either the result
// is empty.
std::string BattleManager::LocalUUID() const {
  YARV_HOTFIX_AS(std::string, "BattleManager.LocalUUID", this);
  if (!mLocalPlayerUUID.empty()) return mLocalPlayerUUID;
  auto* player = ClientPlayerData::Instance();
  return player ? player->PlayerUUID() : std::string();
}

// Returns whether the login request went out, not whether the server accepted it. After a failed
// send the session stays open and Execute tries again.
bool BattleManager::StartBattleNetWork(const std::string& host, int32_t port) {
  YARV_HOTFIX("BattleManager.StartBattleNetWork", this, host, port);
  if (isWaitGameOverServerPackage) {
    // A new battle ends the wait of the last one: its end could never be reported otherwise.
    LogUtils::LogError("BattleManager: the last team battle's game over was never answered; its session ends");
    // Has to come before the host and port are stored, because ClearData wipes both. It also drops
    // the client, so a new one is made below.
    BattleEnd();
  }
  hostname = host;
  hostport = port;
  if (mClient) {
    // The kept client still has its listeners; subscribing again would run each handler twice per
    // message.
    mClient->reconnectToOther(host, port);
  } else {
    auto& factory = ClientFactory();
    mClient = factory ? factory(host, port) : std::make_shared<BattleClient>(host, port);
    if (!mClient) {
      LogUtils::LogError("BattleManager: no battle-server client was made");
      return false;
    }
    Subscribe();
    // A failed start is logged but does not end the session: Execute finds the link offline and
    // reconnects.
    if (!mClient->start()) LogUtils::LogErrorFormat("BattleManager: the battle server {0}:{1} could not be reached", host, port);
  }
  mClient->LocalPlayerUUID = LocalUUID();
  BattleStartState = true;
  mFrame = 0;
  return Login();
}

// Needs a client, and runs once per client before it starts. The three CountedOnce members wait
// for answers to single requests, while the listeners stay on the client's events for messages the
// server may send at any time.
void BattleManager::Subscribe() {
  YARV_HOTFIX_VOID("BattleManager.Subscribe", this);
  auto& c = *mClient;
  mLoginReply = std::make_unique<CountedOnce<int32_t, std::string>>(c.OnLogin);
  mReLoginReply = std::make_unique<CountedOnce<int32_t, std::string>>(c.OnReLogin);
  mRoundDataReply = std::make_unique<CountedOnce<int32_t, int32_t, std::string, std::vector<uint8_t>>>(c.OnGetRoundData);
  Listen(c.OnGameLoading, [this](std::shared_ptr<BattleGame::GameInfo> g) { OnGameLoading(g); });
  Listen(c.OnGameLoaded, [this](std::string uuid) { OnGameLoaded(uuid); });
  Listen(c.OnGameStart, [this](int64_t frame) { OnGameStart(frame); });
  Listen(c.OnGameSyn, [this](int64_t frame, std::vector<BattleGame::FrameInfo> f) { OnGameSyn(frame, f); });
  Listen(c.OnGameExit, [this](std::string uuid, int32_t type) { OnGameExit(uuid, type); });
  Listen(c.OnGameOver, [this](int32_t t, int32_t id, std::string b, std::vector<BattleGame::BattleResultInfo> r) {
    OnGameOver(t, id, b, r);
  });
  Listen(c.OnRoundStart, [this](int32_t round) { OnRoundStart(round); });
  Listen(c.OnRoundEnd, [this](int32_t round) { OnRoundEnd(round); });
  Listen(c.OnRoundData, [this](int32_t round, std::string uuid, std::vector<uint8_t> d) { OnRoundData(round, uuid, d); });
  Listen(c.OnUpdatePlayerState, [this](std::string uuid, int32_t state, int32_t connect) { OnUpdatePlayerState(uuid, state, connect); });
  Listen(c.OnRoundStatus, [this](int32_t round, std::string uuid, int32_t status, int32_t left) {
    OnRoundStatus(round, uuid, status, left);
  });
}

// Sends a relogin once a login has been accepted, otherwise a first login with GameIndex. The
// reply handler is attached only when the request was sent, so a failed send leaves no waiter
// behind.
bool BattleManager::Login() {
  YARV_HOTFIX("BattleManager.Login", this);
  if (!mClient) return false;
  const std::string uuid = LocalUUID();
  const bool relogin = mLoggedIn;
  const bool sent = relogin ? mClient->relogin(uuid) : mClient->login(uuid, GameIndex);
  // Execute reads this flag and calls Login again on a later pass when the link is up.
  mNeedLogin = !sent;
  if (!sent) return false;
  if (relogin) {
    mReLoginReply->once([this](int32_t result, std::string u) { OnReLogin(result, u); });
  } else {
    mLoginReply->once([this](int32_t result, std::string u) { OnLogin(result, u); });
  }
  return true;
}

// One pass of the session: deliver messages, then look after the link, then repeat an outstanding
// login. The order matters because a handler may have closed the session or changed the login
// state.
void BattleManager::Execute() {
  YARV_HOTFIX_VOID("BattleManager.Execute", this);
  if (!mClient) return;
  // A handler may end the session (ClearData drops the client): the pass keeps it alive.
  const std::shared_ptr<BattleClient> client = mClient;
  // An exception ends this update but not the pass, so the link check below still runs.
  try {
    client->update();
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("BattleManager: a battle-server reply was dropped: {0}", std::string(e.what()));
  }
  if (mClient != client) return;  // a handler ended the session
  ++mFrame;
  // While a connection attempt is running, neither another reconnect nor a login is started.
  if (mClient->isConnecting()) return;
  if (mClient->isOffline() || mClient->isLongPing()) {
    // Attempts are spaced by passes: on a bad link only a pass whose count is a multiple of
    // kReconnectFrames tries.
    if (mFrame % kReconnectFrames == 0) {
      // Requests sent over the old link are given up first; a waiter left in place could take the
      // reply to a later request.
      mLoginReply->cancel();
      mReLoginReply->cancel();
      mRoundDataReply->cancel();
      // The login itself waits for a later pass that finds the link up, since this one returns
      // below.
      if (mClient->reconnect()) mNeedLogin = true;
    }
    return;
  }
  if (mNeedLogin) Login();
}

// Returns the session to its state before StartBattleNetWork. The fight serve, mLocalPlayerUUID
// and the count of answered game overs are kept, so the next battle can use them.
void BattleManager::ClearData() {
  YARV_HOTFIX_VOID("BattleManager.ClearData", this);
  // The waiters were built on the client's events, so they go before the client does.
  mLoginReply.reset();
  mReLoginReply.reset();
  mRoundDataReply.reset();
  // Closed explicitly because Execute may still hold a reference, in which case the reset below
  // does not destroy the client.
  if (mClient) mClient->close();
  mClient.reset();
  BattleStartState = false;
  hostname.clear();
  hostport = 0;
  GameIndex = 0;
  mGameInfo.reset();
  mCurRound = 0;
  mLoggedIn = false;
  mGameStarted = false;
  mNeedLogin = false;
  mFrame = 0;
  mPlayerConnected.clear();
  mResults.clear();
  isWaitGameOverServerPackage = false;
  cacheResultInfo.clear();
}

void BattleManager::BattleEnd() {
  YARV_HOTFIX_VOID("BattleManager.BattleEnd", this);
  isWaitGameOverServerPackage = false;
  cacheResultInfo.clear();
  ClearData();
}

// Keeps a plain pointer without owning it, so pass null before the serve is destroyed. The serve
// and the loading message may come in either order: this method attaches the players if the game
// info is already there, and OnGameLoading does so if the serve is.
void BattleManager::SetFightServe(TeamBattleFightServe* serve) {
  YARV_HOTFIX_VOID("BattleManager.SetFightServe", this, serve);
  mServe = serve;
  FeedSeats();
  if (!mServe || !mServe->fightClient) return;
  mServe->fightClient->SetCurrentPlayer(LocalUUID());
  if (mGameInfo) mServe->fightClient->AttachTeamBattlePlayers(*mGameInfo);
}

TeamBattleFightServe* BattleManager::FightServe() const {
  YARV_HOTFIX("BattleManager.FightServe", this);
  return mServe;
}

BattleClient* BattleManager::Client() const {
  YARV_HOTFIX("BattleManager.Client", this);
  return mClient.get();
}

// Rebuilds the serve's seats and absentees from scratch, so it can be called after any change.
// Seats follow the order of the game info. With players A, B and C and a lost link for B, mSeats
// is A, B, C and mAway holds B; a player without a reported state is not counted as away.
void BattleManager::FeedSeats() {
  YARV_HOTFIX_VOID("BattleManager.FeedSeats", this);
  if (!mServe) return;
  mServe->mLocalPlayerUUID = LocalUUID();
  mServe->mSeats.clear();
  mServe->mAway.clear();
  // Before the loading message there is no game info, and the seats stay empty.
  if (mGameInfo)
    for (const auto& p : mGameInfo->GamePlayerBattleInfo) mServe->mSeats.push_back(p.PlayerUUID);
  for (const auto& [uuid, connected] : mPlayerConnected)
    if (!connected) mServe->mAway.insert(uuid);
}

bool BattleManager::GameLoading() {
  YARV_HOTFIX("BattleManager.GameLoading", this);
  return mClient && mClient->gameloading();
}

bool BattleManager::GameLoaded() {
  YARV_HOTFIX("BattleManager.GameLoaded", this);
  return mClient && mClient->gameLoaded();
}

bool BattleManager::ExitGame(int32_t type) {
  YARV_HOTFIX("BattleManager.ExitGame", this, type);
  return mClient && mClient->exitGame(type);
}

// Returns whether the first send worked; a false result still leaves the report pending.
bool BattleManager::GameOver(const std::vector<BattleGame::BattleResultInfo>& results) {
  YARV_HOTFIX("BattleManager.GameOver", this, &results);
  // The wait and the cached results are set before sending, so ModuleUpdate can repeat the report
  // even when this send fails or there is no client.
  isWaitGameOverServerPackage = true;
  cacheResultInfo = results;
  repeatSendTime = 0;
  BattleStartState = false;
  const bool sent = mClient && mClient->gameover(results);
  if (!sent) LogUtils::LogError("BattleManager: the team battle's game over could not be sent; it is sent again later");
  return sent;
}

bool BattleManager::ReportEnd(bool won) {
  YARV_HOTFIX("BattleManager.ReportEnd", this, won);
  // One report per battle: GameOver clears BattleStartState and sets the wait, so a second call
  // returns false. The same holds after the server's own game over.
  if (!BattleStartState || isWaitGameOverServerPackage) return false;
  BattleGame::BattleResultInfo mine;
  mine.PlayerUUID = LocalUUID();
  // Only the local player's result is reported, 1 for a win and 0 for a loss.
  mine.Result = won ? 1 : 0;
  return GameOver({mine});
}

bool BattleManager::SendRoundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data) {
  YARV_HOTFIX("BattleManager.SendRoundData", this, round, uuid, &data);
  // The round end is sent only after the data went out. False can therefore also mean that the
  // data was sent and the round end was not.
  return mClient && mClient->roundData(round, uuid, data) && mClient->roundEnd(round);
}

bool BattleManager::RoundEnd(int32_t round) {
  YARV_HOTFIX("BattleManager.RoundEnd", this, round);
  return mClient && mClient->roundEnd(round);
}

bool BattleManager::GetRoundData() {
  YARV_HOTFIX("BattleManager.GetRoundData", this);
  if (!mClient || !mClient->getRoundData()) return false;
  mRoundDataReply->once([this](int32_t cur, int32_t dataRound, std::string uuid, std::vector<uint8_t> data) {
    OnGetRoundData(cur, dataRound, uuid, data);
  });
  return true;
}

void BattleManager::OnLogin(int32_t result, const std::string& uuid) {
  YARV_HOTFIX_VOID("BattleManager.OnLogin", this, result, uuid);
  if (result != 0) {
    LogUtils::LogErrorFormat("The battle-server login failed: {0}", result);
    return;
  }
  // From here on Login sends a relogin, until a refused relogin or ClearData takes this back.
  mLoggedIn = true;
}

void BattleManager::OnReLogin(int32_t result, const std::string& uuid) {
  YARV_HOTFIX_VOID("BattleManager.OnReLogin", this, result, uuid);
  if (result != 0) {
    LogUtils::LogErrorFormat("The battle-server relogin failed: {0}", result);
    // A refused relogin falls back to a full login, which Execute sends on a later pass.
    mLoggedIn = false;
    mNeedLogin = true;
    return;
  }
  // Rounds may have passed while the link was down.
  if (mGameStarted) GetRoundData();
}

void BattleManager::OnGameLoading(const std::shared_ptr<BattleGame::GameInfo>& game) {
  YARV_HOTFIX_VOID("BattleManager.OnGameLoading", this, game);
  // The cast also yields null for a null message, so both cases are dropped here without touching
  // the current game info.
  auto team = std::dynamic_pointer_cast<BattleGame::TeamDungeonBattleData>(game);
  if (!team) {
    LogUtils::LogError("BattleManager: the loading message describes no team battle; dropped");
    return;
  }
  mGameInfo = team;
  FeedSeats();
  if (mServe && mServe->fightClient) mServe->fightClient->AttachTeamBattlePlayers(*mGameInfo);
  // Tells the server that loading has begun, after the seats and players are in place.
  GameLoading();
}

void BattleManager::OnGameLoaded(const std::string& uuid) {
  YARV_HOTFIX_VOID("BattleManager.OnGameLoaded", this, uuid);
  LogUtils::LogFormat("The player {0} has loaded the team battle", uuid);
}

void BattleManager::OnGameStart(int64_t frame) {
  YARV_HOTFIX_VOID("BattleManager.OnGameStart", this, frame);
  mGameStarted = true;
}

void BattleManager::OnGameSyn(int64_t frame, const std::vector<BattleGame::FrameInfo>& frames) {
  YARV_HOTFIX_VOID("BattleManager.OnGameSyn", this, frame, &frames);
  // The team battle exchanges rounds, not frames.
}

void BattleManager::OnGameExit(const std::string& uuid, int32_t type) {
  YARV_HOTFIX_VOID("BattleManager.OnGameExit", this, uuid, type);
  // The local player's exit during the wait counts as the answer to the reported game over. It
  // returns before the state is recorded, since an entry written after BattleEnd would carry over
  // into the next battle.
  if (isWaitGameOverServerPackage && uuid == LocalUUID()) {
    LogUtils::LogFormat("BattleManager: the battle server ends the team battle of {0} (type {1})", uuid, type);
    ++mAnsweredGameOvers;
    BattleEnd();
    return;
  }
  // Any other exit marks the player as away but keeps the seat.
  mPlayerConnected[uuid] = false;
  FeedSeats();
}

void BattleManager::OnGameOver(int32_t gameType, int32_t gameId, const std::string& battleUuid,
                               const std::vector<BattleGame::BattleResultInfo>& results) {
  YARV_HOTFIX_VOID("BattleManager.OnGameOver", this, gameType, gameId, battleUuid, &results);
  // Without game info there is no type to compare, and the message is accepted.
  if (mGameInfo && gameType != mGameInfo->GameType) {
    LogUtils::LogErrorFormat("BattleManager: a game over of game type {0} during a team battle of type {1}; ignored", gameType,
                             mGameInfo->GameType);
    return;
  }
  mResults = results;
  BattleStartState = false;
  // If the server ends the battle before a local report, the results stay in mResults and the
  // session remains open. With a report pending, BattleEnd clears them along with everything else.
  if (!isWaitGameOverServerPackage) return;
  ++mAnsweredGameOvers;
  BattleEnd();
}

void BattleManager::OnRoundStart(int32_t round) {
  YARV_HOTFIX_VOID("BattleManager.OnRoundStart", this, round);
  // Rounds must rise but may skip: after round 3, another 3 or a 2 is dropped while 5 is accepted.
  // As mCurRound starts at 0, the first accepted round is at least 1.
  if (round <= mCurRound) {
    LogUtils::LogErrorFormat("BattleManager: round {0} starts after round {1}; dropped", round, mCurRound);
    return;
  }
  mCurRound = round;
  if (mServe) mServe->OnBattleRoundStart(round);
}

void BattleManager::OnRoundEnd(int32_t round) {
  YARV_HOTFIX_VOID("BattleManager.OnRoundEnd", this, round);
  // A mismatch is only logged; the current round moves in OnRoundStart and OnGetRoundData.
  if (round != mCurRound) LogUtils::LogErrorFormat("BattleManager: round {0} ends during round {1}", round, mCurRound);
}

void BattleManager::OnRoundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data) {
  YARV_HOTFIX_VOID("BattleManager.OnRoundData", this, round, uuid, &data);
  if (mServe) (void)mServe->OnBattleRoundData(round, uuid, data);
}

void BattleManager::OnUpdatePlayerState(const std::string& uuid, int32_t state, int32_t connect) {
  YARV_HOTFIX_VOID("BattleManager.OnUpdatePlayerState", this, uuid, state, connect);
  const bool connected = connect != 0;
  const auto it = mPlayerConnected.find(uuid);
  // Compared before the entry is overwritten. A first report counts as a change, so the fight
  // client hears of it even when the player is connected.
  const bool changed = it == mPlayerConnected.end() || it->second != connected;
  mPlayerConnected[uuid] = connected;
  FeedSeats();
  // Passes 2 for connected and 1 for disconnected; a repeated report refreshes the seats but is
  // not passed on again.
  if (changed && mServe && mServe->fightClient) mServe->fightClient->SetTeamBattlePlayerState(uuid, connected ? 2 : 1);
}

void BattleManager::OnGetRoundData(int32_t curRound, int32_t dataRound, const std::string& uuid, const std::vector<uint8_t>& data) {
  YARV_HOTFIX_VOID("BattleManager.OnGetRoundData", this, curRound, dataRound, uuid, &data);
  // The data may lag behind the current round but not run ahead: data of round 2 during round 3
  // passes, data of round 4 during round 3 is dropped.
  if (curRound < 0 || dataRound > curRound) {
    LogUtils::LogErrorFormat("BattleManager: a snapshot of round {0} during round {1}; dropped", dataRound, curRound);
    return;
  }
  // Taken over even if lower than the stored round, unlike in OnRoundStart. The next round start
  // must then be above this value.
  mCurRound = curRound;
  // Round 0 without data means there is nothing to restore, so the serve is not called.
  if (data.empty() && dataRound == 0) {
    LogUtils::LogFormat("BattleManager: no round of the team battle has been played yet (round {0})", curRound);
    return;
  }
  if (mServe) (void)mServe->OnBattleSnapshot(curRound, data, dataRound);
}

void BattleManager::OnRoundStatus(int32_t curRound, const std::string& uuid, int32_t status, int32_t leftTime) {
  YARV_HOTFIX_VOID("BattleManager.OnRoundStatus", this, curRound, uuid, status, leftTime);
}

}  // namespace yarv

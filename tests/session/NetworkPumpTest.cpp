#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/KvModule.h"
#include "frame/ReconnectMgr.h"
#include "frame/XLuaManager.h"
#include "session/SessionSlots.h"
#include "startup/GorunTools.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/session.pb.h"
#include "tests/session/SessionFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::PeerOptions;
using peer::Received;

class NetworkPumpTest : public testing::SessionTest {
 protected:
  // A connector that answers the connector login only: a session id is stored, no game login
  // has succeeded yet.
  static PeerOptions ConnectorLoginOnly() {
    PeerOptions o;
    o.autoLogin = false;
    return o;
  }
  void ConnectorLogin() {
    peer->onPacket(1, [](peer::ScriptedPeer& p, const Received&) {
      pb::CS2CLogin reply;
      reply.set_result(1);
      reply.set_account("account-1");
      reply.set_session("session-7f3a");
      p.sendConnector(1, peer::ScriptedPeer::Encode(reply));
    });
    // The relogin is answered with a successful game login.
    peer->onPacket(2, [](peer::ScriptedPeer& p, const Received&) {
      pb::GSS2CLogin game;
      game.set_result(1);
      game.set_created(true);
      p.sendProxy(1, game);
    });
    ASSERT_TRUE(C()->login("code-1", "chan", 7, "device"));
    ASSERT_TRUE(PumpUntil([] { return !Global::sessionID.empty(); }));
  }
  // Drops the link and steps until the client reports it.
  void Drop() {
    peer->closeConnection();
    ASSERT_TRUE(PumpUntil([&] { return C()->isOffline(); }));
  }
  size_t Relogins() {
    size_t n = 0;
    for (const auto& r : peer->received()) n += r.pid == 2;
    return n;
  }
};

class CountingListener : public ReconnectMgr::IReconnect {
 public:
  void OnReconnectServer() override { ++count; }
  int count = 0;
};

TEST_F(NetworkPumpTest, LoginSuccessRefreshesCachesAndEntersTheGame) {
  Start();
  Login();
  EXPECT_EQ(Global::account, "account-1");
  EXPECT_EQ(Global::sessionID, "session-7f3a");
  YarvFsm::SetData(YarvFsm::MainFsm(), YarvFsm::kChange2GameRunData, Value(EYarvGameStateType::YarvMainCityGameState));
  EnterGameRun();
  EXPECT_FALSE(YarvFsm::MainFsm()->HasData(YarvFsm::kChange2GameRunData));
  // The arena giant team is asked for by the player cache's refresh, then the team slots.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0], EEventKey::RequireGorunTeam);
  EXPECT_EQ(keys[1], EEventKey::RequireTeamSlotInfo);
  EXPECT_TRUE(peer->waitForProxy(17));  // all heroes
  EXPECT_TRUE(UIManager::Instance()->IsLoading("DownLoadingWaitUI") ||
              UIManager::Instance()->IsWinOpen("DownLoadingWaitUI"));

  // With an argument (a new player, the game already runs its guide state): no state change.
  keys.clear();
  EventCenter::Instance()->SendNotify(EEventKey::CSE_ON_LOGIN_SUCCESS, {Value(1)});
  EXPECT_EQ(Count(EEventKey::DungeonExitFromUI), 1);
  EXPECT_EQ(MainState(), "YarvGameRunState");
}

TEST_F(NetworkPumpTest, NewPlayerAfterLoginGoesThroughTheDungeonExitInstead) {
  Start();
  Login();
  EventCenter::Instance()->SendNotify(EEventKey::CSE_ON_LOGIN_SUCCESS, {Value(1)});
  EXPECT_EQ(Count(EEventKey::DungeonExitFromUI), 1);
  EXPECT_EQ(MainState(), "YarvLoginState");
}

TEST_F(NetworkPumpTest, ReconnectTimingReloginAndRestore) {
  Start(ConnectorLoginOnly());
  ConnectorLogin();
  EnterGameRun();
  CountingListener listener;
  ReconnectMgr::ReconnectMgr::Register(&listener);

  // Before the first game login: the first attempt after just over 10 s.
  Drop();
  Frame(10.0f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 0);
  Frame(0.05f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 1);
  EXPECT_TRUE(Global::IsReconnecting);
  EXPECT_TRUE(UIManager::Instance()->IsWinOpen("ReconnectUI"));
  auto reconnects = [] { return XLuaManager::Instance()->GlobalTable().TryGet<int32_t>("reconnects").value_or(0); };

  // The peer accepts, pings; the relogin goes out with the stored session and server.
  ASSERT_TRUE(PumpUntil([&] { return Relogins() == 1; }));
  pb::CC2SReLogin relogin;
  for (const auto& r : peer->received())
    if (r.pid == 2) relogin.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
  EXPECT_EQ(relogin.session(), "session-7f3a");
  EXPECT_EQ(relogin.server_id(), 7);
  EXPECT_EQ(peer->connections(), 2);
  // The peer's game login answer restores the windows and the listeners.
  ASSERT_TRUE(PumpUntil([&] { return listener.count == 1; }));
  EXPECT_EQ(reconnects(), 1) << "the open reconnect panel was told";
  EXPECT_FALSE(Global::IsReconnecting);
  EXPECT_EQ(GameUpdate::Instance()->mCurAccumilatedReconnectTimes, 0);

  // After a successful game login the first attempt comes after just over 5 s, then every 10 s.
  peer->stopListening();
  Drop();
  Frame(5.0f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 1);
  Frame(0.05f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 2);
  Frame(10.0f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 2);
  Frame(0.05f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 3);
  EXPECT_EQ(GameUpdate::Instance()->mCurAccumilatedReconnectTimes, 2);
}

TEST_F(NetworkPumpTest, AStalePingCountsAsADrop) {
  Start();  // the peer pings on accept only
  Login();
  EnterGameRun();
  Frame(59.0f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 0);
  EXPECT_TRUE(GameUpdate::Instance()->IsConnected());
  Frame(1.5f);  // over 60 s since the ping: a long ping; the offline timer starts from 5
  EXPECT_FALSE(GameUpdate::Instance()->IsConnected());
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 0);
  Frame(3.6f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 1);
  ASSERT_TRUE(PumpUntil([&] { return Relogins() == 1 && logins.size() == 2; }));
  EXPECT_TRUE(GameUpdate::Instance()->IsConnected());
}

TEST_F(NetworkPumpTest, EighthAttemptShowsOneQuitNoticeAndConfirmingLogsOut) {
  Start(ConnectorLoginOnly());
  ConnectorLogin();
  EnterGameRun();
  peer->stopListening();
  Drop();
  for (int i = 0; i < 7; ++i) Frame(10.05f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 7);
  EXPECT_EQ(Box()->Current(), nullptr);
  // The 8th attempt and the ping age (over 180 s) fall due in the same frame: one notice.
  Frame(120.0f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 8);
  EXPECT_EQ(Box()->Queued(), 1u);
  EXPECT_EQ(BoxText(), "Desid_6|Desid_292");
  EXPECT_EQ(Box()->CurrentLayer(), UILayer::Reconnect);
  Frame(10.05f);
  EXPECT_EQ(Box()->Queued(), 1u);

  // A refusal shows it again on the next frame that meets the condition.
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_EQ(MainState(), "YarvGameRunState");
  Frame(0.02f);
  EXPECT_EQ(Box()->Queued(), 1u);
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_EQ(Count(EEventKey::OnLogout), 1);
  EXPECT_EQ(MainState(), "YarvLoginState");
  EXPECT_EQ(C(), nullptr);
}

TEST_F(NetworkPumpTest, WithoutNeedReconnectOnlyThePingAgeGivesUp) {
  Start(ConnectorLoginOnly());
  ConnectorLogin();
  EnterGameRun();
  Global::needReconnect = false;
  Drop();
  for (int i = 0; i < 17; ++i) Frame(10.05f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 0);
  EXPECT_EQ(Box()->Current(), nullptr);
  Frame(10.05f);  // now past 180 s since the last ping
  EXPECT_EQ(BoxText(), "Desid_6|Desid_292");
}

TEST_F(NetworkPumpTest, LoginStateRetriesWithoutLimitAndSendsNoRelogin) {
  Start(ConnectorLoginOnly());
  ConnectorLogin();
  // Back in the login state the connection comes back: no relogin.
  Drop();
  Frame(10.05f);
  ASSERT_TRUE(PumpUntil([&] { return peer->connections() == 2 && C()->isOk() && !GameUpdate::Instance()->Reconnecting; }));
  ASSERT_TRUE(C()->getCards());  // a marker: the stream keeps its order
  ASSERT_TRUE(peer->waitForProxy(17));
  EXPECT_EQ(Relogins(), 0u);
  EXPECT_EQ(GameUpdate::Instance()->mCurAccumilatedReconnectTimes, 0);

  peer->stopListening();
  Drop();
  for (int i = 0; i < 12; ++i) Frame(10.05f);
  EXPECT_EQ(Count(EEventKey::OnStartReconnect), 13);
  EXPECT_EQ(Box()->Current(), nullptr);
  EXPECT_NE(C(), nullptr);
}

TEST_F(NetworkPumpTest, WithoutSessionTheFirstDueAttemptStopsTheNetwork) {
  Start(ConnectorLoginOnly());
  EnterGameRun();
  Drop();
  Frame(10.05f);
  EXPECT_EQ(C(), nullptr);
  EXPECT_EQ(Box()->Current(), nullptr);
  EXPECT_EQ(MainState(), "YarvGameRunState");
}

TEST_F(NetworkPumpTest, RefusedReloginAsksForANewLogin) {
  PeerOptions o;
  o.reloginGameResult = 0;
  Start(o);
  Login();
  EnterGameRun();
  Drop();
  Frame(5.05f);
  ASSERT_TRUE(PumpUntil([&] { return Box()->Current() != nullptr; }));
  EXPECT_EQ(BoxText(), "need relogin|time out");
  ASSERT_TRUE(Box()->Answer(false));  // whatever the answer
  EXPECT_EQ(MainState(), "YarvLoginState");
  EXPECT_EQ(C(), nullptr);

  // No current server when the relogin falls due: the same path, nothing read from a null.
  Start(o);
  Login();
  EnterGameRun();
  Global::CurrentServer.reset();
  Drop();
  Frame(5.05f);
  ASSERT_TRUE(PumpUntil([&] { return Box()->Current() != nullptr; }));
  EXPECT_EQ(BoxText(), "need relogin|time out");
  EXPECT_TRUE(ErrorContains("no current server"));
  EXPECT_EQ(Relogins(), 0u);
}

TEST_F(NetworkPumpTest, ConnectorResults) {
  // 0 outside the login state logs out (the client is stopped inside its own pump).
  PeerOptions o;
  o.loginResult = 0;
  Start(o);
  EnterGameRun();
  ASSERT_TRUE(C()->login("code-1", "chan", 7, "device"));
  ASSERT_TRUE(PumpUntil([&] { return MainState() == "YarvLoginState"; }));
  EXPECT_EQ(Count(EEventKey::OnLogout), 1);
  EXPECT_EQ(C(), nullptr);
  Frame(0.02f);

  // 0 in the login state changes nothing.
  Start(o);
  ASSERT_TRUE(C()->login("code-1", "chan", 7, "device"));
  ASSERT_TRUE(peer->waitForPid(1));
  for (int i = 0; i < 20; ++i) Frame(0);
  EXPECT_EQ(Count(EEventKey::OnLogout), 1);
  EXPECT_NE(C(), nullptr);

  // 5: the old-version box, whose answer quits.
  o.loginResult = 5;
  Start(o);
  ASSERT_TRUE(C()->login("code-1", "chan", 7, "device"));
  ASSERT_TRUE(PumpUntil([&] { return Box()->Current() != nullptr; }));
  EXPECT_EQ(BoxText(), "Notice|" + std::string(GameUpdate::kOldVersionText));
  EXPECT_FALSE(E().App().quitRequested);
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_TRUE(E().App().quitRequested);
}

TEST_F(NetworkPumpTest, LogoutSetsTheIdentifyCodeFromItsArgument) {
  struct Case {
    std::vector<Value> args;
    const char* code;
  } cases[] = {{{}, ""}, {{Value("")}, ""}, {{Value("sdk-session")}, "sdk-session"}, {{Value(3)}, ""}};
  for (const auto& c : cases) {
    Global::IdentifyCode = "old";
    EventCenter::Instance()->SendNotify(EEventKey::OnLogout, Values(c.args.data(), c.args.size()));
    EXPECT_EQ(Global::IdentifyCode, c.code);
  }
  // In the login state a logout only reopens the login panel; a running network keeps running.
  Start();
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_NE(C(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsWinOpen("LoginUI"));
  // The platform's sign-out becomes the next identify code.
  ASSERT_NE(KvModule::Instance, nullptr);
  PLogout out;
  out.Set("SessionID", "from-sdk");
  KvModule::Instance->OnLogout.Invoke(out);
  EXPECT_EQ(Global::IdentifyCode, "from-sdk");
}

TEST_F(NetworkPumpTest, StartingAgainStopsTheRunningNetworkFirst) {
  Start();
  Login();
  EnterGameRun();
  auto first = std::move(peer);
  Start();  // the caches move to the new client; nothing is left on the old one
  EXPECT_TRUE(first->waitFor([](const std::vector<Received>&) { return true; }));
  Login();
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_EQ(C(), nullptr);
  EXPECT_EQ(MainState(), "YarvLoginState");
}

TEST_F(NetworkPumpTest, EachBackKeyPressQueuesOneLeaveBox) {
  for (int i = 0; i < 2; ++i) {
    E().Inputs().SetKey("escape", true);
    Frame(0.02f);
    E().Inputs().SetKey("escape", false);
    Frame(0.02f);
  }
  EXPECT_EQ(Box()->Queued(), 2u);
  EXPECT_EQ(BoxText(), "Notice|Are you sure you want to leave?");
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_FALSE(E().App().quitRequested);
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_TRUE(E().App().quitRequested);
}

TEST_F(NetworkPumpTest, AFailingReplyStillLetsThePumpDriveTheRest) {
  int battles = 0;
  auto& slots = SessionSlots::Get();
  auto saved = slots.BattleExecute;
  slots.BattleExecute = [&] { ++battles; };
  Start();
  Login();
  EnterGameRun();
  const int before = battles;
  peer->sendProxyData({32, 0, 0x0A, 0x7F, 0x01});  // S2C_GetPlayer whose record runs past its end
  ASSERT_TRUE(PumpUntil([&] { return ErrorContains("GSS2CGetPlayer"); }));
  EXPECT_GT(battles, before);
  EXPECT_NE(C(), nullptr);
  slots.BattleExecute = saved;
}

TEST_F(NetworkPumpTest, PauseAndResumeAreRelayed) {
  GorunTools::PauseGame();
  GorunTools::ContinueGame();
  EXPECT_EQ(Count(EEventKey::PauseGame), 1);
  EXPECT_EQ(Count(EEventKey::ContinueGame), 1);
}

}  // namespace
}  // namespace yarv

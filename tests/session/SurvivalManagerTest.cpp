/*
 * Drives the survival manager through connecting, losing the link, battles, rewards and leaving,
 * some tests over real sockets to scripted peers and others with replies handed straight to its
 * handlers. The manager, its data cache, the event centre and the window manager are process-wide
 * singletons, so the fixture clears the cache before a test and stops the network after it. The
 * manager moves on as frames are stepped, which is why the tests pump frames until a state or a
 * count is reached. What it does is read back from three places: events recorded by the fixture,
 * fields of the cache, and the frames a peer received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/HotFix.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "frame/YarvFsm.h"
#include "heroes/TeamLocalData.h"
#include "net/STClient.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/ScriptedPeer.h"
#include "session/ClientPlayerData.h"
#include "states/YarvGameStates.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalClient.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/YarvSurvivalTrainReadyState.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using Status = SurvivalTrainingManager::Status;
using K = EEventKey;

// Fixture that records bus events in `bus`, connection states in `walk` and main window moves in
// `firstNodes`. Its helpers hide the singletons behind M() and ST().
class SurvivalManagerTest : public testing::DungeonTest {
 protected:
  // Out-of-battle state 3002 is a FatalInjury; floors 4 to 5 and levels 10 to 20 have rows.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // The parameters are in ten-thousandths: 12500 becomes 1.25 and 5000 becomes 0.5. The stage
    // rows are picked by floor and the level row by entry level, both ends included in the ranges
    // given here. The multiplier test depends on these exact numbers.
    return {{"luasettings_outbattlestate", "return { [3002] = { ID = 3002, ForbiddenFight = 1 } }"},
            {"luasettings_survivalstageparam",
             R"(return { [1] = { Index = 1, StageStart = 1, StageEnd = 3, AttackParam = 10000, DefenseParam = 10000, LifeParam = 10000 },
                         [2] = { Index = 2, StageStart = 4, StageEnd = 5, AttackParam = 12500, DefenseParam = 11500, LifeParam = 13000 } })"},
            {"luasettings_survivallevelparam",
             R"(return { [1] = { Index = 1, LevelStart = 10, LevelEnd = 20, AttackParam = 20000, DefenseParam = 10000, LifeParam = 5000 } })"},
            {"luasettings_states", R"(return { [501] = { ID = 501, Name = "Stone skin", Icon = "buff/501" } })"}};
  }
  // The wait window and the main window need a bundle here, because tests ask the window manager
  // whether they are open.
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {testing::PanelBundle("SurvivalTrainingMainUI"), testing::PanelBundle("UIWaitConnect")};
  }
  // The base fixture is set up first, since registering handlers and clearing the cache need its
  // environment. The manager itself is left alone until a test uses it.
  void SetUp() override {
    DungeonTest::SetUp();
    for (K key : {K::OnCloseLoadingUI, K::FsmChangeGameRunState, K::StartSurvival, K::ExitSurvival,
                  K::GetSurvivalBaseInfo, K::DungeonExitFromUI}) {
      // The arguments are copied into a vector of their own so a test can read them long after the
      // notification returned. The key is captured by value because the loop variable changes with
      // the next pass.
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { bus.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // The handler is kept beside its key because UnRegister has to be given the same handler
      // again in TearDown.
      m_bus.emplace_back(key, h);
    }
    // Replaces the step that moves the main window to its first node with a counter, so a test can
    // tell how often the window was brought up after a login.
    SurvivalTrainingManager::MainWindowMoveToFirstNode() = [this](UIBase*) { ++firstNodes; };
    ST()->ClearDataOfAccount();
  }
  // The network stops first, while the recorded handlers are still registered and the base fixture
  // is still up. The hook and the handlers capture `this`, so both must be gone before the fixture
  // is destroyed.
  void TearDown() override {
    M()->StopNetwork();
    SurvivalTrainingManager::MainWindowMoveToFirstNode() = nullptr;
    if (EventCenter::Inited())
      for (auto& [key, h] : m_bus) EventCenter::Instance()->UnRegister(key, h);
    DungeonTest::TearDown();
  }

  static SurvivalTrainingManager* M() { return SurvivalTrainingManager::Instance(); }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  int BusCount(K key) const {
    return static_cast<int>(std::count_if(bus.begin(), bus.end(), [key](const auto& e) { return e.first == key; }));
  }
  // The game-run states asked for, in order.
  std::vector<EYarvGameStateType> StatesAsked() const {
    // Only events whose first value holds a game state are taken; an event with no value or with
    // another type is passed over instead of failing.
    std::vector<EYarvGameStateType> out;
    for (const auto& [key, v] : bus)
      if (key == K::FsmChangeGameRunState && !v.empty())
        if (auto s = v[0].Get<EYarvGameStateType>()) out.push_back(*s);
    return out;
  }
  // Steps frames with `dt` until the manager's state is `s`, noting each state it passes.
  bool StepTo(Status s, float dt = 0) {
    // The limit is three seconds of real time, while `dt` is game time. With the default of 0 the
    // frames wait for the socket without moving the offline clock on, so no retry can be caused by
    // the waiting itself.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      Frame(dt);
      // Noted before the comparison, so the state being waited for is itself the last entry of
      // `walk`.
      Note();
      if (M()->CurrentState() == s) return true;
      // Gives other threads a turn between frames, as the answer being waited for comes in over a
      // socket.
      std::this_thread::yield();
    }
    return false;
  }
  // Adds a state only when it differs from the last one noted, so many frames in Connecting give
  // one entry. A state entered and left within a single frame is not seen.
  void Note() {
    if (walk.empty() || walk.back() != M()->CurrentState()) walk.push_back(M()->CurrentState());
  }
  static size_t Pids(const peer::ScriptedPeer& p, STC2SProtocol id) {
    // One copy of the list is taken so that both iterators below belong to the same vector and the
    // count is of one moment.
    const auto rs = p.received();
    return static_cast<size_t>(std::count_if(rs.begin(), rs.end(), [id](const peer::Received& r) {
      return r.pid == static_cast<uint8_t>(id);
    }));
  }
  // Logs the session in and the manager into the survival peer.
  void LogInToSurvival(peer::ScriptedPeer& st) {
    // The player record comes before the address here, so the machine need not wait for it. The
    // helper returns void because gtest's fatal assertions require that.
    StartAndLoginWithPlayer(12);
    ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", st.port()));
    ASSERT_TRUE(StepTo(Status::Logined));
    // The bag is the last of the three things fetched after a login, so its three entries show
    // that the fetch has been answered and the cache is filled.
    ASSERT_TRUE(PumpUntil([&] { return ST()->m_lisBagInfos.size() == 3; }));
  }
  // Index and id differ on purpose: index 3 gives id 1003, so code that mixed the two up would
  // leave a different list of kept cards.
  static pb::S_CardInfoForBattle Card(int32_t index) {
    pb::S_CardInfoForBattle c;
    c.set_index(index);
    c.set_id(1000 + index);
    return c;
  }

  // Events in the order they were sent. Tests clear it between cases, so a count covers one case
  // alone.
  std::vector<std::pair<K, std::vector<Value>>> bus;
  // States in the order passed, without neighbouring repeats; filled by Note().
  std::vector<Status> walk;
  int firstNodes = 0;

 private:
  // Registrations to take back in TearDown, kept apart from the recorded events because tests
  // clear `bus`.
  std::vector<std::pair<K, EventCenter::EventHandler>> m_bus;
};

// Follows one connection from the address through login, a dropped link and the retry. The exact
// list of states is compared, so a skipped state fails as much as an extra one.
TEST_F(SurvivalManagerTest, TheConnectionWalksItsStatesAndRetriesOnlyPastThreeSecondsOffline) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  // The address comes before the player record: the machine waits in state 1.
  ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", st.port()));
  // Disconnected is put in by hand because the call above may already have left that state; Note()
  // then adds the state the machine is in now.
  walk = {Status::Disconnected};
  Note();
  // Every frame's state, also those the login's own pumping steps.
  E().AddEndOfFrameHook([this] {
    // The hook stays installed after the test body, so it first checks that the manager exists
    // before asking for its state.
    if (SurvivalTrainingManager::Inited() && !SurvivalTrainingManager::Destroyed()) Note();
  });
  StartAndLoginWithPlayer(12);
  // The baseline is read after the player's login, so panels closed by that login do not count
  // below.
  const int closesBefore = BusCount(K::OnCloseLoadingUI);
  ASSERT_TRUE(StepTo(Status::Logined));
  EXPECT_EQ(walk, (std::vector<Status>{Status::Disconnected, Status::WaitingPlayerInfo, Status::Connecting,
                                       Status::Connected, Status::Logining, Status::Logined}));
  EXPECT_TRUE(M()->IsLogined);
  // The login's fetch, in order, and the loading panel's close on the next frame.
  ASSERT_TRUE(st.waitForPid(static_cast<uint8_t>(STC2SProtocol::C2S_GetBag)));
  std::vector<uint8_t> order;
  // Keeps the three fetch requests and drops other traffic, such as the login frame with pid 1.
  for (const auto& r : st.received())
    if (r.pid >= 3 && r.pid <= 5) order.push_back(r.pid);
  EXPECT_EQ(order, (std::vector<uint8_t>{4, 3, 5}));  // cards, player, bag
  EXPECT_EQ(BusCount(K::OnCloseLoadingUI), closesBefore);
  // Logined is reached one frame before the panel is closed: the count is unchanged above and one
  // higher after this single frame.
  Frame();
  EXPECT_EQ(BusCount(K::OnCloseLoadingUI), closesBefore + 1);

  // The link drops: back to 2; exactly 3.0 s offline is no retry, the next frame past it is.
  st.closeConnection();
  ASSERT_TRUE(StepTo(Status::Connecting));
  // The offline clock is read instead of assumed, then three whole seconds are added. Sums of such
  // small whole numbers are exact in a float, so EXPECT_EQ can be used.
  const float before = M()->mReconnectingTime;
  for (int i = 0; i < 3; ++i) Frame(1.0f);
  EXPECT_EQ(M()->mReconnectingTime, before + 3.0f);
  EXPECT_EQ(M()->CurrentState(), Status::Connecting);
  EXPECT_EQ(st.connections(), 1);
  // Brings the clock to 3.25 s, past the limit. The retry sets it back to 0, so a later failure
  // would again get its full three seconds.
  Frame(0.25f);
  EXPECT_EQ(M()->mReconnectingTime, 0.0f);
  ASSERT_TRUE(StepTo(Status::Logined));
  EXPECT_EQ(st.connections(), 2);
  // One frame with pid 1 belongs to each login, so two of them show that the second connection
  // logged in again and did not merely connect.
  ASSERT_TRUE(st.waitFor([](const std::vector<peer::Received>& rs) {
    return std::count_if(rs.begin(), rs.end(), [](const peer::Received& r) { return r.pid == 1; }) == 2;
  }));
  EXPECT_EQ(st.refusedCount(), 0u);
}

// A refused login is final, unlike a lost link: the manager goes to Disconnected and stays there
// until it is given an address again.
TEST_F(SurvivalManagerTest, ARefusedLoginIsSaidAndANewStartRecovers) {
  peer::PeerOptions refusing;
  // The peer answers the login with result 3 instead of accepting it, which takes the manager from
  // Logining to Disconnected.
  refusing.survivalLoginResult = 3;
  peer::ScriptedPeer bad(peer::PeerMode::Survival, refusing);
  StartAndLoginWithPlayer(12);
  ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", bad.port()));
  ASSERT_TRUE(StepTo(Status::Logining));
  ASSERT_TRUE(StepTo(Status::Disconnected));
  EXPECT_EQ(M()->Client(), nullptr);
  EXPECT_FALSE(M()->IsLogined);
  // Five seconds is well past the three-second limit, so a retry clock still running in this state
  // would show up as a second connection.
  for (int i = 0; i < 5; ++i) Frame(1.0f);  // no retry while down
  EXPECT_EQ(bad.connections(), 1);

  peer::ScriptedPeer good(peer::PeerMode::Survival);
  // The same manager is used again with a new address, which shows that the refusal left nothing
  // behind that blocks a later start.
  ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", good.port()));
  ASSERT_TRUE(StepTo(Status::Logined));
}

// Replies are handed to the handler directly, so no server is involved. An unusable address must
// leave the manager Disconnected and still close the loading panel the player is looking at.
TEST_F(SurvivalManagerTest, AStartReplyWithABadAddressConnectsNowhere) {
  struct Case {
    std::string ip;
    int32_t port;
  };
  // An empty host, then ports on both sides of the valid range: 0 and -1 lie below it, and 65536
  // is one above the largest port, 65535.
  for (const Case& c : {Case{"", 4000}, Case{"127.0.0.1", 0}, Case{"127.0.0.1", 65536}, Case{"127.0.0.1", -1}}) {
    SCOPED_TRACE(c.ip + ":" + std::to_string(c.port));
    // Events and log are cleared for each case, since exactly one panel close and one error are
    // expected per reply.
    bus.clear();
    ClearLog();
    pb::GSS2CStartSurvival reply;
    reply.set_ip(c.ip);
    reply.set_port(c.port);
    M()->OnReceiveSurvivalStart(reply);
    EXPECT_EQ(M()->CurrentState(), Status::Disconnected);
    EXPECT_EQ(BusCount(K::OnCloseLoadingUI), 1);  // a failed start leaves no loading panel
    EXPECT_EQ(Errors().size(), 1u);
  }
  // A refused start closes the loading panel too; 108 says why.
  bus.clear();
  pb::GSS2CStartSurvival refused;
  // The address is a usable one here, so the result code alone is what keeps the manager from
  // connecting.
  refused.set_result(108);
  refused.set_ip("127.0.0.1");
  refused.set_port(4000);
  M()->OnReceiveSurvivalStart(refused);
  EXPECT_EQ(M()->CurrentState(), Status::Disconnected);
  EXPECT_EQ(BusCount(K::OnCloseLoadingUI), 1);
}

// A second address while logged in replaces the running client. The subscriptions belong to the
// client's life, so they must neither pile up over a restart nor stay after a stop.
TEST_F(SurvivalManagerTest, AStartOverAnEarlierClientClosesItAndStopNetworkLeavesOthersSubscribed) {
  peer::ScriptedPeer first(peer::PeerMode::Survival);
  peer::ScriptedPeer second(peer::PeerMode::Survival);
  LogInToSurvival(first);
  // The same count is expected after the second login; subscriptions left over from the first
  // client would raise it above 21.
  EXPECT_EQ(M()->PushSubscriptionCount(), 21u);
  ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", second.port()));
  // The old client goes at once, within the call. The new one is created by the frames that StepTo
  // runs next.
  EXPECT_EQ(M()->Client(), nullptr);  // the earlier one is gone
  ASSERT_TRUE(StepTo(Status::Logined));
  EXPECT_EQ(M()->PushSubscriptionCount(), 21u);
  EXPECT_EQ(first.connections(), 1);

  // The relic key reaches the manager while the client exists and never after; another
  // listener of the key stays.
  int others = 0;
  auto other = EventCenter::EventHandler::Lambda([&](Values) { ++others; });
  EventCenter::Instance()->Register(K::SurvivalTrainWaitShowRelics, other);
  // One notification takes one relic off the queue, so three become two.
  ST()->m_waitToShowRelics = {90000101, 90000102, 90000103};
  EventCenter::Instance()->SendNotify(K::SurvivalTrainWaitShowRelics);
  EXPECT_EQ(ST()->m_waitToShowRelics.size(), 2u);
  M()->StopNetwork();
  EXPECT_EQ(M()->Client(), nullptr);
  EXPECT_EQ(M()->CurrentState(), Status::Disconnected);
  EXPECT_FALSE(M()->IsLogined);
  // With the network stopped the manager no longer listens, so this relic stays in the queue,
  // while `others` goes from 1 to 2 and proves the event was sent.
  ST()->m_waitToShowRelics = {90000101};
  EventCenter::Instance()->SendNotify(K::SurvivalTrainWaitShowRelics);
  EXPECT_EQ(ST()->m_waitToShowRelics.size(), 1u);
  EXPECT_EQ(others, 2);
  // The handler refers to a local of this test, so it must be taken back before the test returns.
  EventCenter::Instance()->UnRegister(K::SurvivalTrainWaitShowRelics, other);
}

// While an open is unanswered, further clicks are swallowed and counted, and the sixth sends again
// so that a lost reply cannot lock the board. Traced here: 7 sends, five clicks on 8 do not, 9
// sends, five on 10 do not, 11 sends.
TEST_F(SurvivalManagerTest, TheCellOpenGuardSendsAgainOnTheSixthClickAndEachReplyIsHandledOnce) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  int moves = 0;
  auto moved = EventCenter::EventHandler::Lambda([&](Values) { ++moves; });
  EventCenter::Instance()->Register(K::SurvivalMove, moved);
  // Waits for exactly n open requests. Equality matters: a click that was sent but should have
  // been swallowed takes the count past n.
  auto opens = [&](size_t n) {
    return st.waitFor([n](const std::vector<peer::Received>& rs) {
      return static_cast<size_t>(std::count_if(rs.begin(), rs.end(), [](const peer::Received& r) {
               return r.pid == static_cast<uint8_t>(STC2SProtocol::C2S_Open);
             })) == n;
    });
  };
  // Two opens whose replies never come: after each, five clicks send nothing, the sixth sends.
  st.withholdReplies(static_cast<int32_t>(STS2CProtocol::S2C_Open));
  M()->OnMove(7);
  ASSERT_TRUE(opens(1));
  for (int i = 0; i < 5; ++i) M()->OnMove(8);
  M()->OnMove(9);
  ASSERT_TRUE(opens(2));
  st.flush();  // both answers withheld
  // Ends the withholding, so the open on cell 11 is the first to get its reply.
  st.withholdReplies(-1);
  for (int i = 0; i < 5; ++i) M()->OnMove(10);
  // Ten frames give a wrongly sent open time to reach the peer before the count is taken.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Pids(st, STC2SProtocol::C2S_Open), 2u);
  M()->OnMove(11);
  ASSERT_TRUE(opens(3));
  // The one reply that comes is handled once, not once per open still waiting.
  ASSERT_TRUE(PumpUntil([&] { return moves > 0; }));
  // More frames after the first move event, because a second handling of the same reply could come
  // later and would raise `moves` to 2.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(moves, 1);
  // The position comes from the open that was answered, the last one, and the reply also releases
  // the guard against further clicks.
  EXPECT_EQ(ST()->CurPos, 11);
  EXPECT_FALSE(M()->isWaitReceiveMove);
  EventCenter::Instance()->UnRegister(K::SurvivalMove, moved);
}

// A battle start stores the team in the cache, cut to six and without heroes who may not fight,
// and works out the multipliers from floor and entry level. It asks for the battle state only if
// that is not current yet.
TEST_F(SurvivalManagerTest, TheBattleStartTrimsTheTeamToTheFightsSlotsAndAppliesTheMultipliers) {
  StartAndLoginWithPlayer(12);
  struct Case {
    int cards;
    std::vector<int32_t> kept;
  };
  // A team of five stays whole. With 7, 8 and 9 cards the first six are kept in their order and
  // the rest dropped.
  for (const Case& c : {Case{5, {1, 2, 3, 4, 5}}, Case{7, {1, 2, 3, 4, 5, 6}}, Case{8, {1, 2, 3, 4, 5, 6}},
                        Case{9, {1, 2, 3, 4, 5, 6}}}) {
    SCOPED_TRACE(c.cards);
    pb::SurvivalS2CStartBattle msg;
    for (int32_t i = 1; i <= c.cards; ++i) *msg.add_a_cards() = Card(i);
    M()->OnReceiveStartBattle(msg);
    std::vector<int32_t> kept;
    for (const auto& card : ST()->stBattleInfo.a_cards()) kept.push_back(card.index());
    EXPECT_EQ(kept, c.kept);
  }
  // The first start switched to the battle state; the later ones found it current.
  EXPECT_EQ(StatesAsked(), std::vector<EYarvGameStateType>{EYarvGameStateType::YarvSurvivalTrainGameState});
  // The switch is waited for because the part below expects no further request, which holds only
  // once the battle state is current.
  ASSERT_TRUE(PumpUntil([] {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && fsm->CurrentState() &&
           fsm->CurrentState()->EnumType() ==
               GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainGameState);
  }));
  // A fatally injured hero stays out; floor 4 and level 12 find their rows.
  pb::S_OutBattleState injury;
  // Hero 2 gets state 3002, whose row has ForbiddenFight = 1, so of the cards 1 to 4 the second is
  // left out.
  injury.set_targetindex(2);
  injury.set_index(1);
  injury.set_id(3002);
  ST()->OnChangeOutBattleBuffs(injury, true);
  // Floor 4 falls into the stage row 4 to 5, and level 12 into the level row 10 to 20.
  ST()->CurFloor = 4;
  ST()->EnterLevel = 12;
  bus.clear();
  pb::SurvivalS2CStartBattle msg;
  for (int32_t i = 1; i <= 4; ++i) *msg.add_a_cards() = Card(i);
  M()->OnReceiveStartBattle(msg);
  std::vector<int32_t> kept;
  for (const auto& card : ST()->stBattleInfo.a_cards()) kept.push_back(card.index());
  EXPECT_EQ(kept, (std::vector<int32_t>{1, 3, 4}));
  // Each multiplier is stage times level. Attack is 12500 / 10000 = 1.25 times 20000 / 10000 = 2,
  // so 2.5; defence is 1.15 times 1; life is 1.3 times 0.5, so 0.65.
  EXPECT_FLOAT_EQ(ST()->DynamicAttackParam, 1.25f * 2.0f);
  EXPECT_FLOAT_EQ(ST()->DynamicDefenseParam, 1.15f);
  EXPECT_FLOAT_EQ(ST()->DynamicLifeParam, 1.3f * 0.5f);
  EXPECT_TRUE(StatesAsked().empty());

  // No matching row: the multipliers stay 1. A refused start changes nothing.
  ST()->CurFloor = 40;
  // Floor 40 and level 2 lie outside the rows, so the values of the previous battle must go back
  // to 1 instead of being carried over.
  ST()->EnterLevel = 2;
  M()->OnReceiveStartBattle(msg);
  EXPECT_FLOAT_EQ(ST()->DynamicAttackParam, 1.0f);
  EXPECT_FLOAT_EQ(ST()->DynamicDefenseParam, 1.0f);
  EXPECT_FLOAT_EQ(ST()->DynamicLifeParam, 1.0f);
  msg.set_result(117);
  // The refused message carries no cards, so a handler that stored it anyway would leave 0 cards
  // in the cache instead of the 3 from before.
  msg.clear_a_cards();
  M()->OnReceiveStartBattle(msg);
  EXPECT_EQ(ST()->stBattleInfo.a_cards_size(), 3);
}

// The wait window normally goes when a reply arrives. These cases take the reply away, by a lost
// link, a stop or a refusal, and check that the player is not left behind a window that blocks the
// screen.
TEST_F(SurvivalManagerTest, WaitWindowsGoWithTheLinkAndRefusalsLeaveNoScreenBlocked) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  auto waiting = [] { return UIManager::Instance()->IsWinOpen("UIWaitConnect"); };
  // A battle start whose reply is lost with the link: the wait window goes with it.
  st.withholdReplies(static_cast<int32_t>(STS2CProtocol::S2C_StartBattle));
  M()->RequirSTBattleStart(14, {1, 2});
  ASSERT_TRUE(PumpUntil(waiting));
  st.closeConnection();
  // Frames of zero length let the manager notice the loss without the retry beginning, so the wait
  // window is checked before any new login.
  ASSERT_TRUE(StepTo(Status::Connecting));
  EXPECT_FALSE(waiting());
  st.withholdReplies(-1);
  // Half-second frames carry the offline clock over its limit: counted from 0, six of them make
  // 3.0 s, which is not enough, and the seventh makes 3.5 s.
  ASSERT_TRUE(StepTo(Status::Logined, 0.5f));
  // The same for an event entered just before the network stops.
  WaitConnectMgr::WaitConnectMgr::ShowPop();
  M()->EnterEvent(14);
  ASSERT_TRUE(PumpUntil(waiting));
  M()->StopNetwork();
  EXPECT_FALSE(waiting());

  // A refused finish is said and the result window still opens; a refused reset closes the
  // loading panel.
  std::vector<std::string> toasts, windows;
  // Takes the notice call and keeps its text, the second argument, so the words shown to the
  // player can be compared.
  hotfix::Bind("Message.sendNotice_Text", [&](Values args) {
    toasts.push_back(*args[1].Get<std::string>());
    return Value();
  });
  // Only the window's name is recorded; the empty value returned means no window object is handed
  // back.
  hotfix::Bind("UIManager.GetAsync", [&](Values args) {
    windows.push_back(*args[1].Get<std::string>());
    return Value();
  });
  pb::SurvivalS2CFinishBattle finish;
  // Result 117 is turned into the text E_InvalidBattle, and the result window is still asked for
  // so the player can leave the battle.
  finish.set_result(117);
  M()->OnReceiveFinishBattle(finish);
  EXPECT_EQ(toasts, std::vector<std::string>{"E_InvalidBattle"});
  EXPECT_EQ(windows, std::vector<std::string>{"SurTrainingBattleResultUI"});
  bus.clear();
  M()->OnReset(108);
  EXPECT_EQ(BusCount(K::OnCloseLoadingUI), 1);
}

// One push may carry plain rewards, relics and buffs. Plain rewards go to a popup, the others into
// queues shown one after another, and the state of the game decides whether the popup appears.
TEST_F(SurvivalManagerTest, RewardPushesQueueRelicsAndBuffsAndPopUpOnlyInTheCityOrTheReadyState) {
  StartAndLoginWithPlayer(12);
  std::vector<std::vector<int32_t>> popups;
  hotfix::Bind("SurvivalTrainingManager.ShowRewards", [&](Values args) {
    std::vector<int32_t> types;
    // A popup whose rewards cannot be read still adds an empty list, so the number of popups stays
    // right.
    if (auto rewards = args[1].Get<std::vector<Reward>>())
      for (const auto& r : *rewards) types.push_back(r.Type);
    popups.push_back(types);
    return Value();
  });
  std::vector<std::string> windows;
  hotfix::Bind("UIManager.GetAsync", [&](Values args) {
    std::string line = *args[1].Get<std::string>();
    // Appends the window's parameters after the name, leaving out the first. An empty parameter
    // adds just a blank, which is why the buff line expected below ends in one.
    if (auto list = args[5].Get<std::vector<Value>>())
      for (size_t i = 1; i < list->size(); ++i) line += " " + ToText((*list)[i]);
    windows.push_back(line);
    return Value();
  });
  pb::RewardInfos msg;
  // Types 24 to 26 are left out of the popup, 90000001 and 90000002 go to the relic queue, and
  // 90000000 and 1002 remain for the popup. So 90000000 itself does not yet count as a relic.
  for (int32_t type : {24, 25, 26, 90000000, 90000001, 1002, 90000002}) {
    auto* info = msg.add_infos();
    info->set_type(type);
    info->set_num(3);
  }
  msg.add_states()->set_id(501);
  M()->OnReceiveRewardShow(msg);  // in the main city
  EXPECT_EQ(popups, (std::vector<std::vector<int32_t>>{{90000000, 1002}}));
  // The buff and the first relic are shown at once. The second relic waits in the queue until the
  // next check.
  EXPECT_EQ(windows, (std::vector<std::string>{"BUffTips buff/501 Stone skin ", "NewHeroShowUI 90000001 IsfromST"}));
  EXPECT_EQ(ST()->m_waitToShowRelics, std::deque<int32_t>{90000002});
  EXPECT_TRUE(ST()->m_waitToShowBuffs.empty());
  windows.clear();
  EventCenter::Instance()->SendNotify(K::SurvivalTrainWaitShowRelics);  // no client: not listened to
  EXPECT_TRUE(windows.empty());
  // Called directly, the check works without a client; what was absent above was only the
  // subscription to the event.
  M()->OnCheckRelicsWaitShow();
  EXPECT_EQ(windows, std::vector<std::string>{"NewHeroShowUI 90000002 IsfromST"});

  // In the survival battle the popup is dropped; the queues still fill.
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSurvivalTrainGameState);
  ASSERT_TRUE(PumpUntil([] {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && fsm->CurrentState() &&
           fsm->CurrentState()->EnumType() ==
               GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainGameState);
  }));
  // Cleared so that the same message, sent a second time in the battle state, is judged by itself.
  popups.clear();
  M()->OnReceiveRewardShow(msg);
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(ST()->m_waitToShowRelics.size(), 1u);  // one shown, one waiting
}

// Base info is stored by both handlers, but only the one with `AndOpen` may change the game state
// or show the notice.
TEST_F(SurvivalManagerTest, BaseInfoOpensTheModeOrSaysThereIsNoChallengeAndReadsTheSeasonDates) {
  StartAndLoginWithPlayer(12);
  std::vector<std::string> boxes;
  hotfix::Bind("Message.Show", [&](Values args) {
    boxes.push_back(*args[1].Get<std::string>() + ": " + *args[2].Get<std::string>());
    return Value();
  });
  struct Case {
    int32_t floor, count;
    bool opens;
  };
  // In the main city: a run in progress opens the mode without challenges left.
  for (const Case& c : {Case{0, 0, false}, Case{3, 0, true}}) {
    // The refusing case runs first, while the city is certainly still the current state; the
    // second one asks to leave it.
    SCOPED_TRACE(std::to_string(c.floor) + " " + std::to_string(c.count));
    bus.clear();
    boxes.clear();
    pb::GSS2CGetSurvivalBaseInfo info;
    info.set_floor(c.floor);
    info.set_count(c.count);
    M()->OnGetSuvivalBaseInfoAndOpen(info);
    // The floor is stored in both cases, also when the mode does not open.
    EXPECT_EQ(ST()->Floor, c.floor);
    EXPECT_EQ(StatesAsked().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(boxes, c.opens ? std::vector<std::string>{} : std::vector<std::string>{"Notice: No chanllenge number"});
  }
  // The season: the start is read unsigned, the end one second before start + duration.
  pb::GSS2CGetSurvivalBaseInfo info;
  // As a signed number this value is negative. Read unsigned it is 2147483664, just past the
  // signed 32-bit limit, and with a duration of 0 the end falls one second before the start.
  info.set_curseasonstarttime(static_cast<int32_t>(0x80000010u));
  info.set_seasondurationtime(0);
  M()->OnGetSuvivalBaseInfo(info);
  EXPECT_EQ(ST()->SeasonStartDate, int64_t{0x80000010});
  EXPECT_GT(ST()->SeasonStartDate, int64_t{2147483647});  // after 2038
  EXPECT_EQ(ST()->SeasonEndDate, ST()->SeasonStartDate - 1);
  info.set_curseasonstarttime(1767225600);
  info.set_seasondurationtime(86400);
  M()->OnGetSuvivalBaseInfo(info);
  // A duration of 86400 seconds ends at start + 86399, the last second that still belongs to the
  // season.
  EXPECT_EQ(ST()->SeasonEndDate, 1767225600 + 86399);
}

// --- the service against the connector peer ---

TEST_F(SurvivalManagerTest, TheServiceSendsTheEntryRequestsAndEachReplyIsHandledOnce) {
  // The survival peer is created before the connector's options, because its port is what the
  // connector will hand out in the start reply.
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  peer::PeerOptions options;
  options.pushPlayer = true;
  options.sampleSurvival = true;
  options.survivalPort = st.port();
  Start(options);
  Login();
  EnterGameRun();
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  // The player record's own base-info request, stored only.
  ASSERT_TRUE(PumpUntil([] { return ClientSurvivalTrainingData::Instance()->CurChanllengeCountMax == 3; }));
  // The reply to the login's own request filled the cache but must not have opened the mode.
  EXPECT_TRUE(StatesAsked().empty());

  // The start: the prepared team in position order, an empty one as an empty list.
  ST()->STTeamPreparePosInfo = std::make_shared<ClientSurvivalTrainingData::PosList>(
      ClientSurvivalTrainingData::PosList{{0, 12}, {1, 5}, {2, 9}});
  // The second number of each pair is what is sent, ordered by the first: positions 0, 1 and 2
  // give 12, 5 and 9.
  Bus(K::StartSurvival);
  Settle();
  auto start = LastRequest<pb::GSC2SStartSurvival>(C2SProtocol::C2S_StartSurvival);
  EXPECT_EQ(std::vector<int32_t>(start.indexs().begin(), start.indexs().end()), (std::vector<int32_t>{12, 5, 9}));
  ASSERT_TRUE(PumpUntil([] { return SurvivalTrainingManager::Instance()->CurrentState() != Status::Disconnected; }));
  EXPECT_EQ(M()->ST_IP, "127.0.0.1");
  // Stopped between the two starts, so the second begins from Disconnected like the first.
  M()->StopNetwork();
  ST()->STTeamPreparePosInfo = std::make_shared<ClientSurvivalTrainingData::PosList>();
  Bus(K::StartSurvival);
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SStartSurvival>(C2SProtocol::C2S_StartSurvival).indexs_size(), 0);
  // The second start's reply must be dealt with before the stop; if it came afterwards it would
  // start the connection again.
  ASSERT_TRUE(PumpUntil([this] { return SurvivalTraining::SurvivalWaits(*C()).start.pending() == 0; }));
  M()->StopNetwork();

  // The exit carries the floor and score 0; a floor that is no number sends nothing.
  const size_t exits = CountOf(C2SProtocol::C2S_ExitSurvival);
  Bus(K::ExitSurvival, {Value("x3")});
  Bus(K::ExitSurvival, {Value("3")});
  Settle();
  // Of the two exit events only "3" led to a request, so the count rises by one.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_ExitSurvival), exits + 1);
  auto exit = LastRequest<pb::GSC2SExitSurvival>(C2SProtocol::C2S_ExitSurvival);
  EXPECT_EQ(exit.floor(), 3);
  EXPECT_EQ(exit.score(), 0);

  // Two base-info requests in flight, [0] and [1] (which acts as no argument): each reply is
  // handled once, the second opens the mode once.
  bus.clear();
  // A floor the reply does not carry, so finding 0 afterwards proves that the reply was stored.
  ST()->Floor = -5;
  Bus(K::GetSurvivalBaseInfo, {Value(int32_t{0})});
  Bus(K::GetSurvivalBaseInfo, {Value(int32_t{1})});
  // Both are counted before a frame is pumped, so they are truly under way together. One ready
  // state afterwards shows that neither reply was handled for the other request as well.
  EXPECT_EQ(SurvivalTraining::SurvivalWaits(*C()).baseInfo.pending(), 2u);
  ASSERT_TRUE(PumpUntil([this] { return SurvivalTraining::SurvivalWaits(*C()).baseInfo.pending() == 0; }));
  EXPECT_EQ(ST()->Floor, 0);
  EXPECT_EQ(StatesAsked(), std::vector<EYarvGameStateType>{EYarvGameStateType::YarvSurvivalTrainReadyState});
}

// --- the whole road against both peers ---

TEST_F(SurvivalManagerTest, TheRoadIntoARunReachesTheMainWindowAndSurvivesADrop) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  peer::PeerOptions options;
  options.pushPlayer = true;
  options.sampleSurvival = true;
  options.survivalPort = st.port();
  Start(options);
  Login();
  EnterGameRun();
  // The base info of the login is awaited first, so that it cannot be mistaken for the reply
  // requested next.
  ASSERT_TRUE(PumpUntil([] { return ClientSurvivalTrainingData::Instance()->CurChanllengeCountMax == 3; }));

  // The entry: base info with the window, the ready state, the start from it.
  M()->OnRequirSurvivalBaseInfo(1);
  auto inReady = [] {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && fsm->CurrentState() &&
           fsm->CurrentState()->EnumType() ==
               GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainReadyState);
  };
  ASSERT_TRUE(PumpUntil(inReady));
  EXPECT_EQ(ST()->SeasonStartDate, 1767225600);
  // The hub closes its own loading panel a frame after its scene is there.
  ASSERT_TRUE(PumpUntil([] {
    // The cast gives null while another state is current, so the condition simply stays false
    // until the hub is there.
    auto* hub = dynamic_cast<YarvSurvivalTrainReadyState*>(YarvFsm::GameRunFsm()->CurrentState());
    return hub && hub->isSceneReady;
  }));
  // Two frames let the hub's own panel close go out before the baseline is read, so that only
  // closes caused by the start are counted.
  Frame();
  Frame();
  const int closesBefore = BusCount(K::OnCloseLoadingUI);
  M()->OnRequirSurvivalStart();
  // Window loading is asynchronous, so the panel may be either still loading or already open at
  // this moment.
  EXPECT_TRUE(UIManager::Instance()->IsLoading("DownLoadingWaitUI") ||
              UIManager::Instance()->IsWinOpen("DownLoadingWaitUI"));
  walk = {M()->CurrentState()};
  ASSERT_TRUE(StepTo(Status::Logined));
  // The start reply (state 1) and the client's creation (2) may fall in one frame.
  walk.erase(std::remove(walk.begin(), walk.end(), Status::WaitingPlayerInfo), walk.end());
  EXPECT_EQ(walk, (std::vector<Status>{Status::Disconnected, Status::Connecting, Status::Connected, Status::Logining,
                                       Status::Logined}));
  ASSERT_TRUE(PumpUntil([this] { return firstNodes == 1; }));
  EXPECT_TRUE(UIManager::Instance()->IsWinOpen("SurvivalTrainingMainUI"));
  // One close for the whole way from the start request to the main window; a second would mean
  // that two steps each closed the panel.
  EXPECT_EQ(BusCount(K::OnCloseLoadingUI), closesBefore + 1);
  EXPECT_EQ(ST()->CurFloor, 1);

  // A drop in the middle of the run: reconnect, log in again, the main window back.
  st.closeConnection();
  ASSERT_TRUE(StepTo(Status::Connecting));
  ASSERT_TRUE(StepTo(Status::Logined, 0.5f));
  // The counter goes from 1 to 2, so the main window was set up anew after the second login and
  // not just left standing.
  ASSERT_TRUE(PumpUntil([this] { return firstNodes == 2; }));
  EXPECT_EQ(st.connections(), 2);

  // The exit: the floor goes to the game server, the survival link logs out and stops.
  M()->OnRequirSurvivalExit();
  // The exit is complete once the client is gone; the floor sent, the state and the closed window
  // are read after that.
  ASSERT_TRUE(PumpUntil([] { return SurvivalTrainingManager::Instance()->Client() == nullptr; }));
  EXPECT_EQ(LastRequest<pb::GSC2SExitSurvival>(C2SProtocol::C2S_ExitSurvival).floor(), 1);
  EXPECT_EQ(M()->CurrentState(), Status::Disconnected);
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("SurvivalTrainingMainUI"));
  // The logout must still reach the peer although the client object no longer exists.
  ASSERT_TRUE(st.waitForPid(static_cast<uint8_t>(STC2SProtocol::C2S_Logout)));
  EXPECT_EQ(st.refusedCount(), 0u);
}

// Uses the cache and the manager from a Lua script, the way window scripts do, and compares what
// the script sees with the C++ side.
TEST_F(SurvivalManagerTest, AScriptReadsTheFloorThePeerSentAndAsksItToCloseAShop) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // Five values come back in the order of the return line. Lua lists count from 1, so `cells[1]`
  // is the entry that C++ reads as `CurMapGridInfo[0]`, and an unknown id such as 99 must give
  // nil.
  auto got = env.DoString<Value>(R"(
      local cache = yarv.ClientSurvivalTrainingData.Instance()
      local cells = cache.CurMapGridInfo
      local seven = cache:GetGridInfoByID(7)
      yarv.SurvivalTrainingManager.Instance():OnRequirCloseShop(7)
      return cache.CurFloor, #cells, cells[1].id, seven and seven.id, cache:GetGridInfoByID(99) == nil
  )", "survival");
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(ValueCast<int32_t>(got[0]), ST()->CurFloor);
  EXPECT_EQ(ValueCast<int32_t>(got[0]), 1);
  EXPECT_EQ(ValueCast<int32_t>(got[1]), 36);
  EXPECT_EQ(ValueCast<int32_t>(got[2]), ST()->CurMapGridInfo[0].id());
  EXPECT_EQ(ValueCast<int32_t>(got[3]), 7);
  EXPECT_EQ(got[4].Get<bool>(), true);
  // The script's call goes all the way to the peer, and it must arrive there exactly once.
  EXPECT_TRUE(PumpUntil([&] { return Pids(st, STC2SProtocol::C2S_CloseShop) == 1; }));
}

}  // namespace
}  // namespace yarv

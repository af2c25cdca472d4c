// Three team-battle clients in one process, each with its own battle-server session, fight
// session, engine (its own fight id) and presentation, against the in-process three-seat battle
// room on loopback: every turn is played on its host and replayed on the other two, a client that
// misses a round catches up, bad records are refused while the fight goes on, and a teammate's
// drop and return reach the others.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "fight/BattleManager.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightRandom.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "fight/TeamBattleFightServe.h"
#include "fightview/FightPerformance.h"
#include "fightview/TimeLineTask.h"
#include "frame/EventCenter.h"
#include "peers/BattleRoomPeer.h"
#include "tests/fight/FightPlay.h"
#include "tests/fight/FightSessionFixture.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using peer::BattleRoomPeer;
using R = TeamBattleFightServe::RecordCheck;

// Ends each handed-over action one frame later. A cast asks the client's presentation for the
// stage it would play and takes the next timeline task id, as the stage's first task does.
class RoomClient : public FightClient {
 public:
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    last = action->GetActionType();
    pending = true;
    auto cast = std::dynamic_pointer_cast<FPACastSkill>(action);
    auto* view = dynamic_cast<FightPerformance*>(fightPerformance);
    if (!cast || !view) return;
    auto unitOf = [view](const PerformanceUnitPtr& u) { return u ? view->GetUnitByIndex(u->index) : nullptr; };
    const auto caster = unitOf(cast->actionUnit);
    const bool heroCaster = !caster || view->IsPlayerUnit(caster->index);
    std::shared_ptr<FightUnit> other;
    for (const auto& t : cast->targets)
      if (auto u = unitOf(t); u && view->IsPlayerUnit(u->index) != heroCaster) {
        other = u;
        break;
      }
    const std::string stage = heroCaster ? view->HumanStageName(*cast, other) : view->GiantStageName(*cast, other);
    casts.push_back(stage + " #" + std::to_string(TimeLineTask::id()));
  }
  void Execute() override {
    if (!pending) return;
    pending = false;
    OnOneActionEnd(last);
  }
  std::string last;
  bool pending = false;
  std::vector<std::string> casts;  // "stage #task id" of every cast played, hosted or replayed
};

class RoomSession : public TeamBattleFightServe {
 public:
  RoomSession() { CreateClient(); }
  void CreateClient() override { fightClient = std::make_shared<RoomClient>(); }
};

// One player's client: its own battle-server session and fight session.
struct Player {
  std::string uuid;
  std::shared_ptr<BattleManager> manager;
  std::unique_ptr<RoomSession> serve;
  FightPerformance* view = nullptr;  // the client's own presentation
  std::map<int32_t, std::string> applied;  // battle round -> the engine right after its record
  std::map<int32_t, std::string> sent;     // battle round -> the engine as it sent its turn
  // Each hosted player's turn at its round's start: (the turn's player, the engine's current one).
  std::vector<std::pair<std::string, std::string>> hostedStarts;
  // What a real client keeps process-wide, and three clients in one process would share: the
  // presentation's fight generator and the timeline's task-id counter. Each client's work runs
  // with its own (Player's As).
  std::shared_ptr<FightRandom> random = std::make_shared<FightRandom>(100);
  int32_t taskId = 0;
};

// Runs `work` as client `p` would in its own process: with its own fight generator and task ids.
template <class F>
void As(Player& p, F&& work) {
  FightGlobals::mFightRandom() = p.random;
  TimeLineTask::set_idValue(p.taskId);
  work();
  p.random = FightGlobals::mFightRandom();
  p.taskId = TimeLineTask::_idValue();
}

// What the rounds left in an engine: round, turn, morale (which no record carries), groups,
// dead list, every unit, and the engine's own states with their life counters and flags.
std::string State(TeamBattleFightServe& s) {
  std::string out = "round " + std::to_string(s.core->Round()) + " turn '" + s.TurnPlayer() + "' morale " +
                    std::to_string(s.core->curMorale()) + " groups " + std::to_string(s.core->groupIndex) + " dead";
  for (int32_t d : s.core->deadList) out += " " + std::to_string(d);
  for (auto* team : {&s.core->teamPlayer, &s.core->teamEnemy})
    for (const auto& u : *team)
      if (u)
        out += " | " + std::to_string(u->index) + ":" + std::to_string(u->life) + "/" + std::to_string(u->power) + "/" +
               std::to_string(u->powerPool) + (u->isActionCompleted ? " done" : " open") + " " + u->mPlayerUUID;
  for (const auto& [unit, list] : FightStateManager::Instance()->GetDungeonRecordData(s.core->FightUniqueID())) {
    out += " | states " + std::to_string(unit) + ":";
    for (const auto& st : list) {
      out += " " + std::to_string(st.StateID) + "(" + std::to_string(st.LifeCounter) + ")";
      for (int32_t flag : st.stateFlags) out += "f" + std::to_string(flag);
    }
  }
  return out;
}

class TeamBattleRoomTest : public FightSessionTest {
 protected:
  void SetUp() override {
    FightSessionTest::SetUp();
    if (HasFatalFailure()) return;
    DungeonFightRecord::Instance()->InitData();
    room = std::make_unique<BattleRoomPeer>(std::vector<std::string>{"p1", "p2", "p3"}, 1, awaySeats);
    // Before any traffic: a slow client must not see a round pass before its rule is set.
    for (const auto& [round, uuid] : drops) room->dropRoundData(round, uuid);
    states = EventCenter::EventHandler::Lambda([this](Values v) {
      if (v.size() == 2) stateEvents.push_back(ToText(v[0]) + ":" + ToText(v[1]));
    });
    EventCenter::Instance()->Register(EEventKey::TeamDungeonSetPlayerStateInBattle, states);
    for (int32_t seat = 0; seat < 3; ++seat) {
      const std::string uuid = "p" + std::to_string(seat + 1);
      if (awaySeats.contains(uuid)) continue;
      auto& p = players.emplace_back();
      p.uuid = uuid;
      p.manager = std::make_shared<BattleManager>();
      p.manager->mLocalPlayerUUID = p.uuid;
      p.taskId = TimeLineTask::_idValue();
      // The login goes out from Execute once the link is up.
      (void)p.manager->StartBattleNetWork("127.0.0.1", room->port());
    }
    ASSERT_TRUE(PumpUntil([&] { return std::all_of(players.begin(), players.end(), [](auto& p) { return p.manager->mLoggedIn; }); }));
    for (size_t seat = 0; seat < players.size(); ++seat) As(players[seat], [&] {
      auto& p = players[seat];
      p.serve = std::make_unique<RoomSession>();
      p.serve->mBattleManager = p.manager.get();
      p.serve->mFightUniqueID = static_cast<int32_t>(seat) + 1;
      auto* client = &Client(p);
      p.view = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
      client->fightPerformance = p.view;
      p.view->AttackController(client);
      p.serve->Open();
      p.serve->OnGetFightData(SampleHeroes(), SampleArea(), std::map<int32_t, std::string>{{1, "p1"}, {2, "p2"}, {3, "p3"}}, 30,
                              -1, -1);
      p.serve->FightPrepare();
      p.serve->FightStartFighting();
      Player* self = &p;
      p.serve->SendRoundData = [self](int32_t round, const std::string& uuid, const std::vector<uint8_t>& bytes) {
        self->sent[round] = State(*self->serve);
        return self->manager->SendRoundData(round, uuid, bytes);
      };
      // After the manager's own handler: the engine as the record left it.
      p.manager->Client()->OnRoundData.Add(
          engine::Delegate<int32_t, std::string, std::vector<uint8_t>>::Lambda([self](int32_t round, std::string, std::vector<uint8_t>) {
            self->applied[round] = State(*self->serve);
          }));
    });
    ASSERT_TRUE(PumpUntil([&] { return std::all_of(players.begin(), players.end(), [](auto& p) { return p.manager->mGameInfo != nullptr; }); }));
    for (auto& p : players) ASSERT_TRUE(p.manager->GameLoaded());
    ASSERT_TRUE(PumpUntil([&] { return std::all_of(players.begin(), players.end(), [](auto& p) { return p.manager->mCurRound >= 1; }); }));
    // The rounds start with the test: a slow client must not find rounds passed without it.
    acting = true;
    stateEvents.clear();
    ClearLog();
  }
  void TearDown() override {
    for (auto& p : players) {
      if (p.view) engine::Engine::Current().DestroyImmediate(p.view->Object());
      p.serve.reset();
      if (p.manager) p.manager->ClearData();
    }
    players.clear();
    room.reset();
    if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::TeamDungeonSetPlayerStateInBattle, states);
    FightSessionTest::TearDown();
  }

  // One frame of every client not paused: the link, then the session (not for a frozen client,
  // which only takes its messages); once the set-up is done, a hosting client's heroes act as the
  // auto fight would.
  void Frame() {
    for (auto& p : players) {
      if (paused.contains(p.uuid)) continue;
      As(p, [&] {
        const int32_t roundBefore = p.serve ? p.serve->mBattleRound : 0;
        p.manager->Execute();
        if (!p.serve || frozen.contains(p.uuid)) return;
        auto& s = *p.serve;
        // A hosted player's turn as it starts: the turn's player and the engine's current one.
        if (s.mBattleRound != roundBefore && s.IsHosting() && s.core && !s.TurnPlayer().empty())
          p.hostedStarts.emplace_back(s.TurnPlayer(), s.core->CurrentPlayerUUID());
        s.Update();
        if (acting && s.core && s.IsHosting() && !s.isPerformance && s.core->GetOneUnitByFilter(PlayerCanAction())) {
          s.AutoFight();
          s.core->CheckOnActionEnd();
        }
      });
    }
  }
  // Steps frames until `pred` holds: a generous frame limit and a real-time bound for the
  // loopback room, which answers on its own thread.
  // Bounded by wall time: frames are cheap, so a frame count would end the wait within a second
  // on a loaded machine, before the room's thread has run.
  bool PumpUntil(const std::function<bool()>& pred, int frames = std::numeric_limits<int>::max()) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < frames && std::chrono::steady_clock::now() < end; ++i) {
      if (pred()) return true;
      Frame();
      std::this_thread::yield();
    }
    return pred();
  }
  bool AllDecided() {
    return std::all_of(players.begin(), players.end(), [](auto& p) { return p.serve->GetFightResult() != FightResult::StillFight; });
  }
  Player& Host(int32_t round) {
    for (auto& p : players)
      if (p.sent.contains(round)) return p;
    ADD_FAILURE() << "nobody sent round " << round;
    return players.front();
  }
  static RoomClient& Client(Player& p) { return static_cast<RoomClient&>(*p.serve->fightClient); }
  bool HasError(std::string_view text) {
    for (const std::string& e : Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
  // Every record applied on a client equals its host's engine when it was sent.
  void ExpectReplaysMatchTheirHosts(const std::string& except = "", int32_t exceptRound = 0) {
    for (auto& p : players)
      for (const auto& [round, state] : p.applied) {
        if (p.uuid == except && round == exceptRound) continue;
        SCOPED_TRACE(p.uuid + " round " + std::to_string(round));
        EXPECT_EQ(state, Host(round).sent.at(round));
      }
  }

  std::unique_ptr<BattleRoomPeer> room;
  std::vector<Player> players;
  EventCenter::EventHandler states;
  std::vector<std::string> stateEvents;
  std::set<std::string> paused;
  std::set<std::string> frozen;
  bool acting = false;  // hosts act (from the end of the set-up)
  std::vector<std::pair<int32_t, std::string>> drops;  // round data the room withholds, set before SetUp
  std::set<std::string> awaySeats;  // seats whose clients never come, set before SetUp
};

// Round 2 is p2's turn and round 3 p3's: p1 misses round 2, so round 3's record does not
// follow from its engine.
class TeamBattleRoomDropTest : public TeamBattleRoomTest {
 protected:
  void SetUp() override {
    drops = {{2, "p1"}};
    TeamBattleRoomTest::SetUp();
  }
};

// p2 and p3 are scripted teammates whose clients never come: p1 alone plays.
class TeamBattleRoomAwayTest : public TeamBattleRoomTest {
 protected:
  void SetUp() override {
    awaySeats = {"p2", "p3"};
    TeamBattleRoomTest::SetUp();
  }
};

TEST_F(TeamBattleRoomTest, EnginesSideBySideKeepTheirOwnStates) {
  auto& one = *players[0].serve->core;
  auto& two = *players[1].serve->core;
  ASSERT_GE(one.AddState(1, 601, 10), 0);
  auto* registry = FightStateManager::Instance();
  EXPECT_EQ(registry->GetStateCount(one.FightUniqueID(), 1, 601), 1);
  EXPECT_EQ(registry->GetStateCount(two.FightUniqueID(), 1, 601), 0);
  // Clearing one engine leaves the others' states.
  two.ClearFightData();
  EXPECT_EQ(registry->GetStateCount(one.FightUniqueID(), 1, 601), 1);
}

TEST_F(TeamBattleRoomTest, EveryTurnIsReplayedOnTheOtherTwoAndAllReachTheSameResult) {
  // Each engine is registered under its own id.
  for (auto& p : players) EXPECT_EQ(FightCoreManager::Instance()->GetCore(p.serve->mFightUniqueID), p.serve->core) << p.uuid;
  ASSERT_TRUE(PumpUntil([&] { return AllDecided(); }));
  const auto tally = room->tally();
  ASSERT_GE(tally.roundData.size(), 4u);
  // Each player hosted its own heroes' turns; every round's record reached the other two.
  std::map<std::string, int> hosted;
  for (const auto& [round, sender] : tally.roundData) {
    ++hosted[sender];
    for (auto& p : players) {
      if (p.uuid == sender) continue;
      SCOPED_TRACE(p.uuid + " round " + std::to_string(round));
      EXPECT_TRUE(p.applied.contains(round));
    }
  }
  EXPECT_GT(hosted["p2"], 0);
  EXPECT_GT(hosted["p3"], 0);
  ExpectReplaysMatchTheirHosts();
  // The last turn's performance plays everywhere, and before the result.
  ASSERT_TRUE(PumpUntil([&] { return std::none_of(players.begin(), players.end(), [](auto& p) { return p.serve->isPerformance; }); }));
  for (auto& p : players) EXPECT_EQ(Client(p).last, "FPAFightResult") << p.uuid;
  // Every presentation played the same casts with the same stages and the same task ids: each
  // turn is numbered from its host's counter, whenever its record arrived.
  EXPECT_FALSE(Client(players[0]).casts.empty());
  for (auto& p : players) EXPECT_EQ(Client(p).casts, Client(players[0]).casts) << p.uuid;
  for (int i = 0; i < 8; ++i) Frame();
  const auto result = players[0].serve->GetFightResult();
  for (auto& p : players) {
    SCOPED_TRACE(p.uuid);
    EXPECT_EQ(p.serve->GetFightResult(), result);
    EXPECT_EQ(State(*p.serve), State(*players[0].serve));
  }
  EXPECT_THAT(tally.snapshotRequests, ::testing::IsEmpty());
  EXPECT_THAT(tally.errors, ::testing::IsEmpty());
  EXPECT_FALSE(HasError("rejected"));
}

TEST_F(TeamBattleRoomTest, TurnsReceivedTogetherAreNumberedEachFromItsOwnRecord) {
  // p3 takes its messages but its session does not run: the records of rounds 1 (p1's turn) and
  // 2 (p2's) both wait there before it hands either turn to its presentation, as after a hitch.
  frozen = {"p3"};
  ASSERT_TRUE(PumpUntil([&] { return players[2].applied.contains(1) && players[2].applied.contains(2); }));
  EXPECT_TRUE(Client(players[2]).casts.empty()) << "nothing handed over yet";
  frozen.clear();
  ASSERT_TRUE(PumpUntil([&] { return AllDecided(); }));
  ASSERT_TRUE(PumpUntil([&] { return std::none_of(players.begin(), players.end(), [](auto& p) { return p.serve->isPerformance; }); }));
  // Each turn's tasks are numbered from its host's counter on every client: the same casts with
  // the same task ids everywhere.
  for (auto& p : players) EXPECT_EQ(Client(p).casts, Client(players[0]).casts) << p.uuid;
  ExpectReplaysMatchTheirHosts();
  EXPECT_FALSE(HasError("rejected"));
}

TEST_F(TeamBattleRoomDropTest, AClientThatMissesARoundCatchesUpFromTheSnapshot) {
  ASSERT_TRUE(PumpUntil([&] { return AllDecided(); }));
  const auto tally = room->tally();
  ASSERT_THAT(tally.dropped, ElementsAre(std::pair<int32_t, std::string>{2, "p1"}));
  EXPECT_EQ(tally.snapshotRequests.at("p1"), 1);
  EXPECT_TRUE(HasError("The team-battle record of round 3 from p3 is rejected: WrongPlayer"));
  EXPECT_FALSE(players[0].applied.contains(2));
  // Round 3's refused record is the only state that differs; every later round replays.
  ExpectReplaysMatchTheirHosts("p1", 3);
  EXPECT_TRUE(players[0].applied.contains(4) || players[0].sent.contains(4));
  for (int i = 0; i < 8; ++i) Frame();
  for (auto& p : players) {
    SCOPED_TRACE(p.uuid);
    EXPECT_EQ(p.serve->GetFightResult(), players[1].serve->GetFightResult());
    EXPECT_EQ(State(*p.serve), State(*players[1].serve));
  }
}

TEST_F(TeamBattleRoomTest, BadRecordsAreRefusedWhileTheFightGoesOn) {
  // Round 1 is p1's turn, round 2 p2's. p2 is held, so round 2 stays open while p3 gets three
  // bad records of it.
  paused = {"p2"};
  ASSERT_TRUE(PumpUntil([&] { return players[2].manager->mCurRound == 2 && players[2].applied.contains(1); }));
  Player& first = Host(1);
  const std::string turn = players[2].serve->TurnPlayer();
  ASSERT_EQ(turn, "p2");
  ASSERT_EQ(room->tally().roundData.size(), 1u);
  // Only p3 runs from here until the fight goes on.
  paused = {"p1", "p2"};
  // Round 1's bytes as the room keeps them: the snapshot p3 asks for.
  std::vector<uint8_t> round1;
  players[2].manager->Client()->OnGetRoundData.Add(engine::Delegate<int32_t, int32_t, std::string, std::vector<uint8_t>>::Lambda(
      [&round1](int32_t, int32_t, std::string, std::vector<uint8_t> d) { round1 = d; }));
  ASSERT_TRUE(players[2].manager->GetRoundData());
  int requests = 1;
  ASSERT_TRUE(PumpUntil([&] { return !round1.empty(); }));
  const std::vector<uint8_t> noise = [] {
    std::vector<uint8_t> n(200);
    for (size_t i = 0; i < n.size(); ++i) n[i] = static_cast<uint8_t>(i * 37 + 11);
    return n;
  }();
  struct Case {
    std::string from;
    std::function<std::vector<uint8_t>()> bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {first.uuid, [&] { return round1; }, "is rejected: WrongPlayer"},
      {turn, [&] { return std::vector<uint8_t>(round1.begin(), round1.begin() + static_cast<long>(round1.size() / 2)); },
       "is rejected: Unreadable"},
      {turn, [&] { return noise; }, "is rejected: Unreadable"},
  };
  const std::string before = State(*players[2].serve);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error + " from " + c.from);
    ClearLog();
    room->sendRoundData("p3", 2, c.from, c.bytes());
    ASSERT_TRUE(PumpUntil([&] { return HasError("The team-battle record of round 2 from " + c.from + " " + c.error); }));
    ++requests;
    ASSERT_TRUE(PumpUntil([&] { return room->tally().snapshotRequests.at("p3") == requests; }));
    EXPECT_EQ(State(*players[2].serve), before);
  }
  // The fight goes on to the same result everywhere.
  paused.clear();
  ClearLog();
  ASSERT_TRUE(PumpUntil([&] { return AllDecided(); }));
  ExpectReplaysMatchTheirHosts();
  for (int i = 0; i < 8; ++i) Frame();
  for (auto& p : players) EXPECT_EQ(State(*p.serve), State(*players[0].serve)) << p.uuid;
}

// Whether the other end of `link` closed it (end of stream or a reset) within `timeout`. One byte
// goes out first (a frame's first byte, which a live room would wait on): a connection that the
// system dropped as its listener closed, before anyone accepted it, answers it with a reset.
bool ClosedByPeer(asio::ip::tcp::socket& link, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  std::vector<uint8_t> buf(4096);
  const uint8_t first = 0x10;
  asio::error_code sent;
  link.send(asio::buffer(&first, 1), 0, sent);
  if (sent) return sent == asio::error::connection_reset || sent == asio::error::broken_pipe;
  while (std::chrono::steady_clock::now() < end) {
    pollfd fd{link.native_handle(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (::poll(&fd, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0) continue;
    asio::error_code ec;
    link.read_some(asio::buffer(buf), ec);  // the pings sent before the close come first
    if (ec) return ec == asio::error::eof || ec == asio::error::connection_reset;
  }
  return false;
}

// The room shuts down with the seated players in their game and connections still arriving: the
// shutdown ends, and every connection it took is closed (and freed: the sanitized build's leak
// check sees any left), those accepted while it stopped as well.
TEST_F(TeamBattleRoomTest, ShuttingDownClosesEveryLinkAlsoThoseArrivingAsItStops) {
  const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), room->port());
  asio::io_context io;
  std::mutex lock;
  std::vector<std::unique_ptr<asio::ip::tcp::socket>> links;
  auto connect = [&] {
    auto link = std::make_unique<asio::ip::tcp::socket>(io);
    asio::error_code ec;
    link->connect(at, ec);
    if (ec) return false;
    std::lock_guard<std::mutex> guard(lock);
    links.push_back(std::move(link));
    return true;
  };
  // Links the room has taken (it pings each on accept), then more arriving while it shuts down.
  ASSERT_TRUE(connect());
  {
    pollfd fd{links.front()->native_handle(), POLLIN, 0};
    ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "the room pings a link it accepts";
  }
  std::atomic<bool> stop{false};
  std::atomic<int> arrived{0};
  std::thread arriving([&] {
    while (!stop && arrived < 500 && connect()) ++arrived;
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (arrived < 20 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  // The shutdown runs apart, so that one that does not end fails the test instead of hanging it.
  auto stopped = std::make_shared<std::promise<void>>();
  auto done = stopped->get_future();
  std::thread stopper([owned = std::move(room), stopped]() mutable {
    owned.reset();
    stopped->set_value();
  });
  const bool ended = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  stop = true;
  arriving.join();
  if (!ended) {
    stopper.detach();
    FAIL() << "the room's shutdown did not end";
  }
  stopper.join();
  EXPECT_GE(arrived.load(), 20);
  std::lock_guard<std::mutex> guard(lock);
  for (size_t i = 0; i < links.size(); ++i)
    EXPECT_TRUE(ClosedByPeer(*links[i], std::chrono::seconds(5))) << "link " << i << " of " << links.size();
}

TEST_F(TeamBattleRoomTest, ATeammateWhoDropsAndReturnsSendsStatesOneAndTwo) {
  room->closePlayer("p3");
  // p1 and p2 each see the drop once (p3 held, so it cannot return yet).
  paused = {"p3"};
  ASSERT_TRUE(PumpUntil([&] { return stateEvents.size() >= 2; }));
  EXPECT_THAT(stateEvents, ElementsAre("p3:1", "p3:1"));
  EXPECT_TRUE(players[0].serve->mAway.contains("p3"));
  EXPECT_TRUE(players[1].serve->mAway.contains("p3"));
  // p3's link reconnects and logs in again; the others see it back.
  paused.clear();
  ASSERT_TRUE(PumpUntil([&] { return stateEvents.size() >= 4; }));
  EXPECT_THAT(stateEvents, ElementsAre("p3:1", "p3:1", "p3:2", "p3:2"));
  EXPECT_EQ(room->tally().relogins.at("p3"), 1);
  EXPECT_FALSE(players[0].serve->mAway.contains("p3"));
  EXPECT_FALSE(players[1].serve->mAway.contains("p3"));
}

TEST_F(TeamBattleRoomAwayTest, TheOneClientOfARoomWithAwayTeammatesHostsEveryTurnToTheResult) {
  ASSERT_EQ(players.size(), 1u);
  auto& me = players[0];
  // The game described all three seats and reported the two others away; it started without them.
  ASSERT_EQ(me.manager->mGameInfo->GamePlayerBattleInfo.size(), 3u);
  // The room counts its seats from 1 on the wire, the client from 0.
  std::vector<std::pair<std::string, int32_t>> seats;
  for (const auto& seat : me.manager->mGameInfo->GamePlayerBattleInfo) seats.emplace_back(seat.PlayerUUID, seat.Position);
  EXPECT_EQ(seats, (std::vector<std::pair<std::string, int32_t>>{{"p1", 0}, {"p2", 1}, {"p3", 2}}));
  EXPECT_EQ(me.serve->mAway, (std::set<std::string>{"p2", "p3"}));
  ASSERT_TRUE(PumpUntil([&] { return AllDecided(); }));
  const auto tally = room->tally();
  EXPECT_EQ(tally.loggedIn, std::set<std::string>{"p1"});
  EXPECT_TRUE(tally.started);
  // The away teammates' heroes' turns and the enemies' came from p1 too, one battle round each.
  ASSERT_GE(tally.roundData.size(), 4u);
  for (const auto& [round, sender] : tally.roundData) EXPECT_EQ(sender, "p1") << "round " << round;
  EXPECT_EQ(static_cast<size_t>(tally.round), tally.roundData.size() + 1) << "each sent turn ended its round";
  // Each hosted player's turn began with the engine on that player, the away ones' too: their
  // heroes answer the client's own commands (its auto fight, a tap), not only the test's.
  std::set<std::string> hostedTurns;
  for (const auto& [turn, current] : me.hostedStarts) {
    hostedTurns.insert(turn);
    EXPECT_EQ(current, turn);
  }
  EXPECT_EQ(hostedTurns, (std::set<std::string>{"p1", "p2", "p3"}));
  EXPECT_THAT(tally.errors, ::testing::IsEmpty());
  EXPECT_FALSE(HasError("rejected"));
}

TEST_F(TeamBattleRoomAwayTest, AGameEverySeatHasLeftIsFollowedByANewOneForTheNextSessionsLogin) {
  ASSERT_TRUE(PumpUntil([&] { return AllDecided(); }));
  auto& me = players[0];
  frozen.insert(me.uuid);  // the decided fight plays no more
  // The session ends: its link closes, and the room has nobody left connected.
  me.manager->ClearData();
  ASSERT_TRUE(room->waitFor([](const BattleRoomPeer::Tally& t) { return t.connected.empty(); }));
  const int32_t roundsBefore = room->tally().round;
  ASSERT_GT(roundsBefore, 1);

  // The next session's login gets the game described again, and its load starts round 1.
  (void)me.manager->StartBattleNetWork("127.0.0.1", room->port());  // its login goes out once the link is up
  ASSERT_TRUE(PumpUntil([&] { return me.manager->mLoggedIn && me.manager->mGameInfo != nullptr; }));
  EXPECT_EQ(me.manager->mGameInfo->GamePlayerBattleInfo.size(), 3u);
  ASSERT_TRUE(me.manager->GameLoaded());
  ASSERT_TRUE(PumpUntil([&] { return me.manager->mCurRound >= 1; }));
  const auto tally = room->tally();
  EXPECT_TRUE(tally.started);
  EXPECT_EQ(tally.round, 1);
  EXPECT_EQ(tally.logins.at("p1"), 2);
  EXPECT_THAT(tally.errors, ::testing::IsEmpty());
}

}  // namespace
}  // namespace yarv::testing

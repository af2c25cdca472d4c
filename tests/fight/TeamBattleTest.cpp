// The team battle: its fight data, the round exchange of its session (a recorded turn replayed on
// a second session, the catch-up from a snapshot, the per-round seed) and its battle-server
// manager against a fake link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "fight/BattleManager.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "fight/TeamBattleFightDataLoad.h"
#include "fight/TeamBattleFightServe.h"
#include "fight/TeamBattlePolicy.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/TimeInvokeManager.h"
#include "startup/GorunTools.h"
#include "tests/fight/FightPlay.h"
#include "tests/fight/FightSessionFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using peer::PeerMode;
using peer::Received;
using peer::ScriptedPeer;

// A team entry reduced to its seat and hero id, with the same life of 1000 for each hero so that
// tests can tell entries apart by position and id alone.
gorun::protobuf::PosTeamForBattle Entry(int32_t pos, int32_t id) {
  gorun::protobuf::PosTeamForBattle e;
  e.set_pos(pos);
  e.mutable_info()->set_id(id);
  e.mutable_info()->set_life(1000);
  return e;
}

// Runs the loader over small scripted tables. Heroes() and Areas() turn the filled FightData into
// short strings, so that one comparison covers position, id and numbering together.
class TeamBattleDataLoadTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // Group 3001 is a monster of two body parts with a card for each, while group 3002 has the
    // single part 0. The tests name monsters by these group ids.
    AddScript("luasettings_cards",
              "return { [3101] = { ID = 3101, Group = 3001, BodyParts = 0, Life = 500, PassiveState = -1 },"
              " [3102] = { ID = 3102, Group = 3001, BodyParts = 1, Life = 300, PassiveState = -1 },"
              " [3201] = { ID = 3201, Group = 3002, BodyParts = 0, Life = 800, PassiveState = -1 } }");
    AddScript("luasettings_skills", "return { [1] = { ID = 1, SkillType = 0 } }");
    // After the area and the monster area, the arguments of DAFightArea are pairs of position and
    // group: (2, 3, 1, 3002, 4, 3001) puts group 3002 at position 1 and group 3001 at position 4.
    // Dungeon 40 has a second area that must be ignored, 41 has a position out of range and one
    // used twice, and 43 ends in half a pair.
    AddScript("luasettings_dungeons",
              "return { [40] = { ID = 40, SceneID = 7, ActionScripts = 'DAMovie(m); DAFightArea(2, 3, 1, 3002, 4, 3001);"
              " DAFightArea(5,6,0,3002)' },"
              " [41] = { ID = 41, SceneID = 12, ActionScripts = 'DAFightArea(1,1,6,3002,1,3002,1,3001)' },"
              " [42] = { ID = 42, SceneID = 1, ActionScripts = '' },"
              " [43] = { ID = 43, SceneID = 1, ActionScripts = 'DAFightArea(1,1,2)' } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    data = E().CreateObject("fightData")->AddComponent<FightData>();
    // The log is emptied last, so AllErrors() in a test holds just what the loader reported and
    // nothing from the setup.
    ClearLog();
  }
  // Renders each filled slot as slot:ID#serverIndex and passes over empty ones, so "4:1002#1" is
  // hero 1002 in slot 4, numbered first.
  std::vector<std::string> Heroes() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < data->heroes.size(); ++i)
      if (const auto& h = data->heroes[i])
        out.push_back(std::to_string(i) + ":" + std::to_string(h->ID) + "#" + std::to_string(h->serverIndex));
    return out;
  }
  // Fight areas are picked out by a dynamic cast, so other actions such as the movie of dungeon 40
  // do not show. Absent actions read as an empty list, which lets a failed load be compared like
  // any other.
  std::vector<std::string> Areas() const {
    std::vector<std::string> out;
    for (const auto& a : data->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{})) {
      auto f = std::dynamic_pointer_cast<Dungeon::DAFightArea>(a);
      if (!f) continue;
      std::string d = std::to_string(f->mAreaID) + " " + std::to_string(f->mMonsterAreaID);
      for (const auto& info : f->mMonsterInfos)
        if (info) d += " " + std::to_string(info->MonsterPosID) + ":" + std::to_string(info->Monster->GroupID);
      out.push_back(d);
    }
    return out;
  }
  std::string AllErrors() {
    std::string all;
    for (const auto& e : Errors()) all += e + "\n";
    return all;
  }
  FightData* data = nullptr;
};

// Server indexes follow the order of the entries and not the slots: 1002 comes first and gets 1
// although it stands in slot 4, 1001 gets 2, and the first monster's head goes on with 3. The
// stale player entry proves that a fill clears the dictionary, and scene 7 gives a map name padded
// to three digits.
TEST_F(TeamBattleDataLoadTest, HeroesAtTheirPositionsAndOnlyTheFirstFightArea) {
  data->mPlayerUUIDDict[1] = "stale";
  TeamBattleFightDataLoad::FillFightData(*data, 40, {Entry(4, 1002), Entry(1, 1001)});
  EXPECT_EQ(data->heroes.size(), 6u);
  EXPECT_THAT(Heroes(), ElementsAre("1:1001#2", "4:1002#1"));
  EXPECT_THAT(Areas(), ElementsAre("2 3 1:3002 4:3001"));
  ASSERT_EQ(data->monsters.size(), 2u);
  EXPECT_EQ(data->monsters[0]->GroupID, 3002);
  EXPECT_EQ(data->monsters[0]->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 3);
  EXPECT_THAT(data->mPlayerUUIDDict, IsEmpty());
  EXPECT_EQ(data->FightMapName(), "map007");
  EXPECT_THAT(AllErrors(), Not(HasSubstr("illegal")));
}

TEST_F(TeamBattleDataLoadTest, BadRowsAreLoggedAndLeaveNoActions) {
  struct Case {
    int32_t dungeon;
    std::string error;
    std::vector<std::string> areas;
  };
  // One FightData serves all the rows in turn. Dungeon 41 comes first and leaves an area behind,
  // so the empty lists expected after it also show that a failed load removes the actions of the
  // fill before.
  const std::vector<Case> cases = {
      {41, "The monsterPosID 6 is illegal in the dungeon 41", {"1 1 1:3002"}},
      {42, "DungeonActionScript is NULL!", {}},
      {43, "Parse dungeon script failed at actionName DAFightArea: param num error.", {}},
      {99, "DungeonsID 99 is wrong!", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dungeon);
    ClearLog();
    // The second hero for slot 0 is refused and reported, and 1001 keeps the slot. Position 7 lies
    // outside the six slots. Neither refusal stops the rest of the fill, nor does a bad dungeon
    // row keep the heroes from being placed.
    TeamBattleFightDataLoad::FillFightData(*data, c.dungeon, {Entry(0, 1001), Entry(0, 1003), Entry(7, 1004)});
    EXPECT_THAT(AllErrors(), HasSubstr(c.error));
    EXPECT_THAT(AllErrors(), HasSubstr("The hero position 0 is illegal"));
    EXPECT_THAT(AllErrors(), HasSubstr("The hero position 7 is illegal"));
    EXPECT_THAT(Heroes(), ElementsAre("0:1001#1"));
    EXPECT_EQ(Areas(), c.areas);
  }
  // A position taken twice keeps the first giant.
  ClearLog();
  TeamBattleFightDataLoad::FillFightData(*data, 41, {});
  EXPECT_THAT(AllErrors(), HasSubstr("The monsterPosID 1 is illegal in the dungeon 41"));
  EXPECT_EQ(data->FightMapName(), "map012");
}

// --- the round exchange ---

// Records what it is handed and reports the end of playing in the next frame.
class TurnClient : public FightClient {
 public:
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    received.push_back(Describe(*action));
    last = action->GetActionType();
    pending = true;
  }
  // The flag is cleared before the end is reported: if OnOneActionEnd hands over the next action
  // at once, that action sets pending again, and clearing it afterwards would lose it and stall
  // the playing.
  void Execute() override {
    if (!pending) return;
    pending = false;
    OnOneActionEnd(last);
  }
  std::vector<std::string> received;
  std::string last;
  bool pending = false;
};

// Stands in for the view and counts only what a snapshot does to it: tasks stopped and data
// synced, with the dead list and round of the last sync. A syncedRound of -1 means that no sync
// has come.
class CountingPresentation : public FightClientPresentation {
 public:
  void OnFightPrepare() override {}
  void OnReciveAction(const PerformanceActionPtr&) override {}
  void OnFightClose() override {}
  void ClearData() override {}
  void SysnData(const std::vector<std::shared_ptr<FightUnit>>&, const std::vector<std::shared_ptr<FightUnit>>&,
                const std::map<int32_t, std::shared_ptr<GorunData>>&, const std::vector<int32_t>& deadList,
                int32_t round) override {
    ++syncs;
    syncedDead = deadList;
    syncedRound = round;
  }
  void StopAllTasks() override { ++stops; }
  int syncs = 0;
  int stops = 0;
  std::vector<int32_t> syncedDead;
  int32_t syncedRound = -1;
};

class TurnSession : public TeamBattleFightServe {
 public:
  // A virtual call from a constructor reaches the version of the class under construction, so this
  // line installs a TurnClient whatever the base constructor did. Client() depends on it, because
  // its static_cast checks nothing.
  TurnSession() { CreateClient(); }
  void CreateClient() override { fightClient = std::make_shared<TurnClient>(); }
  TurnClient& Client() { return static_cast<TurnClient&>(*fightClient); }
};

// One call of the host's SendRoundData, kept so that a test can deliver it to the guest unchanged,
// altered, late or not at all.
struct Sent {
  int32_t round;
  std::string player;
  std::vector<uint8_t> bytes;
};

// Two sessions in one process play the two ends of a team battle. No network lies between them:
// the host's records land in `sent`, and each test decides what the guest receives. State() then
// compares the two engines.
class TeamBattleServeTest : public FightSessionTest {
 protected:
  void SetUp() override {
    FightSessionTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be asked
    // for here before anything is built on a half-made fixture.
    if (HasFatalFailure()) return;
    DungeonFightRecord::Instance()->InitData();
    host = Make("p1");
    guest = Make("p2");
    // Only the host gets a way to send and only the guest a way to ask for a snapshot. Both
    // callbacks return true, so each session takes its message as sent.
    host->SendRoundData = [this](int32_t round, const std::string& player, const std::vector<uint8_t>& bytes) {
      sent.push_back({round, player, bytes});
      return true;
    };
    guest->RequestSnapshot = [this] {
      ++snapshotRequests;
      return true;
    };
    // The opening actions need frames to be played, since TurnClient reports an end only in a
    // later Execute. Afterwards the guest's list and the log are emptied, so that tests see only
    // what their own rounds cause.
    for (int i = 0; i < 4; ++i) Frame();
    guest->Client().received.clear();
    ClearLog();
  }
  void TearDown() override {
    // The sessions go before the base fixture is torn down, because they were built on what it set
    // up. The host's callbacks also capture this fixture.
    guest.reset();
    host.reset();
    XLuaTest::TearDown();
  }
  // Every hero belongs to p1; p2 watches. Both engines start alike.
  std::unique_ptr<TurnSession> Make(const std::string& local) {
    // The fight data must be in place before FightPrepare, and the preparation before the fight
    // starts. Each session calls SampleHeroes() and SampleArea() for itself. With p1 in the first
    // seat and owning all the heroes, p1 hosts both its own turns and those of the enemies.
    auto s = std::make_unique<TurnSession>();
    s->Open();
    s->OnGetFightData(SampleHeroes(), SampleArea(), std::map<int32_t, std::string>{{1, "p1"}, {2, "p1"}, {3, "p1"}}, 30, -1, -1);
    s->mLocalPlayerUUID = local;
    s->mSeats = {"p1", "p2"};
    s->FightPrepare();
    s->FightStartFighting();
    return s;
  }
  void Frame() {
    host->Update();
    guest->Update();
  }
  // The host plays its turn (its heroes automatically) until it sends; false when it never does.
  bool PlayTurn() {
    const size_t before = sent.size();
    for (int i = 0; i < 600 && sent.size() == before; ++i) {
      host->Update();
      if (host->IsHosting() && !host->isPerformance && host->core->GetOneUnitByFilter(PlayerCanAction())) {
        host->AutoFight();
        host->core->CheckOnActionEnd();
      }
    }
    return sent.size() > before;
  }
  // Gives both sessions the same round start, as the server would. A test that calls it twice
  // without delivering a record in between leaves the guest a round behind.
  void StartRound(int32_t round) {
    host->OnBattleRoundStart(round);
    guest->OnBattleRoundStart(round);
  }
  // A fingerprint of the engine for comparing two sessions: a unit reads "1:500/0/0 open p1" for
  // index 1, life 500, power 0, pool 0, not yet acted, owned by p1. Whatever is not printed here,
  // such as the random generators, is not covered by an equal result.
  static std::string State(TeamBattleFightServe& s) {
    std::string out = "round " + std::to_string(s.core->Round()) + " turn '" + s.TurnPlayer() + "' groups " +
                      std::to_string(s.core->groupIndex) + " dead";
    for (int32_t d : s.core->deadList) out += " " + std::to_string(d);
    for (auto* team : {&s.core->teamPlayer, &s.core->teamEnemy})
      for (const auto& u : *team)
        if (u)
          out += " | " + std::to_string(u->index) + ":" + std::to_string(u->life) + "/" + std::to_string(u->power) + "/" +
                 std::to_string(u->powerPool) + (u->isActionCompleted ? " done" : " open") + " " + u->mPlayerUUID;
    return out;
  }
  // What a replaying client is handed of the host's actions: the recorded kinds, up to the round
  // start (whose children travel in its own image, which is not recorded; the snapshot carries
  // what they did).
  static std::vector<std::string> Recorded(const std::vector<std::string>& all, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < all.size(); ++i) {
      const std::string& d = all[i];
      // The trailing space matters: only a round start that carries details ends the scan, while a
      // bare "FPANewRound" falls through to the loop below and is merely skipped.
      if (d.rfind("FPANewRound ", 0) == 0) break;
      bool skipped = false;
      for (const char* kind : {"FPANewFight", "FPANewRound", "FPANewPlayerRound", "FPANewAnemyRound", "FPAFightResult"})
        if (d.rfind(kind, 0) == 0 && (d.size() == std::string(kind).size() || d[std::string(kind).size()] == ' ')) skipped = true;
      if (!skipped) out.push_back(d);
    }
    return out;
  }
  std::string AllErrors() {
    std::string all;
    for (const auto& e : Errors()) all += e + "\n";
    return all;
  }

  std::unique_ptr<TurnSession> host;
  std::unique_ptr<TurnSession> guest;
  std::vector<Sent> sent;
  int snapshotRequests = 0;
};

TEST_F(TeamBattleServeTest, ARecordedTurnReplaysToTheSameEngineState) {
  ASSERT_EQ(State(*host), State(*guest));
  for (int32_t round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    // Read before the turn is played, because by the end of it the engine has moved on to the next
    // player.
    const std::string turn = host->TurnPlayer();
    StartRound(round);
    EXPECT_TRUE(host->IsHosting());
    EXPECT_FALSE(guest->IsHosting());
    EXPECT_EQ(host->_EnemyCanFight, true);
    EXPECT_EQ(guest->_EnemyCanFight, false);
    // Marks where this round's actions begin in the host's list, which keeps growing over the
    // rounds. The guest's list is emptied instead, so the two can be compared from here on.
    const size_t mark = host->Client().received.size();
    guest->Client().received.clear();
    ASSERT_TRUE(PlayTurn());
    EXPECT_EQ(sent.back().round, round);
    EXPECT_EQ(sent.back().player, turn.empty() ? "p1" : turn);  // the enemies' turn under its host
    ASSERT_EQ(guest->OnBattleRoundData(round, sent.back().player, sent.back().bytes), TeamBattleFightServe::RecordCheck::Ok);
    // The record is accepted in one call, but its actions are played one after the other, so the
    // guest needs a few frames to get through them.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(State(*guest), State(*host));
    EXPECT_EQ(guest->Client().received, Recorded(host->Client().received, mark));
    EXPECT_FALSE(guest->Client().received.empty());
  }
  EXPECT_EQ(snapshotRequests, 0);
  EXPECT_EQ(AllErrors(), "");
}

// Plays on until the fight is decided. Comparing the state after each round stops at the first one
// where the engines part, which is far easier to trace than a different result at the end. The
// bound of 120 rounds ends a fight that never finishes, and the assertion after the loop then
// fails.
TEST_F(TeamBattleServeTest, BothClientsReachTheSameResult) {
  for (int32_t round = 1; round <= 120 && host->GetFightResult() == FightResult::StillFight; ++round) {
    StartRound(round);
    ASSERT_TRUE(PlayTurn());
    ASSERT_EQ(guest->OnBattleRoundData(round, sent.back().player, sent.back().bytes), TeamBattleFightServe::RecordCheck::Ok);
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_EQ(State(*guest), State(*host));
  }
  ASSERT_NE(host->GetFightResult(), FightResult::StillFight);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(guest->GetFightResult(), host->GetFightResult());
  EXPECT_TRUE(guest->IsClosed());
  EXPECT_TRUE(host->IsClosed());
  EXPECT_EQ(snapshotRequests, 0);
}

// Round 1 is played on the host alone and never delivered, so the two sessions come to round 2
// with different histories. Equal draws afterwards show that the round start itself resets the
// generators.
TEST_F(TeamBattleServeTest, EachRoundStartsFromSeedOneHundredOnBothGenerators) {
  StartRound(1);
  ASSERT_TRUE(PlayTurn());
  StartRound(2);
  FightRandom fresh(TeamBattlePolicy::kRoundSeed);
  FightRandom freshShared(TeamBattlePolicy::kRoundSeed);
  for (int i = 0; i < 5; ++i) {
    const int32_t expected = fresh.RandomInt10000();
    EXPECT_EQ(host->core->Rand()->RandomInt10000(), expected);
    EXPECT_EQ(guest->core->Rand()->RandomInt10000(), expected);
    // Both sessions use this one global generator, so it is drawn once per pass and checked
    // against a sequence of its own. Drawing it once for each session would advance it twice.
    EXPECT_EQ(FightGlobals::mFightRandom()->RandomInt10000(), freshShared.RandomInt10000());
  }
}

TEST_F(TeamBattleServeTest, RejectedRecordsLeaveTheEngineAndAskForTheSnapshot) {
  StartRound(1);
  ASSERT_TRUE(PlayTurn());
  const auto good = sent.back().bytes;
  auto bad = FightPerformanceActionRecordManager::DeserializeFightRoundData(good);
  ASSERT_TRUE(bad);
  // The actions are translated against an engine before the record is changed and written again.
  // The result is well formed and differs from the good record only in a dead list that names 999,
  // an index no unit has.
  bad->TranslateBytesToAction(guest->core);
  bad->m_DeadList = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{999});
  const auto badSnapshot = FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(bad);
  ASSERT_TRUE(badSnapshot);
  // Units this engine does not have, on either side.
  auto withStranger = [&](bool enemy) {
    auto r = FightPerformanceActionRecordManager::DeserializeFightRoundData(good);
    r->TranslateBytesToAction(guest->core);
    auto stranger = std::make_shared<FightUnit>(*(enemy ? r->m_TeamEnemy : r->m_TeamPlayer)->front());
    stranger->index = enemy ? 998 : 999;
    (enemy ? r->m_TeamEnemy : r->m_TeamPlayer)->push_back(stranger);
    return *FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(r);
  };
  const std::vector<uint8_t> strangeHero = withStranger(false), strangeEnemy = withStranger(true);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // The bytes come from a formula and not from a generator, so a failure repeats exactly: index 0
  // gives 11, and index 7 gives 270, which wraps to 14.
  std::vector<uint8_t> noise(200);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 37 + 11);
  using R = TeamBattleFightServe::RecordCheck;
  struct Case {
    int32_t round;
    std::string player;
    std::vector<uint8_t> bytes;
    R expected;
  };
  // Each row changes one thing in the call that would be accepted, round 1 from p1 with the good
  // bytes, so the expected reason can come only from that change.
  const std::vector<Case> cases = {
      {1, "p2", good, R::WrongPlayer}, {1, "p1", truncated, R::Unreadable}, {1, "p1", noise, R::Unreadable},
      {3, "p1", good, R::WrongRound},  {1, "p1", *badSnapshot, R::BadSnapshot},
      {1, "p1", strangeHero, R::BadSnapshot}, {1, "p1", strangeEnemy, R::BadSnapshot},
  };
  const std::string before = State(*guest);
  int requests = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(TeamBattleFightServe::RecordCheckName(c.expected)));
    ClearLog();
    EXPECT_EQ(guest->OnBattleRoundData(c.round, c.player, c.bytes), c.expected);
    EXPECT_THAT(AllErrors(), HasSubstr("is rejected: " + std::string(TeamBattleFightServe::RecordCheckName(c.expected))));
    // Each refusal asks for the snapshot exactly once, so the count goes up by one per row.
    EXPECT_EQ(snapshotRequests, ++requests);
    Frame();
    // Checked after a frame as well, so that a refused record which had queued something to play
    // would show here or in the client's list.
    EXPECT_EQ(State(*guest), before);
    EXPECT_THAT(guest->Client().received, IsEmpty());
  }
  // The fight goes on: the real record still applies.
  EXPECT_EQ(guest->OnBattleRoundData(1, "p1", good), R::Ok);
  // No frame lies between the call and this comparison: the engine state has to match when
  // OnBattleRoundData returns, and only the showing of the actions takes frames.
  EXPECT_EQ(State(*guest), State(*host));
}

// The enemies' turn is recorded under the seat that hosts it; a record of it from anyone else,
// or naming nobody, is refused.
TEST_F(TeamBattleServeTest, TheEnemiesTurnComesOnlyFromItsHost) {
  StartRound(1);
  ASSERT_TRUE(PlayTurn());
  ASSERT_EQ(guest->OnBattleRoundData(1, sent.back().player, sent.back().bytes), TeamBattleFightServe::RecordCheck::Ok);
  StartRound(2);
  ASSERT_EQ(host->TurnPlayer(), "") << "the enemies' turn";
  ASSERT_TRUE(host->IsHosting());
  ASSERT_TRUE(PlayTurn());
  const Sent turn = sent.back();
  EXPECT_EQ(turn.player, "p1");
  // The name is removed from the record and from the call alike, so the two agree with each other
  // and the refusal must come from the missing host, not from a mismatch between them.
  auto unnamed = FightPerformanceActionRecordManager::DeserializeFightRoundData(turn.bytes);
  ASSERT_TRUE(unnamed);
  unnamed->TranslateBytesToAction(guest->core);
  unnamed->m_PlayerUUID.clear();
  const auto unnamedBytes = FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(unnamed);
  ASSERT_TRUE(unnamedBytes);
  using R = TeamBattleFightServe::RecordCheck;
  EXPECT_EQ(guest->OnBattleRoundData(2, "", *unnamedBytes), R::WrongPlayer);
  EXPECT_EQ(guest->OnBattleRoundData(2, "p2", turn.bytes), R::WrongPlayer);
  // The same bytes pass under the right name, which shows that the two refusals before did not use
  // up the round.
  EXPECT_EQ(guest->OnBattleRoundData(2, "p1", turn.bytes), R::Ok);
  EXPECT_EQ(State(*guest), State(*host));
}

// A catch-up snapshot may bring an enemy the engine lacks, never a hero.
TEST_F(TeamBattleServeTest, ACatchUpSnapshotMayBringANewEnemyButNoNewHero) {
  StartRound(1);
  ASSERT_TRUE(PlayTurn());
  // The hero comes first because that snapshot is refused, so the enemy's case still starts from
  // an engine that has taken nothing over. The record is decoded afresh for each pass and carries
  // one stranger only.
  for (bool enemy : {false, true}) {
    auto r = FightPerformanceActionRecordManager::DeserializeFightRoundData(sent.back().bytes);
    r->TranslateBytesToAction(guest->core);
    auto stranger = std::make_shared<FightUnit>(*(enemy ? r->m_TeamEnemy : r->m_TeamPlayer)->front());
    stranger->index = 997;
    (enemy ? r->m_TeamEnemy : r->m_TeamPlayer)->push_back(stranger);
    const auto bytes = FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(r);
    EXPECT_EQ(guest->OnBattleSnapshot(1, *bytes),
              enemy ? TeamBattleFightServe::RecordCheck::Ok : TeamBattleFightServe::RecordCheck::BadSnapshot);
  }
}

TEST_F(TeamBattleServeTest, AClientThatMissedRoundsCatchesUpFromTheSnapshotAndReplaysOn) {
  CountingPresentation view;
  // The client holds a plain pointer to a local object, so it is detached again at the end of the
  // test, before `view` goes out of scope and the guest is destroyed in TearDown.
  guest->fightClient->fightPerformance = &view;
  StartRound(1);
  ASSERT_TRUE(PlayTurn());
  StartRound(2);  // the guest never got round 1
  ASSERT_TRUE(PlayTurn());
  EXPECT_NE(State(*guest), State(*host));
  ClearLog();
  EXPECT_EQ(guest->OnBattleSnapshot(2, {1, 2, 3}), TeamBattleFightServe::RecordCheck::Unreadable);
  EXPECT_THAT(AllErrors(), HasSubstr("snapshot of round 2 is rejected"));
  // An unreadable snapshot is turned down before the view is touched, so what is being shown is
  // not interrupted for nothing.
  EXPECT_EQ(view.stops, 0);

  // The bytes of an ordinary round record serve as the snapshot. They carry the whole state after
  // round 2, so the guest never needs round 1.
  EXPECT_EQ(guest->OnBattleSnapshot(2, sent.back().bytes), TeamBattleFightServe::RecordCheck::Ok);
  EXPECT_EQ(view.stops, 1);
  EXPECT_EQ(view.syncs, 1);
  EXPECT_EQ(view.syncedDead, host->core->deadList);
  EXPECT_EQ(view.syncedRound, host->core->Round());
  EXPECT_EQ(State(*guest), State(*host));
  Frame();
  EXPECT_THAT(guest->Client().received, IsEmpty());  // the snapshot plays nothing

  // From here the guest follows by normal records again, which works only if the snapshot left its
  // engine exactly where the host's stands.
  StartRound(3);
  ASSERT_TRUE(PlayTurn());
  EXPECT_EQ(guest->OnBattleRoundData(3, sent.back().player, sent.back().bytes), TeamBattleFightServe::RecordCheck::Ok);
  EXPECT_EQ(State(*guest), State(*host));
  guest->fightClient->fightPerformance = nullptr;
}

// The turn's player hosts when seated and present. Otherwise the first seat that is not away takes
// over: with b away it is a, for the enemies' turn with a away it is b, and for the unseated x it
// is a. With everybody away the answer is an empty name.
TEST(TeamBattlePolicyTest, TheTurnsPlayerHostsUnlessAway) {
  const std::vector<std::string> seats = {"a", "b", "c"};
  EXPECT_EQ(TeamBattlePolicy::HostOfTurn("b", seats, {}), "b");
  EXPECT_EQ(TeamBattlePolicy::HostOfTurn("b", seats, {"b"}), "a");
  EXPECT_EQ(TeamBattlePolicy::HostOfTurn("", seats, {"a"}), "b");
  EXPECT_EQ(TeamBattlePolicy::HostOfTurn("x", seats, {}), "a");
  EXPECT_EQ(TeamBattlePolicy::HostOfTurn("a", seats, {"a", "b", "c"}), "");
}

// --- the battle-server session ---

class BattleManagerTest : public ClientTest {
 protected:
  // Collects each state event as "player:state". The size check guards the two reads, since the
  // handler is given a plain list of values.
  void SetUp() override {
    ClientTest::SetUp();
    states = EventCenter::EventHandler::Lambda([this](Values v) {
      if (v.size() == 2) stateEvents.push_back(ToText(v[0]) + ":" + ToText(v[1]));
    });
    EventCenter::Instance()->Register(EEventKey::TeamDungeonSetPlayerStateInBattle, states);
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone from the shared event centre before
    // the fixture is. BattleManager is a singleton too, and clearing it keeps a link from reaching
    // the next test.
    EventCenter::Instance()->UnRegister(EEventKey::TeamDungeonSetPlayerStateInBattle, states);
    BattleManager::Instance()->ClearData();
    ClientTest::TearDown();
  }
  // Pumps the manager until `pred` holds (a real-time bound for the loopback peer).
  bool PumpUntil(const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      BattleManager::Instance()->Execute();
      if (pred()) return true;
      std::this_thread::yield();
    }
    return false;
  }
  bool HasError(std::string_view text) {
    for (const std::string& e : Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
  // Connections are numbered from 1, so the packets sent before a reconnect can be counted apart
  // from those sent after it.
  static size_t Count(ScriptedPeer& peer, uint8_t pid, int connection) {
    size_t n = 0;
    for (const auto& r : peer.received()) n += r.pid == pid && r.connection == connection;
    return n;
  }
  EventCenter::EventHandler states;
  std::vector<std::string> stateEvents;
};

TEST_F(BattleManagerTest, LogsInReconnectsWhenOfflineAndDropsWhatDoesNotHold) {
  namespace pb = gorun::protobuf;
  ScriptedPeer peer(PeerMode::Battle);
  auto& m = *BattleManager::Instance();
  m.StartBattleNetWork("127.0.0.1", peer.port());
  EXPECT_TRUE(m.BattleStartState);
  ASSERT_TRUE(PumpUntil([&] { return m.mLoggedIn; }));
  EXPECT_EQ(Count(peer, 1, 1), 1u);

  auto me = std::make_shared<Player>();
  me->UUID = "p2";
  // The local player has to be known before the session opens, because Open() passes its id to the
  // fight client, as checked below.
  ClientPlayerData::Instance()->SetPlayerData(me);
  TeamBattleFightServe serve;
  serve.Open();
  EXPECT_EQ(m.FightServe(), &serve);
  EXPECT_EQ(serve.fightClient->mCurrentPlayerUUID, "p2");

  // The game's description seats the players and attaches the teammates.
  pb::BSS2CGameLoading game;
  game.set_game_type(1);
  // The players are sent with position 2 first, so the expected order p1, p2 shows that seats go
  // by position and not by arrival. Each entry is itself a serialized message inside the outer
  // one.
  for (int pos : {2, 1}) {
    pb::NormalBattleData p;
    p.set_player_uuid("p" + std::to_string(pos));
    p.set_position(pos);
    game.add_player_datas(p.SerializeAsString());
  }
  peer.sendReply(3, game);
  ASSERT_TRUE(PumpUntil([&] { return stateEvents.size() == 2; }));
  // The teammate is reported with state 0, and the local player comes last with -1.
  EXPECT_THAT(stateEvents, ElementsAre("p1:0", "p2:-1"));
  EXPECT_THAT(serve.mSeats, ElementsAre("p1", "p2"));
  EXPECT_EQ(serve.mLocalPlayerUUID, "p2");
  ASSERT_TRUE(PumpUntil([&] { return Count(peer, 3, 1) == 1; }));  // loading reported
  stateEvents.clear();

  // Garbage, an answer nobody asked for, a round going backwards and a snapshot of a round to
  // come: each dropped, the pump goes on.
  peer.sendPacket({12, 0, 0xff, 0xff, 0xff, 0xff});
  pb::BSS2CLogin login;
  login.set_result(0);
  peer.sendReply(1, login);
  pb::BSS2CRoundStart start;
  start.set_round(3);
  peer.sendReply(10, start);
  start.set_round(2);
  peer.sendReply(10, start);
  // The four packets may arrive over several pumps: wait for the last one's error.
  ASSERT_TRUE(PumpUntil([&] { return HasError("round 2 starts after round 3"); }));
  EXPECT_EQ(m.mCurRound, 3);
  // The answer is set up before the request goes out. It offers data of round 9 while the fight is
  // in round 4, which no honest exchange can yield.
  peer.onPacket(11, [](ScriptedPeer& p, const Received&) {
    pb::BSS2CGetRoundData snap;
    snap.set_cur_round(4);
    snap.set_data_round(9);
    p.sendReply(14, snap);
  });
  // Without clearing the log, errors of the packets before would still be in it while waiting for
  // the new one.
  ClearLog();
  ASSERT_TRUE(m.GetRoundData());
  ASSERT_TRUE(PumpUntil([&] { return HasError("a snapshot of round 9 during round 4; dropped"); }));
  // Still 3 and not 4: a dropped snapshot does not pass on its current round either.
  EXPECT_EQ(m.mCurRound, 3);
  EXPECT_EQ(Count(peer, 1, 1), 1u);  // the unasked login answer sent nothing

  // A teammate drops and returns.
  pb::BSS2CUpdatePlayerState player;
  player.set_playeruuid("p2");
  player.set_connect(0);
  peer.sendReply(13, player);
  ASSERT_TRUE(PumpUntil([&] { return stateEvents.size() == 1; }));
  EXPECT_TRUE(serve.mAway.contains("p2"));
  player.set_connect(1);
  peer.sendReply(13, player);
  ASSERT_TRUE(PumpUntil([&] { return stateEvents.size() == 2; }));
  EXPECT_THAT(stateEvents, ElementsAre("p2:1", "p2:2"));
  EXPECT_FALSE(serve.mAway.contains("p2"));

  // The link drops: reconnect, then a relogin rather than a login.
  peer.closeConnection();
  // Packet 2 on the second connection is the relogin, and the next check makes sure that no packet
  // 1, the login, went out beside it.
  ASSERT_TRUE(PumpUntil([&] { return Count(peer, 2, 2) == 1; }));
  EXPECT_EQ(Count(peer, 1, 2), 0u);
  EXPECT_TRUE(m.BattleStartState);

  // The manager points at this local session, so the session must be closed before it goes out of
  // scope; Close() takes the pointer back.
  serve.Close();
  EXPECT_EQ(m.FightServe(), nullptr);
  m.ClearData();
  EXPECT_FALSE(m.BattleStartState);
  EXPECT_EQ(m.Client(), nullptr);
  m.Execute();  // nothing without a client
}

TEST(TeamBattleClientTest, TeammatesAreAttachedThenAttachingIsOver) {
  engine::Engine e;
  std::vector<std::string> events;
  auto h = EventCenter::EventHandler::Lambda([&](Values v) {
    std::string d;
    // The loop stops one short, so the last argument of the event is left out of the text and the
    // expected strings cover only the values before it.
    for (size_t i = 0; i + 1 < v.size(); ++i) d += ToText(v[i]) + ",";
    events.push_back(d);
  });
  auto s = EventCenter::EventHandler::Lambda([&](Values v) { events.push_back("state " + ToText(v[0]) + ":" + ToText(v[1])); });
  EventCenter::Instance()->Register(EEventKey::TeamDungeonAttachPlayerInfoInBattle, h);
  EventCenter::Instance()->Register(EEventKey::TeamDungeonSetPlayerStateInBattle, s);
  BattleGame::TeamDungeonBattleData game;
  for (const auto& [uuid, seat] : std::vector<std::pair<std::string, int32_t>>{{"p1", 0}, {"p2", 1}, {"p3", 2}}) {
    BattleGame::TeamDungeonBattleData::BattleInfo info;
    info.PlayerUUID = uuid;
    info.PlayerName = "n" + uuid;
    info.Avatar = 7;
    // The level differs by seat, 30 for p1 and 32 for p3, so a mix-up of two players would show in
    // the expected events.
    info.Level = 30 + seat;
    info.Position = seat;
    game.GamePlayerBattleInfo.push_back(info);
  }
  FightClient client;
  client.SetCurrentPlayer("p2");
  client.AttachTeamBattlePlayers(game);
  client.SetTeamBattlePlayerState("p3", 5);
  // Each teammate is attached and then given state 0, p2 itself is skipped, and its own state -1
  // closes the sequence. The later call for p3 with state 5 adds no event, since attaching is over
  // by then.
  EXPECT_THAT(events, ElementsAre("0,p1,np1,7,30,", "state p1:0", "2,p3,np3,7,32,", "state p3:0", "state p2:-1"));
  // Both handlers write to the local `events`, so they must be unregistered before it is
  // destroyed, or a later test could fire them.
  EventCenter::Instance()->UnRegister(EEventKey::TeamDungeonAttachPlayerInfoInBattle, h);
  EventCenter::Instance()->UnRegister(EEventKey::TeamDungeonSetPlayerStateInBattle, s);
}

}  // namespace
}  // namespace yarv::testing

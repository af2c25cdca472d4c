/*
 * Exercises the client's dungeon messages in both directions against the fixture's peer. Requests
 * are sent through the client and the body the peer received is compared byte for byte; replies
 * are pushed by the peer and observed through delegates, one-shot waits, the error log and the
 * stored uuid in Global::m_dungeonUUID. That uuid is shared state: a start reply writes it, and a
 * finish reply is matched against it and clears it. Handlers capture locals of the test by
 * reference, so each delegate is removed again before its test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/Global.h"
#include "modes/DungeonClient.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "tests/session/DungeonFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

using DungeonClientTest = testing::DungeonTest;

// Table-driven: a case pairs a client call with the id and the exact body it must produce. The
// expected messages are filled field by field here, so swapped arguments in a client method show
// up as differing bytes.
TEST_F(DungeonClientTest, EachRequestSendsItsBodyUnderItsId) {
  StartAndLogin();
  struct Case {
    const char* name;
    std::function<bool(Client&)> send;
    C2SProtocol id;
    std::vector<uint8_t> body;
  };
  pb::GSC2SGetDungeons dungeons;
  dungeons.set_group_id(1);
  dungeons.set_dungeon_type(8);
  pb::GSC2SStartDungeon start;
  start.set_dungeon_id(1101);
  // The 0 in the middle is deliberate input: an empty slot must stay in place, because the
  // position in the list carries meaning when bodies are compared in order.
  for (int32_t i : {4, 0, 7}) start.add_cards(i);
  pb::GSC2SFinishDungeon finish;
  finish.set_win(true);
  finish.set_dungeon_id(1101);
  finish.set_star(3);
  finish.set_uuid("b-1");
  finish.set_raid(false);
  finish.set_damage(950);
  finish.set_round(4);
  pb::GSC2SGetDungeonStarReward star;
  star.set_star(9);
  star.set_group_id(11);
  star.set_dungeon_type(0);
  pb::GSC2SGetDungeonChallengeNum counts;
  for (int32_t i : {3001, 3002}) counts.add_info(i);
  pb::GSC2SStartGuildDungeon guildStart;
  for (int32_t i : {2, 5}) guildStart.add_cards(i);
  // Neither star nor raid is set here, although the call below passes 0 as its third argument; the
  // expected body therefore holds only these five fields.
  pb::GSC2SFinishGuildDungeon guildFinish;
  guildFinish.set_win(false);
  guildFinish.set_dungeon_id(9001);
  guildFinish.set_uuid("g-7");
  guildFinish.set_damage(2000000000);
  guildFinish.set_round(12);
  // Two requests carry a plain integer instead of a message, low byte first: 258 is 0x0102 and
  // gives 02 01 00 00, while -2 is 0xfffffffe and gives fe ff ff ff.
  const std::vector<Case> cases = {
      {"activity types: the id alone", [](Client& c) { return c.getActivityDungeonTypeInfo(); },
       C2SProtocol::C2S_GetActivityDungeonTypeInfo, {}},
      {"activity dungeons: the id as four bytes", [](Client& c) { return c.getActivityDungeons(258); },
       C2SProtocol::C2S_GetActivityDungeons, {0x02, 0x01, 0x00, 0x00}},
      {"negative activity id", [](Client& c) { return c.getActivityDungeons(-2); }, C2SProtocol::C2S_GetActivityDungeons,
       {0xfe, 0xff, 0xff, 0xff}},
      {"dungeons of a group", [](Client& c) { return c.getDungeonsByGroupID(1, 8); }, C2SProtocol::C2S_GetDungeons,
       Bytes(dungeons)},
      {"start: cards in order, no extra member", [](Client& c) { return c.startDungeon(1101, {4, 0, 7}, "friend"); },
       C2SProtocol::C2S_StartDungeon, Bytes(start)},
      {"finish", [](Client& c) { return c.finishDungeon(1101, true, 3, "b-1", 950, 4, false); },
       C2SProtocol::C2S_FinishDungeon, Bytes(finish)},
      {"star reward", [](Client& c) { return c.getDungeonStarReward(11, 0, 9); }, C2SProtocol::C2S_GetDungeonStarReward,
       Bytes(star)},
      {"challenge counts", [](Client& c) { return c.getPropDungeonInfo({3001, 3002}); },
       C2SProtocol::C2S_GetDungeonChallengeNum, Bytes(counts)},
      {"guild start", [](Client& c) { return c.startGuildDungeon({2, 5}); }, C2SProtocol::C2S_StartGuildDungeon,
       Bytes(guildStart)},
      {"guild finish: 64-bit damage, never a raid", [](Client& c) {
         // Damage and round reach the guild finish through this record, passed by pointer, so it
         // has to live until the call returns.
         const YarvGame::SendServerRecord record{2000000000, 12};
         return c.finishGuildDungeon(9001, false, 0, "g-7", &record);
       },
       C2SProtocol::C2S_FinishGuildDungeon, Bytes(guildFinish)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is taken before sending because an id can recur: both activity dungeon cases use
    // the same one, and without the baseline the second could read the body of the first.
    const size_t before = CountOf(c.id);
    ASSERT_TRUE(c.send(*C()));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(c.id) > before; }));
    EXPECT_EQ(LastBody(c.id), c.body);
  }
  // The guild damage field is a 64-bit varint: it keeps values an int32 field would wrap.
  pb::GSC2SFinishGuildDungeon sent;
  // Of the cases above, only the guild finish uses this id, so its body is still the last one
  // recorded and can be parsed back.
  const auto body = LastBody(C2SProtocol::C2S_FinishGuildDungeon);
  ASSERT_TRUE(sent.ParseFromArray(body.data(), static_cast<int>(body.size())));
  EXPECT_EQ(sent.damage(), 2000000000);
  EXPECT_FALSE(sent.has_battle_data());
}

// A request that cannot be sent must return false and leave an error naming the dungeon, so the
// failure can be traced to its id.
TEST_F(DungeonClientTest, FailedFinishIsLogged) {
  Start();  // connected, no session yet: nothing can be enciphered
  EXPECT_FALSE(C()->finishDungeon(1101, true, 1, "", 0, 0, false));
  bool named = false;
  // Other errors may be in the log as well, so it is enough that one entry contains the text.
  for (const auto& e : Errors()) named = named || e.find("finish of dungeon 1101") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(DungeonClientTest, RepliesRaiseOnlyForSubscribers) {
  StartAndLogin();
  pb::GSS2CGetDungeonGroups groups;
  groups.set_dungeon_type(0);
  groups.add_infos()->set_group_id(11);
  groups.add_infos()->set_group_id(12);
  Push(S2CProtocol::S2C_GetDungeonGroups, groups);  // nobody listens: nothing built, nothing raised
  int raised = 0;
  std::vector<int32_t> ids;
  // The list arrives as a shared pointer to group objects; their ids are collected in arrival
  // order, which must match the order in the message.
  auto h = engine::Delegate<int32_t, std::shared_ptr<DungeonClientEvents::Groups>>::Lambda(
      [&](int32_t type, std::shared_ptr<DungeonClientEvents::Groups> list) {
        ++raised;
        EXPECT_EQ(type, 0);
        for (const auto& g : *list) ids.push_back(g->ID);
      });
  Events().OnGetDungeonGroups.Add(h);
  Push(S2CProtocol::S2C_GetDungeonGroups, groups);
  // Removing the handler right after the push relies on Push returning only once the reply has
  // been dispatched.
  Events().OnGetDungeonGroups.Remove(h);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(ids, (std::vector<int32_t>{11, 12}));
  // A raid reply is parsed and announces nothing; a body that does not parse is logged.
  pb::GSS2CRaidsDungeon raid;
  Push(S2CProtocol::S2C_RaidsDungeon, raid);
  // In protobuf encoding 0x12 opens field 2 as length-delimited and 0x7f announces 127 bytes, but
  // none follow, so parsing must fail.
  PushRaw(S2CProtocol::S2C_GetDungeonGroups, {0x12, 0x7f});
  EXPECT_FALSE(Errors().empty());
}

// The uuid is stored from any start reply, refused or not, and whether or not somebody waits for
// it. The waits are one-shot and queued: each reply uses up exactly one.
TEST_F(DungeonClientTest, StartReplyAlwaysStoresItsUuid) {
  StartAndLogin();
  pb::GSS2CStartDungeon refused;
  refused.set_result(3);
  refused.set_dungeon_id(1101);
  refused.set_uuid("u-refused");
  Push(S2CProtocol::S2C_StartDungeon, refused);  // no subscriber
  EXPECT_EQ(Global::m_dungeonUUID, "u-refused");

  struct Got {
    int32_t result;
    size_t conditions;
    std::vector<Dungeon::StarConditionType> types;
    bool battle;
  };
  std::vector<Got> got;
  auto& wait = Events().StartDungeonWait;
  // Copies what it needs out of the arguments into a Got, since the condition list is only lent
  // for the duration of the call. The two unnamed integers are not checked.
  auto note = [&](int32_t result, int32_t, int32_t, const Dungeon::StarConditionList& conds,
                  std::shared_ptr<ClientCore::BattleData> battle) {
    Got g{result, conds.size(), {}, battle != nullptr};
    for (const auto& c : conds) g.types.push_back(c.Type());
    got.push_back(g);
  };
  // Two waits are queued before three replies. The refused reply takes the first, the accepted one
  // takes the second, and the last finds none, so got ends with two entries. If one reply served
  // both waits, got[1] would show result 3 instead of 0.
  wait.once(note);
  wait.once(note);
  Push(S2CProtocol::S2C_StartDungeon, refused);
  pb::GSS2CStartDungeon ok;
  // The result is left unset and reads as 0, which is the value expected in got[1].
  ok.set_dungeon_id(1101);
  ok.set_uuid("u-ok");
  for (int32_t t : {3, 0, 8}) ok.add_conds()->set_type(t);
  Push(S2CProtocol::S2C_StartDungeon, ok);
  Push(S2CProtocol::S2C_StartDungeon, ok);  // a third reply finds no wait
  // Fatal on purpose: the checks below index got[0] and got[1].
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].result, 3);
  EXPECT_EQ(got[0].conditions, 0u);
  EXPECT_FALSE(got[0].battle);
  EXPECT_EQ(got[1].result, 0);
  EXPECT_EQ(got[1].types, (std::vector<Dungeon::StarConditionType>{Dungeon::StarConditionType::SCT_FightMaxRound,
                                                                    Dungeon::StarConditionType::SCT_FinishDungeon,
                                                                    Dungeon::StarConditionType::SCT_LifeRemainRate}));
  // The accepted reply sets no battle field, yet the wait still receives a battle object; only the
  // refused one gets null.
  EXPECT_TRUE(got[1].battle);
  EXPECT_EQ(wait.pending(), 0u);
  EXPECT_EQ(Global::m_dungeonUUID, "u-ok");
}

// A finish reply is announced only if its uuid equals the stored one, and a match clears the
// stored uuid. A mismatch changes nothing, so a foreign reply cannot end the running dungeon.
TEST_F(DungeonClientTest, FinishReplyAnswersOnlyTheStoredUuidOnce) {
  StartAndLogin();
  int raised = 0;
  std::vector<int32_t> firstTypes, fixedValues;
  bool settlementNull = false;
  auto h = engine::Delegate<int32_t, bool, const std::string&, int32_t, std::shared_ptr<Dungeon::Settlement>,
                            const DungeonClientEvents::Rewards&, const DungeonClientEvents::Rewards&, int32_t, bool>::
      Lambda([&](int32_t, bool, const std::string&, int32_t, std::shared_ptr<Dungeon::Settlement> s,
                 const DungeonClientEvents::Rewards& first, const DungeonClientEvents::Rewards& fixed, int32_t, bool) {
        ++raised;
        settlementNull = s == nullptr;
        // Cleared on every call, so the lists describe the latest reply only and do not add up
        // over several.
        firstTypes.clear();
        fixedValues.clear();
        for (const auto& r : first) firstTypes.push_back(r.Type);
        for (const auto& r : fixed) fixedValues.push_back(r.Value);
      });
  Events().OnFinishDungeon.Add(h);
  // Both empty: equal, accepted.
  pb::GSS2CFinishDungeon finish;
  finish.set_win(true);
  Push(S2CProtocol::S2C_FinishDungeon, finish);
  EXPECT_EQ(raised, 1);

  // With "mine" stored, a reply for "other" must neither raise the event nor clear the uuid; the
  // real answer can still come.
  Global::m_dungeonUUID = "mine";
  finish.set_uuid("other");
  Push(S2CProtocol::S2C_FinishDungeon, finish);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Global::m_dungeonUUID, "mine");

  finish.set_uuid("mine");
  // The two reward lists come from different fields: firstrewards fills the first list and infos
  // the fixed one. Checking type in one and value in the other would reveal a swap.
  auto* r = finish.add_firstrewards();
  r->set_type(2);
  r->set_value(50);
  for (int32_t v : {10, 20}) {
    auto* f = finish.add_infos();
    f->set_type(1);
    f->set_value(v);
  }
  Push(S2CProtocol::S2C_FinishDungeon, finish);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(Global::m_dungeonUUID.empty());
  EXPECT_TRUE(settlementNull);
  EXPECT_EQ(firstTypes, std::vector<int32_t>{2});
  EXPECT_EQ(fixedValues, (std::vector<int32_t>{10, 20}));
  Push(S2CProtocol::S2C_FinishDungeon, finish);  // the same reply again: the uuid is gone
  EXPECT_EQ(raised, 2);
  Events().OnFinishDungeon.Remove(h);
}

// Covers two rules: a star reward reply is announced only when its reward record is present, even
// if empty, and the refresh replies are read as raw bytes, not as protobuf messages.
TEST_F(DungeonClientTest, StarRewardNeedsItsRecordAndRawBodiesAreRead) {
  StartAndLogin();
  std::vector<size_t> rewards;
  auto star = engine::Delegate<int32_t, int32_t, int32_t, int32_t, const DungeonClientEvents::Rewards&>::Lambda(
      [&](int32_t, int32_t, int32_t, int32_t, const DungeonClientEvents::Rewards& list) { rewards.push_back(list.size()); });
  Events().OnGetDungeonStarReward.Add(star);
  pb::GSS2CGetDungeonStarReward reply;
  reply.set_group_id(11);
  Push(S2CProtocol::S2C_GetDungeonStarReward, reply);  // no reward record
  // Calling mutable_reward marks the record as present without adding entries, so this reply
  // raises with size 0, where the one before raised nothing.
  reply.mutable_reward();
  Push(S2CProtocol::S2C_GetDungeonStarReward, reply);  // an empty list
  reply.mutable_reward()->add_rewards()->set_type(3);
  Push(S2CProtocol::S2C_GetDungeonStarReward, reply);
  Events().OnGetDungeonStarReward.Remove(star);
  EXPECT_EQ(rewards, (std::vector<size_t>{0, 1}));

  std::vector<std::vector<int32_t>> refresh;
  auto info = engine::Delegate<int32_t, int32_t, int32_t, int32_t>::Lambda(
      [&](int32_t a, int32_t b, int32_t c, int32_t d) { refresh.push_back({a, b, c, d}); });
  // Both handlers write to the same vector, so the final comparison also checks the order of the
  // replies; entries of four values and of one tell them apart.
  auto result = engine::Delegate<int32_t>::Lambda([&](int32_t r) { refresh.push_back({r}); });
  Events().OnGetDungeonRefreshInfo.Add(info);
  Events().OnRefreshDungeon.Add(result);
  // Sixteen bytes are read as four signed 32-bit integers, low byte first: 4d 04 is 0x044d, or
  // 1101, then 50, 1, and ff ff ff ff as -1.
  PushRaw(S2CProtocol::S2C_GetDungeonRefreshInfo,
          {0x4d, 0x04, 0, 0, 0x32, 0, 0, 0, 0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff});
  PushRaw(S2CProtocol::S2C_RefreshDungeon, {0});
  // The result is one unsigned byte: 0xfe must arrive as 254, not -2.
  PushRaw(S2CProtocol::S2C_RefreshDungeon, {0xfe});
  // Only errors from the two malformed bodies count: six bytes where sixteen are needed, and an
  // empty body where one byte is needed.
  const size_t errorsBefore = Errors().size();
  PushRaw(S2CProtocol::S2C_GetDungeonRefreshInfo, {1, 0, 0, 0, 2, 0});  // short: logged, nothing raised
  PushRaw(S2CProtocol::S2C_RefreshDungeon, {});
  EXPECT_EQ(Errors().size(), errorsBefore + 2);
  Events().OnGetDungeonRefreshInfo.Remove(info);
  Events().OnRefreshDungeon.Remove(result);
  EXPECT_EQ(refresh, (std::vector<std::vector<int32_t>>{{1101, 50, 1, -1}, {0}, {254}}));
}

// The same delegate listens to the exit and reset events, so the order 7, 4 shows that each reply
// raised its own event once.
TEST_F(DungeonClientTest, SurvivalEntryRepliesCarryTheirMessages) {
  StartAndLogin();
  std::vector<int32_t> results;
  std::string ip;
  auto exit = engine::Delegate<int32_t>::Lambda([&](int32_t r) { results.push_back(r); });
  // The message is passed by reference, so the text is copied out inside the handler.
  auto start = engine::Delegate<const pb::GSS2CStartSurvival&>::Lambda([&](const pb::GSS2CStartSurvival& m) { ip = m.ip(); });
  C()->OnExitSurvivalTrain.Add(exit);
  C()->OnResetSurvivalTrain.Add(exit);
  C()->OnStartSurvival.Add(start);
  pb::GSS2CExitSurvival exitReply;
  exitReply.set_result(7);  // tag 2
  Push(S2CProtocol::S2C_ExitSurvival, exitReply);
  pb::GSS2CResetSurvival reset;
  reset.set_result(4);
  Push(S2CProtocol::S2C_ResetSurvival, reset);
  pb::GSS2CStartSurvival started;
  started.set_ip("10.0.0.9");
  Push(S2CProtocol::S2C_StartSurvival, started);
  C()->OnExitSurvivalTrain.Remove(exit);
  C()->OnResetSurvivalTrain.Remove(exit);
  C()->OnStartSurvival.Remove(start);
  EXPECT_EQ(results, (std::vector<int32_t>{7, 4}));
  EXPECT_EQ(ip, "10.0.0.9");
}

}  // namespace
}  // namespace yarv

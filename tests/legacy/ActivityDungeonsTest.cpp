// Activity dungeons, the old endless tower and the remaining notices through a client's table.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "heroes/HeroClient.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/ActivityDungeons.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/legacy/LegacyScriptChecks.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using ADX = ActivityDungeonExtraRewards;
namespace lc = LegacyClient;

// Feeds hand-built message bodies to the client's handlers and checks which events are raised and
// with what values. A test looks up a handler with Enter, adds a recording lambda to the matching
// event, delivers bytes and compares what was recorded with the logged errors. A message that ends
// too early logs one error and raises no event, so most tests mix complete and cut messages. The
// last two tests go through Lua: one resolves the exposed names and enum values, the other lets a
// script register handlers and follow the replies.
class ActivityDungeonsTest : public testing::LegacyClientTest {};

// Writes one skill record of 90 bytes: 4 for the id, 1 zero byte, 4 for the level and 81 zero
// bytes. Id and level are the two values the test tells apart.
void Skill90(ByteWriter& w, int32_t id, int32_t level) { w.Int32(id).Byte(0).Int32(level).Repeat(0, 81); }

TEST_F(ActivityDungeonsTest, TowerStartReadsTheDungeonOnlyForResultZero) {
  const uint16_t id = Enter("onStartEndlessTowerDungeon");
  std::vector<std::tuple<SysError, int32_t, int32_t, int32_t, int32_t, bool>> got;
  LegacyEvent<lc::PStartEndlessTowerDungeon>(*client).Add(lc::PStartEndlessTowerDungeon::Event::Handler::Lambda(
      [&](const SysError& r, const int32_t& d, const int32_t& t, const int32_t& j, const int32_t& g,
          const auto& battle) { got.emplace_back(r, d, t, j, g, battle != nullptr); }));
  // Result 17 with nothing after it is complete: the event is still raised, with zeros and no
  // battle, and no error is logged.
  Deliver(id, ByteWriter().Byte(17));  // a 3-byte message
  ByteWriter ok;
  ok.Byte(0).Int32(9001).Int32(120).Int32(1).Int32(30);
  // The 2 added here and in the other size checks is for the bytes in front of the body: 1 + 4 * 4
  // = 17, and 19 with them.
  ASSERT_EQ(ok.bytes.size() + 2, 19u) << "offsets 3 to 18";
  Deliver(id, ok);
  // One byte where the last int32 needs four. The read fails, so this message logs the single
  // error and adds no third entry to the list.
  Deliver(id, ByteWriter().Byte(0).Int32(9001).Int32(120).Int32(1).Byte(30));  // cut in the gem cost

  using Start = std::tuple<SysError, int32_t, int32_t, int32_t, int32_t, bool>;
  EXPECT_EQ(got, (std::vector<Start>{{SysError::E_NoEnoughChallengeNum, 0, 0, 0, 0, false},
                                     {SysError::E_Ok, 9001, 120, 1, 30, true}}));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ActivityDungeonsTest, TowerFinishReadsTheChestOnlyBehindAChestFlagOfOne) {
  const uint16_t id = Enter("onFinishEndlessTowerDungeon");
  using Finish = std::tuple<SysError, bool, int32_t, bool, int32_t, int32_t, size_t>;
  std::vector<Finish> got;
  LegacyEvent<lc::PFinishEndlessTowerDungeon>(*client).Add(lc::PFinishEndlessTowerDungeon::Event::Handler::Lambda(
      [&](const SysError& r, const bool& win, const int32_t& gold, const bool& box, const int32_t& boxGold,
          const int32_t& boxCoin, const auto& rewards) { got.emplace_back(r, win, gold, box, boxGold, boxCoin, rewards.size()); }));
  ByteWriter noChest;
  // The win byte is 2, and as with the chest flag just 1 counts as true, so the expected entry has
  // false.
  noChest.Byte(0).Byte(2).Int32(500).Byte(0);
  ASSERT_EQ(noChest.bytes.size() + 2, 9u);
  Deliver(id, noChest);
  // With a chest flag of 1 three more numbers follow: gold 40, coin 7 and a last one, 99, that
  // must be present but reaches no handler argument.
  Deliver(id, ByteWriter().Byte(0).Byte(1).Int32(500).Byte(1).Int32(40).Int32(7).Int32(99));
  Deliver(id, ByteWriter().Byte(0).Byte(1).Int32(500).Byte(1).Int32(40).Int32(7));  // the dropped int32 missing
  Deliver(id, ByteWriter().Byte(0).Byte(1).Int32(500).Byte(2));  // a chest byte of 2 is no chest

  EXPECT_EQ(got, (std::vector<Finish>{{SysError::E_Ok, false, 500, false, 0, 0, 0},
                                      {SysError::E_Ok, true, 500, true, 40, 7, 0},
                                      {SysError::E_Ok, true, 500, false, 0, 0, 0}}));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ActivityDungeonsTest, TowerTeamChangePurchasesAndSmallReplies) {
  std::vector<std::pair<size_t, std::map<int32_t, int32_t>>> members;
  LegacyEvent<lc::PEndlessTowerChangeMember>(*client).Add(lc::PEndlessTowerChangeMember::Event::Handler::Lambda(
      [&](const SysError&, const auto& cards, const auto& skills) {
        std::map<int32_t, int32_t> levels;
        for (const auto& [skillId, skill] : skills) levels[skillId] = skill.Level;
        members.emplace_back(cards.size(), levels);
      }));
  ByteWriter change;
  change.Byte(0).Int32(77).Int32(2);
  Skill90(change, 3001, 1);
  Skill90(change, 3001, 4);
  // A head of 9 bytes plus 2 in front, then two skills of 90 bytes each.
  ASSERT_EQ(change.bytes.size() + 2, 11u + 180);
  Deliver(Enter("onEndlessTowerChangeMember"), change);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].first, 0u);
  // Both records carry id 3001, with levels 1 and 4. The map keeps one entry per id and the second
  // record overwrites the first.
  EXPECT_EQ(members[0].second, (std::map<int32_t, int32_t>{{3001, 4}})) << "the later skill of an id";

  // Four different events write into this one list, so the final comparison checks their values
  // and their order together.
  std::vector<int32_t> numbers;
  LegacyEvent<lc::PBuyEndlessTowerChallengeNum>(*client).Add(lc::PBuyEndlessTowerChallengeNum::Event::Handler::Lambda(
      [&](const SysError& r, const int32_t& price, const int32_t& num, const int32_t& max) {
        numbers.insert(numbers.end(), {static_cast<int32_t>(r), price, num, max});
      }));
  LegacyEvent<lc::PEndlessTowerReconnect>(*client).Add(
      lc::PEndlessTowerReconnect::Event::Handler::Lambda([&](const int32_t& f) { numbers.push_back(f); }));
  LegacyEvent<lc::PRequestActivityTowerDungeon>(*client).Add(
      lc::PRequestActivityTowerDungeon::Event::Handler::Lambda([&](const int32_t& d) { numbers.push_back(d); }));
  LegacyEvent<lc::PSendEndlessTowerHeroLife>(*client).Add(
      lc::PSendEndlessTowerHeroLife::Event::Handler::Lambda([&](const bool& ok) { numbers.push_back(ok ? 1 : -1); }));
  std::vector<size_t> towerCards;
  LegacyEvent<lc::PGetEndlessTowerCards>(*client).Add(
      lc::PGetEndlessTowerCards::Event::Handler::Lambda([&](const auto& cards) { towerCards.push_back(cards.size()); }));
  Deliver(Enter("onBuyEndlessTowerChallengeNum"), ByteWriter().Byte(0).Int32(50).Int32(2).Int32(5));
  // The flag is a byte read without a sign and widened: 255 stays 255 and does not become -1.
  Deliver(Enter("onEndlessTowerReconnect"), ByteWriter().Byte(255));
  Deliver(Enter("onRequestActivityTowerDungeon"), ByteWriter().Int32(4004));
  // An empty body is a valid message here, and the event reports true.
  Deliver(Enter("onSendEndlessTowerHeroLife"), ByteWriter());
  const uint16_t cards = Enter("onGetEndlessTowerCards");
  // The number is consumed but no cards come from it: the event carries an empty list even though
  // the message says 3.
  Deliver(cards, ByteWriter().Int32(3));
  Deliver(cards, ByteWriter().Byte(3));  // its int32 is read even though it is dropped
  EXPECT_EQ(numbers, (std::vector<int32_t>{0, 50, 2, 5, 255, 4004, 1}));
  EXPECT_EQ(towerCards, (std::vector<size_t>{0}));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ActivityDungeonsTest, ActivityDungeonChestsFirstRewardsAndPurchases) {
  std::vector<std::tuple<Dungeon::Type, int32_t, std::vector<Dungeon::BoxReward>>> boxes;
  LegacyEvent<lc::PGetDungeonBoxRewardInfo>(*client).Add(lc::PGetDungeonBoxRewardInfo::Event::Handler::Lambda(
      [&](const Dungeon::Type& t, const int32_t& group, const auto& list) { boxes.emplace_back(t, group, list); }));
  std::vector<std::pair<int32_t, std::vector<ADX::ActivityDungeonFirstReward>>> firsts;
  LegacyEvent<lc::PGetActivityDungeonFirstRewardInfo>(*client).Add(
      lc::PGetActivityDungeonFirstRewardInfo::Event::Handler::Lambda(
          [&](const int32_t& activity, const auto& list) { firsts.emplace_back(activity, list); }));
  std::vector<std::pair<SysError, ResShop::Type>> bought;
  LegacyEvent<lc::PBuyActivityDungeonRes>(*client).Add(lc::PBuyActivityDungeonRes::Event::Handler::Lambda(
      [&](const SysError& r, const ResShop::Type& t) { bought.emplace_back(r, t); }));
  // One handler adds 1 and the other 10, so a total of 11 means each was raised exactly once; a
  // double call of either would give another sum.
  int noArgs = 0;
  LegacyEvent<lc::PGetActivityDungeonTypeInfo>(*client).Add(
      lc::PGetActivityDungeonTypeInfo::Event::Handler::Lambda([&] { ++noArgs; }));
  LegacyEvent<lc::PGetActivityDungeons>(*client).Add(lc::PGetActivityDungeons::Event::Handler::Lambda([&] { noArgs += 10; }));

  ByteWriter chests;
  // Type 4, group 12 and a count of 2, then six bytes per chest: id, got flag and one more byte.
  // With the head that is 6 + 2 * 6 = 18 bytes.
  chests.Byte(4).Int32(12).Byte(2).Int32(401).Byte(1).Byte(0).Int32(402).Byte(0).Byte(0);
  ASSERT_EQ(chests.bytes.size(), 6u + 2 * 6);
  Deliver(Enter("onGetDungeonBoxRewardInfo"), chests);
  // Activity 8 with one entry: dungeon 501, whose status byte 2 reads as ADFRS_Got.
  Deliver(Enter("onGetActivityDungeonFirstRewardInfo"), ByteWriter().Int32(8).Byte(1).Int32(501).Byte(2).Byte(0));
  Deliver(Enter("onBuyActivityDungeonRes"), ByteWriter().Byte(0).Byte(7));
  // This body holds an int32, yet the event has no arguments and is raised all the same.
  Deliver(Enter("onGetActivityDungeonTypeInfo"), ByteWriter().Int32(1));
  Deliver(Enter("onGetActivityDungeons"), ByteWriter());

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::get<0>(boxes[0]), Dungeon::Type::T_Activity);
  EXPECT_EQ(std::get<1>(boxes[0]), 12);
  const auto& list = std::get<2>(boxes[0]);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].DungeonID, 401);
  EXPECT_TRUE(list[0].IsGot);
  EXPECT_FALSE(list[1].IsGot);
  EXPECT_TRUE(list[0].Rewards.empty() && list[1].Rewards.empty());
  ASSERT_EQ(firsts.size(), 1u);
  EXPECT_EQ(firsts[0].first, 8);
  ASSERT_EQ(firsts[0].second.size(), 1u);
  EXPECT_EQ(firsts[0].second[0].DungeonID, 501);
  EXPECT_EQ(firsts[0].second[0].Status, ADX::ActivityDungeonFristRewardStatus::ADFRS_Got);
  EXPECT_EQ(bought, (std::vector<std::pair<SysError, ResShop::Type>>{{SysError::E_Ok, ResShop::Type::T_ActivityDungeon_3}}));
  EXPECT_EQ(noArgs, 11);
}

TEST_F(ActivityDungeonsTest, GuideIdsTurntableTextAndCardPushes) {
  std::vector<std::vector<int32_t>> guides;
  LegacyEvent<lc::PGetCompleteGuideID>(*client).Add(
      lc::PGetCompleteGuideID::Event::Handler::Lambda([&](const auto& ids) { guides.push_back(ids); }));
  std::vector<std::string> texts;
  LegacyEvent<lc::PBroadcastTurntableRecord>(*client).Add(
      lc::PBroadcastTurntableRecord::Event::Handler::Lambda([&](const std::string& t) { texts.push_back(t); }));
  std::vector<size_t> pushes;
  LegacyEvent<lc::PGetCardPushes>(*client).Add(
      lc::PGetCardPushes::Event::Handler::Lambda([&](const auto& cards) { pushes.push_back(cards.size()); }));
  const uint16_t guide = Enter("onGetCompleteGuideID");
  ByteWriter three;
  // A count followed by that many ids: 4 + 3 * 4 = 16 bytes, and 18 with the two in front.
  three.Int32(3).Int32(10).Int32(20).Int32(30);
  ASSERT_EQ(three.bytes.size() + 2, 18u) << "offsets 6 to 17";
  Deliver(guide, three);
  // A negative count is taken as an empty list: the event is raised and no error is logged.
  Deliver(guide, ByteWriter().Int32(-1));
  Deliver(Enter("onBroadcastTurntableRecord"), ByteWriter().Text32("Ann won 100"));
  const uint16_t push = Enter("onGetCardPushes");
  // The two texts have to be read to get through the message, but the event still delivers an
  // empty card list.
  Deliver(push, ByteWriter().Byte(2).Text32("Hero").Text32(""));
  // The length says 5 and four bytes follow, so reading runs past the end. This is the one error
  // the test expects.
  Deliver(push, ByteWriter().Byte(1).Int32(5).Text("Hero"));  // a name cut short

  EXPECT_EQ(guides, (std::vector<std::vector<int32_t>>{{10, 20, 30}, {}}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Ann won 100"}));
  EXPECT_EQ(pushes, (std::vector<size_t>{0}));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ActivityDungeonsTest, RawDataBlockCopiesItsBytesAndRejectsBadLengths) {
  const uint16_t id = Enter("onDataTypeEncodeReveive");
  std::vector<std::pair<std::vector<uint8_t>, int32_t>> got;
  LegacyEvent<lc::PDataTypeEncodeReceived>(*client).Add(lc::PDataTypeEncodeReceived::Event::Handler::Lambda(
      [&](const std::vector<uint8_t>& data, const int32_t& length) { got.emplace_back(data, length); }));
  ByteWriter five;
  // A 16-bit length and then the bytes themselves: 2 + 5 = 7, and 9 with the two in front.
  five.Int16(5).Byte(1).Byte(2).Byte(3).Byte(4).Byte(5);
  ASSERT_EQ(five.bytes.size() + 2, 9u);
  Deliver(id, five);
  // Length 0 is valid and gives an empty block; the byte left over behind it is ignored.
  Deliver(id, ByteWriter().Int16(0).Byte(9));
  struct BadBlock {
    const char* what;
    ByteWriter body;
  };
  // Each body breaks the length in its own way: 6 announced with 5 present, below zero, the
  // largest value with no data, and too short to hold the length at all.
  const BadBlock bad[] = {
      {"one byte past the message", ByteWriter().Int16(6).Repeat(1, 5)},
      {"a negative length", ByteWriter().Int16(-1).Repeat(1, 5)},
      {"the largest length", ByteWriter().Int16(32767)},
      {"no length", ByteWriter().Byte(1)},
  };
  for (const BadBlock& b : bad) {
    // Cleared for each case, so the count of one below belongs to this body and not to the ones
    // before.
    ClearLog();
    Deliver(id, b.body);
    EXPECT_EQ(Errors().size(), 1u) << b.what;
  }
  // Just the two good blocks are listed, which also shows that a rejected length raises no event.
  EXPECT_EQ(got, (std::vector<std::pair<std::vector<uint8_t>, int32_t>>{{{1, 2, 3, 4, 5}, 5}, {{}, 0}}));
}

TEST_F(ActivityDungeonsTest, SilentRepliesRaiseNothingAndTheBagsExchangeEventStaysQuiet) {
  // The bag cache follows the hero events' OnGetItemExchangeInfo; this reply never raises it.
  int exchanges = 0;
  // Both kinds of event are watched: the hero events' exchange notice here, and below it the two
  // legacy events that must exist but stay unraised.
  HeroEvents(*client).OnGetItemExchangeInfo.Add(engine::Delegate<Item::Type, int32_t, const std::vector<Reward>&>::Lambda(
      [&](Item::Type, int32_t, const std::vector<Reward>&) { ++exchanges; }));
  int raised = 0;
  LegacyEvent<lc::PGetItemExchangeInfo>(*client).Add(
      lc::PGetItemExchangeInfo::Event::Handler::Lambda([&](const auto&, const auto&, const auto&) { ++raised; }));
  LegacyEvent<lc::PGetActivityDungeonFirstReward>(*client).Add(lc::PGetActivityDungeonFirstReward::Event::Handler::Lambda(
      [&](const auto&, const auto&, const auto&, const auto&) { ++raised; }));
  // One body serves all these handlers, since what matters is that none of them raises an event or
  // logs an error.
  for (const char* name : {"onGetItemExchangeInfo", "onItemExchange", "onGetSystemLoot", "onGetDungeonBoxReward",
                           "onLeaveEndlessTower", "onReceiveVitality", "onBatchReceiveVitality",
                           "onGetActivityDungeonFirstReward"}) {
    Deliver(Enter(name), ByteWriter().Byte(1).Int32(70000001).Int32(0));
  }
  const uint16_t mail = Enter("onNotifyNewMail");
  Deliver(mail, ByteWriter());
  EXPECT_EQ(exchanges, 0);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  // The first-reward claim reads its byte; the new-mail notice parses its (empty) message.
  Deliver(Enter("onGetActivityDungeonFirstReward"), ByteWriter());
  Deliver(mail, ByteWriter().Byte(0x0A).Byte(0x05));  // a length past the end
  // Looks for the handler's name inside the logged messages, so the checks do not depend on the
  // rest of the wording.
  const auto logged = [&](const std::string& who) {
    for (const auto& e : Errors())
      if (e.find(who) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("Client.onGetActivityDungeonFirstReward")) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(logged("Client.onNotifyNewMail")) << ::testing::PrintToString(Errors());
}

TEST_F(ActivityDungeonsTest, EveryNameOfTheActivityDungeonsResolvesForScripts) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The first check asks for every listed name, nested types and a method included; the ones after
  // it compare single enum members with their numbers, so a shifted enum is caught as well.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      eq(unresolved({
        "ActivityDungeon",
        "ActivityDungeon.Type",
        "ActivityDungeonExtraRewards",
        "ActivityDungeonExtraRewards.ActivityDungeonFristRewardStatus",
        "ActivityDungeonExtraRewards.Result",
        "ActivityDungeonExtraRewards.ActivityDungeonFirstReward",
        "GameSystemType",
        "ActivityDungeonExtraRewards.ActivityDungeonFirstReward.Read",
      }), "", "unresolved")
      eq(resolve("ActivityDungeon.Type.T_IntellectOnly"), 3, "ActivityDungeon.Type.T_IntellectOnly")
      eq(resolve("ActivityDungeonExtraRewards.ActivityDungeonFristRewardStatus.ADFRS_Got"), 2, "ActivityDungeonExtraRewards.ActivityDungeonFristRewardStatus.ADFRS_Got")
      eq(resolve("ActivityDungeonExtraRewards.Result.R_Already"), 2, "ActivityDungeonExtraRewards.Result.R_Already")
      eq(resolve("GameSystemType.GST_EquipDrawGems"), 3, "GameSystemType.GST_EquipDrawGems")
      return failures()
  )", "names"), "");
}

TEST_F(ActivityDungeonsTest, AScriptFollowsTheActivityDungeonAndNoticeReplies) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The first of two chunks: it registers the handlers under ids 61500 to 61504 and stores what
  // arrives in the global `got`. That global stays in the environment, where the second chunk
  // reads it after the messages have been delivered, so both must run on the same `env`.
  EXPECT_EQ(testing::RunLegacyChecksOn(env, *client, R"(
      got = {}
      local enter = {onGetActivityDungeonFirstRewardInfo = 61500, onBuyActivityDungeonRes = 61501,
                     onDataTypeEncodeReveive = 61502, onEndlessTowerReconnect = 61503, onGetCompleteGuideID = 61504}
      for name, id in pairs(enter) do eq(yarv.LegacyHandlers.Register(id, name), true, name) end
      client.OnGetActivityDungeonFirstRewardInfo:Add(function(id, list) got.activity, got.firsts = id, list end)
      client.OnBuyActivityDungeonRes:Add(function(result, type) got.result, got.type = result, type end)
      client.OnDataTypeEncodeReveiced:Add(function(data, length) got.data, got.length = data, length end)
      client.OnEndlessTowerReconnect:Add(function(flag) got.flag = flag end)
      client.OnGetCompleteGuideID:Add(function(ids) got.ids = ids end)
      for _, name in ipairs({"OnGetDungeonBoxReward", "OnGetActivityDungeonFirstReward", "OnLeaveEndlessTower",
                             "OnGetSystemLoot", "OnItemExchange"}) do
        eq(client[name]:Count(), 0, name .. " is there")
      end
      client.OnGetItemExchangeInfo:Add(function(type, id, rewards) got.exchange = id end)
      return failures()
  )", "follow"), "");
  // The script's item-exchange handler is on the event the bag cache follows.
  EXPECT_EQ(HeroEvents(*client).OnGetItemExchangeInfo.Count(), 1u);
  // The ids here must match the ones the script registered. The entry is dungeon 33 with status 2;
  // the 9 behind it is consumed, and Rewards stays empty all the same.
  Deliver(61500, ByteWriter().Int32(5).Byte(1).Int32(33).Byte(2).Byte(9));
  Deliver(61501, ByteWriter().Byte(0).Byte(7));
  // The last byte is 255 to show that the script receives unsigned values; Lua counts from 1, so
  // it is data[3].
  Deliver(61502, ByteWriter().Int16(3).Byte(1).Byte(2).Byte(255));
  Deliver(61503, ByteWriter().Byte(255));
  Deliver(61504, ByteWriter().Int32(3).Int32(10).Int32(11).Int32(12));

  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      eq(got.activity, 5, "activityID"); eq(#got.firsts, 1, "first rewards")
      local f = got.firsts[1]
      eq(f.DungeonID, 33, "DungeonID")
      eq(f.Status, yarv.ActivityDungeonExtraRewards.ActivityDungeonFristRewardStatus.ADFRS_Got, "Status")
      eq(#f.Rewards, 0, "Rewards")
      eq(got.result, 0, "result"); eq(got.type, yarv.ResShop.Type.T_ActivityDungeon_3, "type")
      eq(got.length, 3, "length"); eq(#got.data, 3, "data"); eq(got.data[3], 255, "last byte")
      eq(got.flag, 255, "flag"); eq(#got.ids, 3, "IDList"); eq(got.ids[3], 12, "ids in body order")
      return failures()
  )", "records"), "");
  // Covers the deliveries as well as both chunks: the messages above were all complete, so nothing
  // may have been logged.
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv

// Scripts reach the world boss: its holder, records and enumerations by name, its handlers'
// events on the client, and the records those carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// Drives the world boss from Lua: one chunk registers the handlers by name and subscribes to their
// client events, C++ delivers hand-built bodies, and a second chunk reads what the events carried.
// The chunks share the Lua global got, which holds one packed argument list per handler name, so
// subscribing has to come before delivering and reading. Message ids depend on a handler's
// position in kHandlers, for the script and for IdOf alike. The material record has no handler
// here and is read directly from bytes.
class WorldBossScriptTest : public testing::LegacyScriptTest {};

// The 15 handlers, each entered under 61100 + its place in this list.
const std::vector<std::string> kHandlers = {
    "onGetWorldBossInfo", "onStartWorldBossFighting", "onFinishWorldBossFighting", "onNotifyWorldBossGameOver",
    "onSyncWorldBossHP", "onWorldBossInspire", "onWorldBossClearColdDown", "onGetLuckyHurtPlayersInfo",
    "onGetWorldBossHurtRanking", "onGetWorldBossHurtRankingReward", "onGetWorldBossIntegralInfo",
    "onGetWorldBossIntegralReward", "onSendBarrage", "onUpdateWorldBossCountDown",
    "onGetWorldBossHurtRankRewardsInfo",
};
uint16_t IdOf(const std::string& name) {
  // The index counts from 0 here and from 1 in the script, so 61101 + i here equals 61100 + i
  // there: onSyncWorldBossHP is at index 4 here and 5 in Lua, which gives 61105 both ways.
  for (size_t i = 0; i < kHandlers.size(); ++i)
    if (kHandlers[i] == name) return static_cast<uint16_t>(61101 + i);
  // A misspelt name fails the test here, with the name in the message; the 0 returned afterwards
  // is not an id from the list.
  ADD_FAILURE() << name;
  return 0;
}

TEST_F(WorldBossScriptTest, EveryHolderRecordAndEnumerationResolves) {
  const std::vector<std::string> names = {
      "MaterialInfo",
      "WorldBossSystem",
      "WorldBossSystem.HurtRankPlayerInfo",
      "WorldBossSystem.IntegralExchangeInfo",
      "WorldBossSystem.LuckyHurtPlayerInfo",
      "WorldBossSystem.WorldBossInfo",
      "WorldBossSystem.WorldBossInspireInfo",
      "WorldBossSystem.WorldBossRobotData",
      "WorldBossSystem.WorldBossSettlement",
      "WorldBossSystem.WorldbossHurtRankRewardsInfo",
      "WorldBossSystem.Result.R_Unknown",
      "WorldBossSystem.Result.R_NotInCD",
      "WorldBossSystem.activityStatus.AS_activate",
      "WorldBossSystem.bossStatus.BS_Died",
      "WorldBossSystem.gameOverType.GOT_GameOver",
      "WorldBossSystem.hurtRewardStatus.HRS_CanGet",
      "WorldBossSystem.inspireType.IT_Count",
  };
  // Comparing with an empty list makes a failure print the names that did not resolve.
  EXPECT_EQ(Unresolved(names), std::vector<std::string>{});
  const auto values = env.DoString<int64_t>(R"(
      local WB = yarv.WorldBossSystem
      return WB.Result.R_Unknown, WB.Result.R_NotInCD, WB.bossStatus.BS_Died, WB.inspireType.IT_Gem
  )");
  // R_Unknown is negative, so the enumeration has to reach Lua as signed numbers.
  EXPECT_EQ(values, (std::vector<int64_t>{-1, 13, 2, 1}));
}

// A script enters every handler by name, follows each one's event on the client and reads the
// records and nested records the delivered bodies carry; the empty handlers raise nothing.
TEST_F(WorldBossScriptTest, AScriptFollowsEveryHandlerThroughTheClientsEvents) {
  // The event name is the handler name with its first two letters replaced by On: onSendBarrage
  // becomes OnSendBarrage. table.pack also stores the argument count in n, so a nil argument would
  // still be counted.
  env.Load(R"(
      local client, names = ...
      got = {}
      for i, name in ipairs(names) do
        assert(yarv.LegacyHandlers.Register(61100 + i, name), name)
        client["On" .. name:sub(3)]:Add(function(...) got[name] = table.pack(...) end)
      end
  )", "subscribe").Call(client.get(), kHandlers);

  ByteWriter info;
  // The values 1 to 10 reveal a field's position: BossID reads the first number and ClearPrice the
  // tenth.
  for (int32_t i = 1; i <= 10; ++i) info.Int32(i);
  // The reward status, boss status and activity status come first; the last 2 is the number of
  // rank rows that follow.
  info.Byte(2).Byte(1).Byte(1).Byte(2);
  info.Int32(30).Int32(900).Byte(1).Byte(3).Text("Ann").Int32(31).Int32(800).Byte(2).Byte(2).Text("Bo");
  info.Int32(11).Int32(12).Int32(13).Byte(1).Byte(5).Byte(2).Byte(6).Int32(14).Int32(15).Int32(16).Int32(17);
  Deliver(IdOf("onGetWorldBossInfo"), info);
  Deliver(IdOf("onStartWorldBossFighting"),
          ByteWriter().Byte(0).Int32(3).Int32(1001).Int32(2).Byte(1).Byte(3).Byte(0).Int32(0).Text("Bot"));
  Deliver(IdOf("onFinishWorldBossFighting"), ByteWriter().Byte(0).Int32(500).Float(0.25f).Float(0.5f).Int32(40));
  Deliver(IdOf("onGetLuckyHurtPlayersInfo"), ByteWriter().Int32(1).Int32(77).Byte(2).Byte(0).Text("Jo"));
  // The 2 is the IsGot flag, which is true for any non-zero byte; the 0 after it only fills the
  // entry up to 10 bytes.
  Deliver(IdOf("onGetWorldBossIntegralInfo"), ByteWriter().Int32(100).Int32(1).Int32(4).Int32(50).Byte(2).Byte(0));
  Deliver(IdOf("onGetWorldBossHurtRankRewardsInfo"), ByteWriter().Int32(8).Int32(1).Int32(1).Int32(10).Byte(0));
  Deliver(IdOf("onUpdateWorldBossCountDown"), ByteWriter().Byte(2).Int32(60));
  Deliver(IdOf("onSendBarrage"), ByteWriter().Text32("go!"));
  // The event of this handler is never raised, even with bytes in the body, so got has no entry
  // for it and the script reads nil.
  Deliver(IdOf("onGetWorldBossIntegralReward"), ByteWriter().Int32(1));

  // Argument positions follow the event: the start event passes result, times, map, point, battle
  // data and robots, so start[3] is the map 1001 and start[6] the robot list.
  const auto read = env.DoString<std::string>(R"(
      local WB = yarv.WorldBossSystem
      local info = got.onGetWorldBossInfo[1]
      local start = got.onStartWorldBossFighting
      local settlement = got.onFinishWorldBossFighting[2]
      local exchange = got.onGetWorldBossIntegralInfo[2][1]
      local bracket = got.onGetWorldBossHurtRankRewardsInfo[2][1]
      local countDown = got.onUpdateWorldBossCountDown
      return table.concat({info.BossID, info.ClearPrice, info.HurtRank[2].Name, info.HurtRank[2].Hurt,
                           info.InspireInfo.GemInspireMaxNum, info.InspireInfo.GemInspireCost,
                           tostring(info.HurtRewardStatus == WB.hurtRewardStatus.HRS_CanGet),
                           tostring(info.BossStatus == WB.bossStatus.BS_activate)}, " "),
             table.concat({start.n, tostring(start[1] == WB.Result.R_Ok), start[3], tostring(start[5] ~= nil),
                           start[6][1].Name, tostring(next(start[6][1].Skills))}, " "),
             table.concat({settlement.TotalKilledHP, settlement.BossHPRatio, settlement.RewardIntegral}, " "),
             got.onGetLuckyHurtPlayersInfo[1][1].Name .. " " .. got.onGetLuckyHurtPlayersInfo[1][1].LuckyBossHP,
             table.concat({got.onGetWorldBossIntegralInfo[1], exchange.Index, exchange.NeedIntegral,
                           tostring(exchange.IsGot)}, " "),
             table.concat({got.onGetWorldBossHurtRankRewardsInfo[1], bracket.BeginRank, bracket.EndRank}, " "),
             tostring(countDown[1] == WB.bossStatus.BS_Died) .. " " .. countDown[2],
             got.onSendBarrage[1],
             tostring(got.onGetWorldBossIntegralReward)
  )");
  EXPECT_EQ(read, (std::vector<std::string>{"1 10 Bo 800 6 17 true true", "6 true 1001 true Bot nil", "500 0.5 40",
                                            "Jo 77", "100 4 50 true", "8 1 10", "true 60", "go!", "nil"}));
}

// The material line, read from bytes at a running offset: the shop byte wraps to a signed
// number, the dungeons that drop it follow the flags, and its text is its item's name.
TEST_F(WorldBossScriptTest, AScriptReadsAMaterialLineFromBytes) {
  ByteWriter w;
  // The leading byte is padding, so the record starts at offset 1. The shop byte 129 reads as 129
  // - 256 = -127. Of the four flags 1, 0, 2, 1 the third is false, because only 1 counts as true.
  w.Byte(0).Int32(3).Int32(20001).Int32(5).Int32(2).Byte(1).Byte(129).Byte(1).Byte(0).Byte(2).Byte(1).Int32(1);
  // One dungeon entry of 6 bytes, as counted by the number before it. It ends at offset 33, the
  // length of the whole buffer, so a wrong entry size would show in the returned offset.
  w.Int32(1001).Byte(3).Byte(1);
  // The record is read before the item set exists, because only ToString needs the set; it has to
  // be created before that call.
  const auto got = env.Load(R"(
      local bytes = ...
      local m, offset = yarv.MaterialInfo.New(bytes, 1)
      yarv.ClientCore.ItemTemplateSet.Create():loadConfig("h\n20001\t5\t0\tIron\n")
      return table.concat({m:ToString(), m.ItemType, m.ItemID, m.ItemNum, m.ItemNumOwned, tostring(m.CanCombine), m.LootShop,
                           tostring(m.LootCardDraw), tostring(m.LootEquipDraw), tostring(m.LootMine),
                           tostring(m.LootPillage), offset}, " ")
  )", "material").Invoke<std::string>(std::string(w.bytes.begin(), w.bytes.end()));
  EXPECT_EQ(got, "Iron 3 20001 5 2 true -127 true false false true 33");
}

}  // namespace
}  // namespace yarv

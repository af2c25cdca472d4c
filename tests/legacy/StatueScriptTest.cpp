// Scripts reach the statues, the legacy switch records and the system prices: names,
// enumerations, the handlers' events on the client and the records those carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;

class StatueScriptTest : public testing::LegacyScriptTest {};

TEST_F(StatueScriptTest, EveryHolderRecordAndEnumerationResolves) {
  const std::vector<std::string> names = {
      "StatueSystem",
      "StatueSystem.StatueInfo",
      "StatueSystem.WorshipInfo",
      "StatueSystem.StatueType.ST_Count",
      "StatueSystem.WorshipType.WT_Nomal",
      "SystemOnOffManager",
      "SystemOnOffManager.SOnOffInfo",
      "SystemOnOffManager.SDungeonOpenInfo",
      "SystemOnOffManager.ESystemOnOffType.SOFT_CardDraw",
      "SystemOnOffManager.ESystemOnOffType.SOFT_Count",
      "SystemOnOffManager.EVipPrivilege.VIP_Privilege_Count",
      "SystemOnOffManager.ESystemOnOffDungeonType.SOFDP_Count",
      "SystemPriceType.SPT_HalidomReset",
  };
  EXPECT_EQ(Unresolved(names), std::vector<std::string>{});
  const auto values = env.DoString<int64_t>(R"(
      local SO = yarv.SystemOnOffManager
      return SO.ESystemOnOffType.SOFT_BrennorGorun, SO.ESystemOnOffType.SOFT_Count,
             SO.EVipPrivilege.VIP_WorldBossAutoFight, yarv.SystemPriceType.SPT_Count
  )");
  EXPECT_EQ(values, (std::vector<int64_t>{34, 46, 9, 4}));
}

// A script enters the five handlers by name, follows their events on the client and reads the
// statues, worship options, prices and notices the bodies carry.
TEST_F(StatueScriptTest, AScriptFollowsTheStatuesPricesAndNotices) {
  env.Load(R"(
      local client = ...
      got = {}
      for i, name in ipairs({"onGetStatueInfo", "onWorship", "onSystemPrices", "onGetMonthCardValidDays",
                             "onNotifyBuyResCrit"}) do
        assert(yarv.LegacyHandlers.Register(61200 + i, name), name)
        client["On" .. name:sub(3)]:Add(function(...) got[name] = table.pack(...) end)
      end
  )", "subscribe").Call(client.get());

  ByteWriter statues;
  statues.Byte(1).Int32(2).Int32(5).Byte(1).Byte(2);
  statues.Int32(3).Int32(100001).Int32(99).Int16(6).Int16(2).Text("Statue").Text("hi");
  statues.Byte(1).Int32(7).Int32(8).Byte(2).Int32(7).Int32(8);
  Deliver(61201, statues);
  Deliver(61202, ByteWriter().Byte(0).Byte(2));
  Deliver(61203, ByteWriter().Byte(2).Int32(2).Int32(50).Int32(3).Int32(80));
  Deliver(61204, ByteWriter().Int32(12));
  Deliver(61205, ByteWriter().Byte(3).Byte(1).Int32(10));

  const auto read = env.DoString<std::string>(R"(
      local SS = yarv.StatueSystem
      local info = got.onGetStatueInfo
      local statue = info[4][1]
      local prices = got.onSystemPrices[1]
      local crit = got.onNotifyBuyResCrit
      return table.concat({tostring(info[1] == SS.StatueType.ST_BattlePoint), info[2], info[3], #info[4],
                           statue.Ranking, statue.CardID, statue.Popularity, statue.Name, statue.Sign,
                           tostring(info[5][2].Type == SS.WorshipType.WT_Gem)}, " "),
             tostring(got.onWorship[2] == SS.WorshipType.WT_Gem) .. " " .. got.onWorship[1],
             prices[yarv.SystemPriceType.SPT_EquipReset] .. " " .. prices[yarv.SystemPriceType.SPT_HalidomReset],
             tostring(got.onGetMonthCardValidDays[1]),
             table.concat({crit[1], tostring(crit[2]), crit[3]}, " ")
  )");
  EXPECT_EQ(read, (std::vector<std::string>{"true 2 5 1 3 100001 99 Statue hi true", "true 0", "50 80", "12",
                                            "3 true 10"}));
}

// No handler reads the switch records: a script reads them from bytes at a running offset, and
// an id reads back both as a switch and as a VIP privilege.
TEST_F(StatueScriptTest, AScriptReadsTheSwitchRecordsFromBytes) {
  const ByteWriter w = ByteWriter().Int32(34).Int32(20).Int32(1).Int32(1005).Byte(4).Text("Auto");
  const auto got = env.Load(R"(
      local bytes = ...
      local SO = yarv.SystemOnOffManager
      local info, offset = SO.SOnOffInfo.New(bytes, 0)
      local dungeon, behind = SO.SDungeonOpenInfo.New(bytes, offset)
      return table.concat({tostring(info.TypeID == SO.ESystemOnOffType.SOFT_BrennorGorun), info.VipTypeID,
                           info.OpenLevel, offset}, " "),
             table.concat({tostring(dungeon.TypeID == SO.ESystemOnOffDungeonType.SOFDP_DungeonSweep),
                           dungeon.DungeonID, dungeon.Description, behind}, " ")
  )", "switches").CallMulti<std::string>(std::string(w.bytes.begin(), w.bytes.end()));
  EXPECT_EQ(got, (std::vector<std::string>{"true 34 20 8", "true 1005 Auto 21"}));
}

}  // namespace
}  // namespace yarv

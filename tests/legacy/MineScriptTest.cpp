// Scripts reach mines and pillage: names, the capacity table, the handlers' events on the client
// (the products on the hero events' OnGetMineProducts) and the records those carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/HeroClient.h"
#include "legacy/TemplateSets.h"
#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;

class MineScriptTest : public testing::LegacyScriptTest {};

void Meta(ByteWriter& w, int32_t id) { w.Int32(1).Int32(id).Byte(3).Byte(1).Int32(20).Int32(500); }

TEST_F(MineScriptTest, EveryHolderRecordAndEnumerationResolves) {
  const std::vector<std::string> names = {
      "MineSystem",
      "MineSystem.MineInfo",
      "MineSystem.MineScaleInfo",
      "MineSystem.MineStatus.MS_Finished",
      "MineSystem.BattlePointToExtraCapacity",
      "MineSystem.BattlePointToExtraCapacity.Create",
      "MineSystem.BattlePointToExtraCapacity.Instance",
      "PillageSystem",
      "PillageSystem.PillageInfo",
      "PillageSystem.Target",
      "PillageSystem.ProtectInfo",
      "PillageSystem.Record",
  };
  EXPECT_EQ(Unresolved(names), std::vector<std::string>{});
}

// A script enters the handlers by name, follows their events on the client and reads the mines,
// targets and raid log the bodies carry, the heroes in them as card objects.
TEST_F(MineScriptTest, AScriptFollowsTheMinesAndPillageThroughTheClientsEvents) {
  env.Load(R"(
      local client = ...
      got = {}
      for i, name in ipairs({"onGetMines", "onGetMine", "onStartMining", "onGetPillageTargets",
                             "onGetPillageProtectInfo", "onGetPillageRecords", "onStartPillage",
                             "onGetMineScale"}) do
        assert(yarv.LegacyHandlers.Register(61300 + i, name), name)
        client["On" .. name:sub(3)]:Add(function(...) got[name] = table.pack(...) end)
      end
  )", "subscribe").Call(client.get());

  ByteWriter mines;
  mines.Byte(1).Byte(4);
  for (int i = 0; i < 7; ++i) mines.Int32(10 + i);
  mines.Byte(1).Byte(3).Byte(1).Byte(1).Text("Gem").Int32(5).Int32(2);
  Meta(mines, 100001);
  Deliver(61301, mines);
  Deliver(61302, ByteWriter().Byte(7).Byte(2));
  Deliver(61303, ByteWriter().Byte(59).Byte(3));
  ByteWriter targets;
  targets.Int32(5).Int32(300).Int32(1).Int32(9).Int32(0).Int32(0).Int32(0).Byte(1);
  targets.Byte(0xFF).Byte(0xFF).Int16(35).Byte(1).Byte(2).Byte(3).Byte(0).Text("Bob");
  Deliver(61304, targets);
  Deliver(61305, ByteWriter().Int32(5).Int32(300).Int32(2).Int32(40).Int32(60).Int32(30));
  Deliver(61306, ByteWriter().Int32(1).Int32(2).Int32(900).Byte(1).Int32(5).Int32(301).Text("Cy"));
  Deliver(61307, ByteWriter().Repeat(0, 14).Byte(5).Byte(1).Byte(1).Text("t"));
  Deliver(61308, ByteWriter().Byte(1).Byte(2).Int32(60).Int32(100).Byte(1).Text("S"));

  const auto read = env.DoString<std::string>(R"(
      local mine = got.onGetMines[1][1]
      local info = got.onGetPillageTargets[1]
      local target = info.Targets[1]
      local protect = got.onGetPillageProtectInfo[1]
      local record = got.onGetPillageRecords[1][1]
      local scale = got.onGetMineScale[1][1]
      return table.concat({mine.Index, mine.EndTime, tostring(mine.Status == yarv.MineSystem.MineStatus.MS_Mining),
                           mine.Name, mine.Fragments[5], #mine.Cards, mine.Cards[1].ID}, " "),
             got.onGetMine[1] .. " " .. tostring(got.onGetMine[2]),
             got.onStartMining[1] .. " " .. got.onStartMining[2],
             table.concat({info.ItemID, info.MaxPillagePoint, target.Level, target.Percent, tostring(target.IsRobot),
                           target.Name}, " "),
             protect.Price .. " " .. protect.CurTime,
             table.concat({record.Time, tostring(record.Win), record.ItemID, record.Name}, " "),
             got.onStartPillage[1] .. " " .. got.onStartPillage[2] .. " " .. tostring(got.onStartPillage[3]),
             scale.Index .. " " .. scale.Capacity .. " " .. scale.Name
  )");
  EXPECT_EQ(read, (std::vector<std::string>{"4 16 true Gem 2 1 100001", "7 nil", "3 59", "300 9 -1 35 true Bob",
                                            "40 30", "900 true 301 Cy", "5 1 nil", "2 100 S"}));
}

// The capacity table as scripts make and load it; the lookup answers the capacity and the next
// threshold as two values.
TEST_F(MineScriptTest, AScriptLoadsTheCapacityTableAndLooksUpTwoValues) {
  const auto got = env.DoString<std::string>(R"(
      local T = yarv.MineSystem.BattlePointToExtraCapacity
      local before = tostring(T.Instance())
      local table_ = T.Create()
      table_:loadConfig("Point\tCapacity\n300\t3\n\n100\t1\n200\t2\n")
      table_:processOneLine(yarv.TabFile.New("Point\tCapacity\n400\t4"), 0)
      local out = {before, tostring(T.Instance() == table_)}
      for _, point in ipairs({250, 300, 50, 400}) do
        local capacity, next = table_:getExtraCapacity(point)
        out[#out + 1] = capacity .. "/" .. next
      end
      return table.unpack(out)
  )");
  EXPECT_EQ(got, (std::vector<std::string>{"nil", "true", "2/300", "3/400", "0/100", "4/-1"}));
}

// The products go to the hero events' OnGetMineProducts, which a script follows on the client:
// the items' templates in body order, an id the set lacks giving its null template.
TEST_F(MineScriptTest, AScriptHearsTheMineProductsOnTheClient) {
  ClientCore::ItemTemplateSet::Create()->loadConfig(std::string("h\n100\t5\t0\tIron\n"));
  env.Load(R"(
      local client = ...
      assert(yarv.LegacyHandlers.Register(61320, "onGetMineProducts"))
      client.OnGetMineProducts:Add(function(items)
        local names = {}
        for i, item in ipairs(items) do names[i] = item.ID .. ":" .. item.Name end
        products = table.concat(names, " ")
      end)
  )", "subscribe").Call(client.get());
  Deliver(61320, ByteWriter().Byte(3).Int32(-1).Int32(100).Int32(-1).Int32(100).Int32(0).Int32(5));
  EXPECT_EQ(env.Global().Get<std::string>("products"), "100:Iron 100:Iron -1:");
  EXPECT_EQ(HeroEvents(*client).OnGetMineProducts.Count(), 1u);
}

}  // namespace
}  // namespace yarv

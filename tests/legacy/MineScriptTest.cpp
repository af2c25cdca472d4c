// Scripts reach mines and pillage: names, the capacity table, the handlers' events on the client
// (the products on the hero events' OnGetMineProducts) and the records those carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

class MineScriptTest : public testing::LegacyScriptTest {};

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

}  // namespace
}  // namespace yarv

// Scripts reach the world boss: its holder, records and enumerations by name, its handlers'
// events on the client, and the records those carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

class WorldBossScriptTest : public testing::LegacyScriptTest {};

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
  EXPECT_EQ(Unresolved(names), std::vector<std::string>{});
  const auto values = env.DoString<int64_t>(R"(
      local WB = yarv.WorldBossSystem
      return WB.Result.R_Unknown, WB.Result.R_NotInCD, WB.bossStatus.BS_Died, WB.inspireType.IT_Gem
  )");
  EXPECT_EQ(values, (std::vector<int64_t>{-1, 13, 2, 1}));
}

}  // namespace
}  // namespace yarv

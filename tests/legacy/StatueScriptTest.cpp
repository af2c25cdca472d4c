// Scripts reach the statues, the legacy switch records and the system prices: names,
// enumerations, the handlers' events on the client and the records those carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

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

}  // namespace
}  // namespace yarv

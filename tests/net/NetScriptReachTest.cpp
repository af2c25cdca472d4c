/*
 * Checks the script side of the net enumerations in two steps: first that their names resolve for
 * scripts, then that values read through a Lua environment equal the C++ enumerators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "net/Client.h"
#include "net/SysError.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

TEST(NetScriptNames, ClientEnumerationsAndErrorCodes) {
  const std::vector<std::string> names = {"Client.ConfigType", "Client.DeviceType", "Client.DeviceType.DT_Linux",
                                          "Client.ConfigType.CT_Skill", "SysError", "SysError.E_Ok"};
  // Comparing with an empty list, not just testing for emptiness, makes a failure print the names
  // that were returned.
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

TEST(NetScriptNames, ScriptReadsTheEnumerationsAsTheirNumbers) {
  // The chunk indexes the yarv table, so Expose has to run on this environment before the chunk
  // does.
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  const auto v = env.Load(R"(
    return {yarv.Client.DeviceType.DT_Linux, yarv.Client.ConfigType.CT_DungeonGroup, yarv.SysError.E_Unknown,
            yarv.SysError.E_NoEnoughGold}
  )",
                          "test")
                     .Invoke<std::vector<int32_t>>();
  // Matched by position, so a value added to the chunk needs its enumerator at the same place
  // here.
  EXPECT_EQ(v, (std::vector<int32_t>{static_cast<int32_t>(Client::DeviceType::DT_Linux),
                                     static_cast<int32_t>(Client::ConfigType::CT_DungeonGroup),
                                     static_cast<int32_t>(SysError::E_Unknown),
                                     static_cast<int32_t>(SysError::E_NoEnoughGold)}));
}

}  // namespace
}  // namespace yarv

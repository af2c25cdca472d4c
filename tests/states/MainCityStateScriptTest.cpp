// The main-city state's names that scripts reach, and the first-visit flag set from a script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "states/modes/YarvMainCityGameState.h"
#include "tests/support/ClientTest.h"
#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

TEST(StatesScriptNamesTest, MainCityStateIsBound) {
  // The matcher prints its contents on failure, so a name that scripts cannot reach shows up in
  // the message.
  EXPECT_THAT(UnboundScriptNames({"YarvMainCityGameState.m_firstInMainCity"}), ::testing::IsEmpty());
}

class MainCityStateScriptTest : public ClientTest {};

TEST_F(MainCityStateScriptTest, AScriptReadsAndSetsTheFirstVisitFlag) {
  // The flag is static and outlives the test, so it starts from a known value here and is put back
  // at the end.
  YarvMainCityGameState::m_firstInMainCity = false;
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The script takes the old value before it writes, so one run covers reading and setting.
  const auto before = env.DoString<bool>(R"(
      local S = yarv.YarvMainCityGameState
      local before = S.m_firstInMainCity
      S.m_firstInMainCity = true
      return before
  )", "maincity");
  EXPECT_EQ(before, std::vector<bool>{false});
  EXPECT_TRUE(YarvMainCityGameState::m_firstInMainCity);
  YarvMainCityGameState::m_firstInMainCity = false;
}

}  // namespace
}  // namespace yarv::testing

// Skill and state descriptions: the codes, the jump code, the scan over inserted text and its cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/CoroutineTool.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

using ::testing::HasSubstr;

// Number codes print hundredths as a whole percent, cut toward zero: Param2 2550 gives 25%, -150
// gives -1% and 99 gives 0%. Row 300 is also a skill id with another Param, so a test can tell
// which table answered. Row 900 names itself: its Param is its own id, and both its Name and Desc
// hold the code that inserts that Name.
const char* const kStates = R"(return {
  [100] = { ID = 100, Name = 'Burn', Desc = '{%2}', Param = 30, Param2 = 2550, LifeCounter = 7 },
  [101] = { ID = 101, Desc = '{%2}', Param2 = -150 },
  [102] = { ID = 102, Desc = '{%2}', Param2 = 99 },
  [103] = { ID = 103, Desc = '伤害{%2}{中x}', Param2 = 2550 },
  [200] = { ID = 200, Name = 'Stun', Desc = 'stunned' },
  [300] = { ID = 300, Name = 'StateSide', Desc = 'state {o0}', Param = 1 },
  [900] = { ID = 900, Name = '{b0}', Desc = '{b0}', Param = 900 },
})";

// Params double as ids here. In row 10, Param1 200 points at state Stun, Param4 11 at skill
// Cleave, and Param3 999 at nothing, which yields NoValue. Row 12 jumps through Param2 to row 11
// and reads its Param1, so 500 prints as 5%. Row 13 has the same text without Param2, so its jump
// target is 0.
const char* const kSkills = R"(return {
  [10] = { ID = 10, Name = 'Slash', Desc = '{p0} {o0}|{b1}{d1}|{b3}{d3}|{x0}|{s4}{s3}',
           Param = 30, Param1 = 200, Param2 = 11, Param3 = 999, Param4 = 11 },
  [11] = { ID = 11, Name = 'Cleave', Desc = '', Param1 = 500 },
  [12] = { ID = 12, Desc = 'rise {j2%1} end', Param2 = 11 },
  [13] = { ID = 13, Desc = 'rise {j2%1} end' },
  [14] = { ID = 14, Desc = '{j1}' },
  [15] = { ID = 15, Desc = 'no codes here' },
  [16] = { ID = 16, Desc = 'ends {%1' },
  [17] = { ID = 17, Desc = '{%x}{jx%1}', Param = 500 },
  [300] = { ID = 300, Name = 'SkillSide', Desc = 'skill', Param = 2 },
})";

class UIComponentsMarkupTest : public XLuaTest {
 protected:
  // Both tables are added before Host() is requested. The log is cleared last, so that lines
  // written during start-up do not count in the tests' error checks.
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_states", kStates);
    AddScript("luasettings_skills", kSkills);
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    ClearLog();
  }
};

// Row 17 separates two readings of a bad index: Param is 500, so taking x as index 0 would print
// 5%, while the expected 0% shows that the value itself reads as 0. NoValue from an unknown letter
// or id is not an error, but a failed jump and an id in neither table are.
TEST_F(UIComponentsMarkupTest, DescriptionsExpandEveryCode) {
  struct Case {
    int32_t id;
    std::string expected;
    bool logsError;
  };
  const std::vector<Case> cases = {
      {100, "<color=#ea7f00>25%</color>", false},
      {101, "<color=#ea7f00>-1%</color>", false},
      {102, "<color=#ea7f00>0%</color>", false},
      // Positions count UTF-16 units: {中x} is a four-unit code with an unknown letter.
      {103, "伤害<color=#ea7f00>25%</color>NoValue", false},
      {10,
       "<color=#ffff33>30 fury</color> <color=#ffff33>30</color>|"
       "<color=#09c600>[Stun]</color><color=#e80000>[Stun]</color>|NoValueNoValue|NoValue|"
       "<color=#2956ff>[Cleave]</color>NoValue",
       false},
      {12, "rise <color=#ea7f00>5%</color> end", false},
      {13, "rise {j2%1} end", true},  // the jump through 0 stays as written
      {14, "NoValue", false},         // four characters first: {j1} is a plain code
      {15, "no codes here", false},
      {16, "ends {%1", false},
      {17, "<color=#ea7f00>0%</color>{jx%1}", true},  // a non-digit index reads 0; the jump stays
      {300, "state <color=#ffff33>1</color>", false},  // the state row wins
      {404, "", true},
  };
  // The log is cleared for each row, so logsError speaks of that id alone and not of an earlier
  // one.
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_EQ(UIComponents::GetSkillDesc(c.id), c.expected) << c.id;
    EXPECT_EQ(!Errors().empty(), c.logsError) << c.id;
  }
  ClearLog();
  (void)UIComponents::GetSkillDesc(404);
  // The size is asserted first because the next line indexes the list. One lookup that misses both
  // tables must give a single line, not one per table.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("Can't find skill or state 404"));
}

// Only the skills module: the states table cannot be loaded.
class UIComponentsMarkupNoStatesTest : public XLuaTest {
 protected:
  // With no states script, a state lookup has to fail at load time, while the skill rows stay
  // readable.
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_skills", kSkills);
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    ClearLog();
  }
};

// Compared with the full fixture, the one change in row 10's text is that {b1}{d1} falls from two
// [Stun] tags to NoValueNoValue. The skill name from {s4} still resolves, so one unreadable table
// must not spoil codes served by the other.
TEST_F(UIComponentsMarkupNoStatesTest, AMissingTableReadsAsNoRowsInsteadOfThrowing) {
  std::string text;
  ASSERT_NO_THROW(text = UIComponents::GetSkillDesc(10));
  EXPECT_EQ(text,
            "<color=#ffff33>30 fury</color> <color=#ffff33>30</color>|NoValueNoValue|NoValueNoValue|NoValue|"
            "<color=#2956ff>[Cleave]</color>NoValue");
  EXPECT_FALSE(Errors().empty()) << "the unreadable table is logged";
  std::string state;
  // The same must hold when a single code is expanded directly, without the scan over a whole
  // description.
  ASSERT_NO_THROW(state = UIComponents::SkillDescProcess("b0", 10));
  EXPECT_EQ(state, "NoValue");
}

// Number 0 reads Param, 1 to 4 read Param1 to Param4, and 5 reads LifeCounter; other numbers give
// 0. Id 300 yields the state's 1 and not the skill's 2. A column that the row lacks also reads 0,
// as LifeCounter does for skill 10.
TEST_F(UIComponentsMarkupTest, ParametersPreferStatesAndStopAtFive) {
  (void)DataBase::states::Instance()->GetData(0);  // the stepped load
  struct Case {
    int32_t id, number, expected;
  };
  for (const Case& c : std::vector<Case>{{100, 2, 2550}, {100, 5, 7}, {100, 6, 0}, {100, -1, 0}, {10, 1, 200},
                                         {10, 5, 0}, {300, 0, 1}, {404, 0, 0}})
    EXPECT_EQ(UIComponents::GetSkillParam(c.id, c.number), c.expected) << c.id << "/" << c.number;
}

// SkillDescProcess takes the code without its braces, plus the id of the row whose params it
// reads. A percent sign with no index, or no code at all, gives NoValue.
TEST_F(UIComponentsMarkupTest, SingleCodes) {
  (void)DataBase::states::Instance()->GetData(0);
  EXPECT_EQ(UIComponents::SkillDescProcess("%2", 100), "<color=#ea7f00>25%</color>");
  EXPECT_EQ(UIComponents::SkillDescProcess("b1", 10), "<color=#09c600>[Stun]</color>");
  EXPECT_EQ(UIComponents::SkillDescProcess("s4", 10), "<color=#2956ff>[Cleave]</color>");
  EXPECT_EQ(UIComponents::SkillDescProcess("%", 100), "NoValue");
  EXPECT_EQ(UIComponents::SkillDescProcess("", 100), "NoValue");
}

// A Name that holds the code naming itself would grow for ever: the cap stops it.
TEST_F(UIComponentsMarkupTest, SelfNamingStateStopsAtTheCap) {
  // Row 900's description becomes a tag around its own Name, which is {b0} again. The scan goes
  // back over inserted text, so every expansion nests one more tag until the cap is reached.
  const std::string text = UIComponents::GetSkillDesc(900);
  size_t tags = 0;
  // Each expansion leaves one opening tag, so counting tags counts expansions. Searching on from
  // at + 1 finds the nested ones as well.
  for (size_t at = text.find("<color=#09c600>["); at != std::string::npos; at = text.find("<color=#09c600>[", at + 1))
    ++tags;
  EXPECT_EQ(tags, static_cast<size_t>(UIComponents::kSkillDescMaxExpansions));
  // The code inserted by the last permitted expansion stays in the text as written, and one error
  // names the row.
  EXPECT_THAT(text, HasSubstr("{b0}"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("900"));
}

TEST_F(UIComponentsMarkupTest, ScriptsCallTheMarkupAndConversionsByName) {
  engine::lua::Env env;
  // The classes have to be exposed before the chunk runs, as it looks up yarv.UIComponents by
  // name.
  YarvXLuaGenConfig::Expose(env);
  // Reading the results as Value lets one chunk return strings, numbers and a boolean together.
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      return U.GetSkillDesc(100), U.GetSkillParam(100, 5), U.CodingByUTF8('abcdefghijkl', 10),
             U.CheckInputTextLicit('Player 01', 'Info'), U.ChangeBitValue(6, 4, 1, true), U.SecondToTime(7260)
  )", "markup");
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].Get<std::string>(), "<color=#ea7f00>25%</color>");
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 7);
  EXPECT_EQ(got[2].Get<std::string>(), "abcdefghij");
  EXPECT_EQ(got[3].Get<bool>(), true);
  EXPECT_EQ(got[4].AsNumber().value_or(-1), 111);
  // 7260 s is 2 h, 1 min and 0 s: the minutes are not padded, the seconds are.
  EXPECT_EQ(got[5].Get<std::string>(), "2:1:00");
}

// The sample rows that show every code expand fully.
class UIComponentsMarkupSampleTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    const char* testData = std::getenv("YARV_TEST_DATA");
    // Two parent steps turn tests/data into an empty path, so the default ends up as
    // data/luascripts-src under the working directory. A path given in YARV_TEST_DATA must
    // likewise lie two levels below the directory that holds data, and have no trailing slash,
    // because parent_path() would then drop just the slash.
    const auto data = std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path() / "data";
    for (auto& [name, text] : ReadSampleModules(data / "luascripts-src"))
      if (name == "luasettings_states" || name == "luasettings_skills") AddScript(name, text);
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    ClearLog();
  }
};

// The expected texts depend on sample rows 801 and 903 and on the rows they refer to, so editing
// those names or params means editing this test. The closing check requires that no reference in
// them fails with an error.
TEST_F(UIComponentsMarkupSampleTest, SampleRowsUseEveryCode) {
  EXPECT_EQ(UIComponents::GetSkillDesc(801),
            "For <color=#ffff33>3</color> rounds takes <color=#ea7f00>25%</color> of attack as fire, is "
            "<color=#e80000>[Stunned]</color> and loses <color=#09c600>[Ash Guard]</color>.");
  EXPECT_EQ(UIComponents::GetSkillDesc(903),
            "Gains <color=#ffff33>20 fury</color>, then casts <color=#2956ff>[Undertow]</color>; the brand burns "
            "<color=#ea7f00>25%</color> of attack.");
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv::testing

// The configuration tables on small fixture modules: the helpers, the lookup kinds, the module
// names, and how Lua values become columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frame/CoroutineTool.h"
#include "tables/FightTables.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "tables/LanguageTable.h"
#include "tables/SkillTables.h"
#include "tables/SoundTables.h"
#include "tables/StoryTables.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::DataBase {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fixture that gives the tests below one shared set of small Lua modules, all added before Host()
// is called. Several tests read the same rows, so a changed number here can move expected values
// in more than one of them.
class TableHelpersTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_cardlevelup",
              "return { [10] = { Level = 10, Exp = 50 }, [11] = { Level = 11, Exp = 100, Gorunexp = 7 },"
              " [12] = { Level = 12, Exp = 200, Gorunexp = 9 } }");
    // Id 2 is also a state in the module below, id 3 ends the extra-skill chain that starts at 20,
    // and id 4 has no Exskill row. Ids 30 and 31 have no row here, so the cyclic chain leads to no
    // skill.
    AddScript("luasettings_skills",
              "return { [1] = { ID = 1, Name = 'slash', Level = 3, SkillType = 2, MaxTarget = 4 },"
              " [2] = { ID = 2, Name = 'both', Level = 1, MaxTarget = 5 }, [3] = { ID = 3, Level = 9 },"
              " [4] = { ID = 4, Level = 4 } }");
    AddScript("luasettings_states", "return { [2] = { ID = 2, Name = 'stun', Level = 6, Type = 8 } }");
    AddScript("luasettings_skillupgrade", "return { [1] = { LevelUpAfter = 11 }, [2] = { LevelUpAfter = 21 } }");
    AddScript("luasettings_Exskill",
              "return { [2] = { LevelUpAfter = 22 }, [20] = { LevelUpAfter = 3 }, [30] = { LevelUpAfter = 31 },"
              " [31] = { LevelUpAfter = 30 } }");
    AddScript("luasettings_skilllimit",
              "return { [1] = { [2] = { Skill1MaxLevel = 10, Skill4MaxLevel = 40, Skill5MaxLevel = 50,"
              " Skill7MaxLevel = 70, Skill8MaxLevel = 80 } } }");
    AddScript("luasettings_cardcombines",
              "return { [1] = { CardID = 1, Combine = '5001', Destruction = '7,2' },"
              " [2] = { CardID = 2, Combine = '5002,10,3' }, [3] = { CardID = 3, Combine = 'x,1', Destruction = '8,1' } }");
    AddScript("luasettings_soundeffectslibrary", "return { ['12'] = { Audio = 'twelve' } }");
    AddScript("luasettings_cardlevelparam",
              "return { [1] = { level = 1, levelparam = 100 }, [2] = { level = 'two', levelparam = 5 },"
              " [3] = { level = 3, levelparam = 300 }, [4] = { level = 4, levelparam = 1 << 40 } }");
    AddScript("luasettings_leader", "error('broken')");
    AddScript("luasettings_globaltable", "return { DailyPointMax = { Index = 'DailyPointMax', Param = '120' } }");
    AddScript("luasettings_description",
              "return { [1] = { ID = 1.9, Desc = 12 }, [2] = { ID = -2.5 }, [12] = { ID = 12, Desc = 'twelve' } }");
    // Two levels of escaping: the C++ literal puts a doubled backslash and an n into the Lua
    // source, and Lua turns that into one backslash and the letter n, not a line feed. The table
    // has to strip those two characters to arrive at 40.
    AddScript("luasettings_maps", "return { map001 = { Music = '10,20;30,\\\\n40' }, Blank = { Music = '' } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
  }
};

// The sum covers the levels above the start up to and including the target, less the experience
// already held: 10 to 12 gives 100 + 200 - 30 = 270. With true the Gorunexp column is summed
// instead, 7 + 9 - 0 = 16. With no level to climb, just the subtraction remains.
TEST_F(TableHelpersTest, LevelUpExperienceWalksUntilTheFirstMissingLevel) {
  cardlevelup* t = cardlevelup::Instance();
  EXPECT_EQ(t->GetLevelUpExperice(false, 10, 12, 30), 270);
  EXPECT_EQ(t->GetLevelUpExperice(true, 10, 12, 0), 16);
  EXPECT_EQ(t->GetLevelUpExperice(false, 10, 10, 30), -30);  // target at the start level
  // Row 12 is taken out of the loaded map, so the walk adds level 11 and stops: 100 - 30 = 70.
  t->m_cachedDataTable->erase(12);
  EXPECT_EQ(t->GetLevelUpExperice(false, 10, 12, 30), 70);
  EXPECT_EQ(t->GetLevelUpExperice(false, INT32_MAX, INT32_MAX, 0), 0);  // no overflow of the walk
}

TEST_F(TableHelpersTest, CombineCellsParseAndABadCellKeepsTheRest) {
  // Emptied before Instance(), because loading the rows logs the bad cell and the count below must
  // cover that load.
  ClearLog();
  cardcombines* t = cardcombines::Instance();
  ASSERT_EQ(t->m_lisCardCombineData.size(), 3u);
  EXPECT_EQ(t->GetCombineIDByCardID(2), 5002);
  EXPECT_EQ(t->GetCardIDByCombineID(5002), 2);
  EXPECT_EQ(t->GetCombineIDByCardID(1), 0);  // no comma: 0, 0
  EXPECT_EQ(t->GetCardIDByCombineID(4242), 0);
  // Row 1 has no comma in its Combine cell and reads as 0 without an error; row 3 is the one
  // logged, because x is no number.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("cardcombines: row [3] field 'Combine'"));
  for (const CardWithCombine& c : t->m_lisCardCombineData) {
    if (c.CardID == 3) {
      EXPECT_EQ(c.DestructionID, 8);  // the rest of the bad row still parses
    }
    if (c.CardID == 2) {
      EXPECT_EQ(c.CombineNum, 10);
    }
  }
  t->ReleaseData();
  EXPECT_TRUE(t->m_lisCardCombineData.empty());
}

// Id 2 exists as skill and state, and the skill's values do not fill gaps in the state: maxTarget
// is 0 although the skill row says 5. A negative id gives an empty config without a log entry,
// while an unknown id such as 99 logs one error.
TEST_F(TableHelpersTest, CombineSkillConfigPrefersTheState) {
  ClearLog();
  CombineSkillConfig none(-1);
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.m_skillsTable, nullptr);
  EXPECT_TRUE(Errors().empty());

  CombineSkillConfig skill(1);
  EXPECT_EQ(skill.name, "slash");
  EXPECT_EQ(skill.maxTarget, 4);
  EXPECT_EQ(skill.nextLevelId, 11);

  CombineSkillConfig both(2);
  EXPECT_EQ(both.name, "stun");
  EXPECT_EQ(both.level, 6);
  EXPECT_EQ(both.type, 8);
  EXPECT_EQ(both.maxTarget, 0);
  EXPECT_EQ(both.nextLevelId, 22);  // the extra-skill chain replaces the upgrade chain

  CombineSkillConfig missing(99);
  EXPECT_EQ(missing.id, 0);
  EXPECT_THAT(Errors(), ElementsAre("neither skills nor states has no ID:99"));
}

TEST_F(TableHelpersTest, ExtraSkillMaxLevelFollowsTheChainAndStopsOnACycle) {
  Exskill* t = Exskill::Instance();
  EXPECT_EQ(t->GetMaxLevel(20), 9);  // 20 -> 3
  EXPECT_EQ(t->GetMaxLevel(4), 4);   // no row: the id's own level
  ClearLog();
  EXPECT_EQ(t->GetMaxLevel(30), 0);  // 30 -> 31 -> 30: stops, and 30 is no skill
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_THAT(Errors()[0], HasSubstr("Exskill"));
}

TEST_F(TableHelpersTest, SkillLimitSlots) {
  Skilllimit* t = Skilllimit::Instance();
  struct Case {
    int quality, star, slot, cap;
  };
  // The caps differ per column, so a result shows which column was read: slot 0 reads
  // Skill1MaxLevel, slots 3 and 4 both read Skill4MaxLevel. Slots -1 and 8 give 0, even though the
  // row has a Skill8MaxLevel of 80, and so does a quality or star without a row.
  for (const Case c : {Case{1, 2, 0, 10}, {1, 2, 3, 40}, {1, 2, 4, 40}, {1, 2, 5, 50}, {1, 2, 7, 70}, {1, 2, 8, 0},
                       {1, 2, -1, 0}, {9, 2, 0, 0}, {1, 9, 0, 0}})
    EXPECT_EQ(t->GetSkillMaxLevel(c.quality, c.star, c.slot), c.cap) << c.quality << "/" << c.star << "/" << c.slot;
}

// The comparison is exact, case included, because the name follows luasettings_ in the module's
// name. ArenaState keeps its capital, while SkillConfig asks for skillConfig.
TEST_F(TableHelpersTest, ModuleNamesKeepTheirCase) {
  EXPECT_EQ(HumanBattleStageDefine::LUA_SCRIPT_NAME, "humanbattlestagedefine");
  EXPECT_EQ(ArenaState::LuaScriptName, "ArenaState");
  EXPECT_EQ(SkillConfig::LuaScriptName, "skillConfig");
  EXPECT_EQ(Description::LuaScriptName, "description");
  EXPECT_EQ(skills::LUA_SCRIPT_NAME, "skills");
}

TEST_F(TableHelpersTest, LuaValuesBecomeColumns) {
  // Floats truncate toward zero into ints, numbers read as text, a missing text reads empty.
  Description* t = Description::Instance();
  EXPECT_EQ(t->GetData(1)->ID, 1);
  EXPECT_EQ(t->GetData(1)->Desc, "12");
  // -2.5 becomes -2; rounding down would give -3.
  EXPECT_EQ(t->GetData(2)->ID, -2);
  EXPECT_EQ(t->GetData(2)->Desc, "");
  EXPECT_EQ(t->GetData(3), nullptr);
}

// The module's key is the string '12'. The number 12 and the text 12 both arrive at it, since the
// lookup goes by the value's text. A missing key throws here, where Description returns null.
TEST_F(TableHelpersTest, KeyAsTextLookups) {
  SoundEffectsLibrary* t = SoundEffectsLibrary::Instance();
  EXPECT_EQ(t->GetData(Value(12))->Audio, "twelve");
  EXPECT_EQ(t->GetData(Value("12"))->Audio, "twelve");
  EXPECT_THROW(t->GetData(Value(13)), KeyNotFoundError);
}

}  // namespace
}  // namespace yarv::DataBase

namespace yarv::DataBase {
namespace {

TEST_F(TableHelpersTest, ABadRowIsLoggedWithTableRowAndFieldAndTheRestLoads) {
  ClearLog();
  cardlevelparam* t = cardlevelparam::Instance();
  EXPECT_EQ(t->GetData(1)->levelparam, 100);
  EXPECT_EQ(t->GetData(3)->levelparam, 300);
  EXPECT_EQ(t->GetData(2), nullptr);
  EXPECT_EQ(t->GetData(4), nullptr);  // an integer beyond 32 bits does not convert
  ASSERT_EQ(Errors().size(), 2u);
  for (const std::string& e : Errors()) EXPECT_THAT(e, HasSubstr("table cardlevelparam: row ["));
  EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr("[2] field 'level'")));
  EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr("[4] field 'levelparam'")));
}

// A raising module does not stop the construction: Instance() still returns a table, with no rows
// and m_loadFailed set.
TEST_F(TableHelpersTest, AModuleThatRaisesIsLoggedWithTheTable) {
  ClearLog();
  leader* t = leader::Instance();
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->m_loadFailed);
  EXPECT_EQ(t->LoadedRowCount(), 0u);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("table leader"));
}

}  // namespace
}  // namespace yarv::DataBase

namespace yarv::DataBase {
namespace {

TEST_F(TableHelpersTest, LanguageTableServesDescriptionsOnly) {
  LanguageTable* t = LanguageTable::Instance();
  // Cleared after Instance(), so the counts below hold lookup errors alone. The log is not emptied
  // again, which is why the second expected count is 2.
  ClearLog();
  EXPECT_EQ(t->GetString(7, "12"), "twelve");
  EXPECT_EQ(t->GetString(7, "13"), "");
  EXPECT_EQ(t->GetString(7, ""), "");
  EXPECT_EQ(t->GetString(6, ""), "");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(t->GetString(6, "t_minute"), "");
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(t->GetString(7, "x1"), "");  // not an id: logged, empty
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(TableHelpersTest, GlobalTableByEnumerationName) {
  globaltable* t = globaltable::Instance();
  EXPECT_EQ(t->GetData(globaltable::KeyEnum::DailyPointMax), t->GetData(std::string("DailyPointMax")));
  // PlayerMaxLevel is a valid enumeration name, but the fixture module holds no such row, so the
  // lookup throws.
  EXPECT_THROW(t->GetData(globaltable::KeyEnum::PlayerMaxLevel), KeyNotFoundError);
}

}  // namespace
}  // namespace yarv::DataBase

namespace yarv::DataBase {
namespace {

TEST_F(TableHelpersTest, MapMusicIsAUniformChoiceOfTheSeededGenerator) {
  maps* t = maps::Instance();
  engine::Random random(12345);
  t->m_random = &random;
  ASSERT_THAT(t->m_cachedDataTable->at("map001")->musics, ElementsAre("10", "20;30", "40"));
  std::map<std::string, int> seen;
  const int n = 6000;
  // The draw has two steps: one of three comma entries, then one of the semicolon parts within it.
  // That expects 2000 each for 10 and 40 and 1000 each for 20 and 30; a flat choice of four would
  // give 1500. A missing result counts as none, a fifth key that breaks the size check.
  for (int i = 0; i < n; ++i) ++seen[t->GetMapMusicByMapName("map001").value_or("none")];
  // 10 and 40 a third each, 20 and 30 a sixth each (binomial bounds far beyond 5 sigma).
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen["10"], n / 3, 200);
  EXPECT_NEAR(seen["40"], n / 3, 200);
  EXPECT_NEAR(seen["20"], n / 6, 150);
  EXPECT_NEAR(seen["30"], n / 6, 150);
  EXPECT_EQ(t->GetMapMusicByMapName("Blank"), std::nullopt);
  EXPECT_EQ(t->GetMapMusicByMapName("nowhere"), std::nullopt);
  EXPECT_EQ(t->GetMapMusicByMapName(""), std::nullopt);
}

}  // namespace
}  // namespace yarv::DataBase

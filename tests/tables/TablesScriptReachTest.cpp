// The tables as scripts reach them: every name the tables give scripts, and a script reading
// rows, indexes and the shared table members on real tables loaded through the Lua host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/CoroutineTool.h"
#include "frame/XLuaGenConfig.h"
#include "tables/HeroTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/support/ScriptReach.h"

namespace yarv::DataBase {
namespace {

// Classes, methods and fields are listed by full path, without the leading yarv that the script
// further down uses. UnboundScriptNames returns the names it cannot find, so the expected answer
// is an empty list and a failure prints the missing ones. A binding that is renamed must be
// renamed here too.
TEST(TablesScriptNames, FrameworkHeroStateAndItemTables) {
  const std::vector<std::string> names = {
      "DataBase.DataBaseManager", "DataBase.DataBaseManager.KeyCombine", "DataBase.DataBaseManager.Shutdown",
      "DataBase.cards.EnableUpdate", "DataBase.cards.GetData", "DataBase.cards.InitData",
      "DataBase.cards.LuaScriptName", "DataBase.cards.Priority", "DataBase.cards.ReleaseData",
      "DataBase.cards.ShutDownPriority", "DataBase.skills.__LUA_SCRIPT_NAME", "DataBase.buffer.m_cachedDataTable",
      "DataBase.CombineHandBook", "DataBase.cardcombines.GetCardIDByCombineID",
      "DataBase.cardcombines.GetCombineIDByCardID", "DataBase.cardlevelup.GetLevelUpExperice",
      "DataBase.cards.GetBattleSoundPath", "DataBase.cards.GetCardPassiveState",
      "DataBase.cards.GetLocalDataTableByMonsterGroup", "DataBase.ArenaState.GetData",
      "DataBase.GorunBattleStageDefine", "DataBase.HumanBattleStageDefine", "DataBase.buffer", "DataBase.position",
      "DataBase.aoestagedefine.GetData", "DataBase.dungeonstate.GetData", "DataBase.outbattlestate.GetData",
      "DataBase.states.GetData", "DataBase.states.IsDeBuff", "DataBase.ItemTemplateSet.GetData", "DataBase.avatar",
      "DataBase.bag", "DataBase.commonReward", "DataBase.equipadvance", "DataBase.equiprelations",
      "DataBase.equipupgrade", "DataBase.equipwakened", "DataBase.qualitycolor", "DataBase.specequipadvance",
      "DataBase.corner.GetData", "DataBase.currencyrescorce.GetData", "DataBase.itembox.GetData",
      "DataBase.itemconsumable.GetData", "DataBase.itemspecequip.GetData", "DataBase.itemspecequip.GetDataBySuitID",
      "DataBase.itemsuit.GetData", "DataBase.tag.GetData"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

// These names also reach into nested row types, such as DataBase.maps.LocalDataTable.Music, so a
// renamed column breaks the list just as a renamed method does.
TEST(TablesScriptNames, DungeonTextSkillAndNameTables) {
  const std::vector<std::string> names = {
      "DataBase.dungeons.GetData", "DataBase.maps.GetMapMusicByMapName", "DataBase.maps.LocalDataTable",
      "DataBase.maps.TempLocalDataTable", "DataBase.maps.LocalDataTable.Music", "DataBase.maps.LocalDataTable.musics",
      "DataBase.maps.TempLocalDataTable.Music", "DataBase.specialprops.ClearSpecialPropsLocalDataTableDict",
      "DataBase.specialprops.GetFirstLocalDataTableByStrongholdId",
      "DataBase.specialprops.GetLocalDataTableByStrongholdId",
      "DataBase.specialprops.InitSpecialPropsLocalDataTableDict", "DataBase.Description.GetData",
      "DataBase.LanguageTable.GetString", "DataBase.battleendstory.GetData", "DataBase.coefficient.GetData",
      "DataBase.completequeststory.GetData", "DataBase.entermapstory.GetData", "DataBase.globaltable.GetData",
      "DataBase.suitskill.LocalDataTable.AdvanceLevel", "DataBase.suitskill.LocalDataTable.Skill",
      "DataBase.suitskill.LocalDataTable.SuitID", "DataBase.CombineSkillConfig",
      "DataBase.Skilllimit.LocalDataTable.Skill1MaxLevel", "DataBase.Skilllimit.LocalDataTable.Skill4MaxLevel",
      "DataBase.Skilllimit.LocalDataTable.Skill5MaxLevel", "DataBase.Skilllimit.LocalDataTable.Skill6MaxLevel",
      "DataBase.Skilllimit.LocalDataTable.Skill7MaxLevel", "DataBase.Skilllimit.LocalDataTable.Skill8MaxLevel",
      "DataBase.SkillConfig.LocalDataTable.data", "DataBase.Exskill.GetMaxLevel",
      "DataBase.Skilllimit.GetSkillMaxLevel", "DataBase.Skilllimit.LocalDataTable.GetSkillMaxLevel",
      "DataBase.newfunction.LocalDataTable.Pause"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

// Runs real scripts against two tables. SetUp keeps an order: modules added, the host started,
// then the yarv types exposed to env, since the script begins by reading the global yarv.
class TablesScriptTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // Key 3 is absent, so the script's row count of 3 differs from the highest key, and group 7
    // holds cards 1 and 4.
    AddScript("luasettings_cards",
              "return { [1] = { ID = 1, Group = 7 }, [2] = { ID = 2, Group = 0 }, [4] = { ID = 4, Group = 7 } }");
    // Rows with the same ID are listed by key, so row 1 with times 5 is the first answer for
    // stronghold 10.
    AddScript("luasettings_specialprops",
              "return { [1] = { ID = 10, times = 5 }, [2] = { ID = 10, times = 1 }, [3] = { ID = 11, times = 1 } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    YarvXLuaGenConfig::Expose(env);
  }
  engine::lua::Env env;
};

TEST_F(TablesScriptTest, ScriptReadsRowsIndexesAndTheSharedMembersAndReleasesRows) {
  // The script tries several kinds of access: ipairs and the length operator on an index list,
  // pairs on the row map, fields of a row, a class name and an instance property. EnableUpdate
  // goes through tostring because table.concat rejects booleans. The raw string ends at the first
  // closing parenthesis followed by a double quote, so the Lua text must not contain that pair.
  const std::string read = env.Load(R"(
    local D = yarv.DataBase
    local cards = D.cards.Instance()
    local ids = {}
    for _, row in ipairs(cards:GetLocalDataTableByMonsterGroup(7)) do ids[#ids + 1] = row.ID end
    local rows = 0
    for _ in pairs(cards.m_cachedDataTable) do rows = rows + 1 end
    local props = D.specialprops.Instance()
    return table.concat({table.concat(ids, ";"), rows, cards:GetData(4).Group, D.cards.LuaScriptName,
                         tostring(cards.EnableUpdate), props:GetFirstLocalDataTableByStrongholdId(10).times,
                         #props:GetLocalDataTableByStrongholdId(10), D.DataBaseManager.KeyCombine(1, "a", 2)}, ",")
  )",
                                    "test")
                               .Invoke<std::string>();
  // In order: ids of group 7, row count, Group of card 4, module name, EnableUpdate, times of the
  // first row of stronghold 10, number of its rows, and the key combined with dots. Ids must
  // arrive as Lua integers, or 4 would print as 4.0.
  EXPECT_EQ(read, "1;4,3,7,cards,false,5,2,1.a.2");
  // The script acts on the same singleton that C++ sees, so the row map is empty on this side too.
  env.Load("yarv.DataBase.cards.Instance():ReleaseData()", "release").Call();
  EXPECT_TRUE(cards::Instance()->m_cachedDataTable->empty());
}

}  // namespace
}  // namespace yarv::DataBase

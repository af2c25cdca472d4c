// The legacy template sets: text and row loads, column defaults, the skill derivation, suits,
// rules, and the guarded reads while no set exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/MaterialInfo.h"
#include "legacy/TemplateSets.h"
#include "tests/legacy/LegacyScriptChecks.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using namespace ClientCore;
using testing::ByteWriter;

// Loads small hand-written tables into the card, skill, item and activity rule sets and checks the
// templates that come back, first from C++ and then from Lua. Creating a set also makes it the one
// Instance() returns, which is how code such as MaterialInfo finds it without being handed a set.
// A lookup by id that finds nothing gives a null template with ID -1, not a null pointer, so the
// tests read its fields directly. Lua checks run as one chunk, and an empty result text means that
// they passed.
class TemplateSetsTest : public testing::ClientTest {};

TEST_F(TemplateSetsTest, SetsAreMadeByTheirCreationAndAnEmptyOrHeaderOnlyTextLoadsNothing) {
  // This needs no card set to be current when the test starts, so a set left over from elsewhere
  // would break it.
  EXPECT_EQ(CardTemplateSet::Instance(), nullptr);
  auto first = CardTemplateSet::Create();
  auto second = CardTemplateSet::Create();
  EXPECT_EQ(CardTemplateSet::Instance(), second) << "a later construction replaces the instance";
  // The first line counts as the header even when nothing follows it, and the blank line in the
  // third text makes no template.
  for (const std::string text : {"", "ID\tName", "ID\tName\n\n"}) {
    second->loadConfig(text);
    EXPECT_TRUE(second->Cards().empty()) << text;
  }
  EXPECT_EQ(second->getCardTemplate(5)->ID, -1) << "the null template";
}

TEST_F(TemplateSetsTest, ACardRowWithOnlyAnIdTakesTheColumnDefaults) {
  auto set = CardTemplateSet::Create();
  // Row 1001 ends after its id, so its other columns are missing. Row 1002 has a group that is not
  // a number, and a carriage return after 1.5 that must not spoil the last cell.
  set->loadConfig(std::string("header\n1001\n1002\tGrp\tNm\t1.5\r\n"));
  const auto card = set->getCardTemplate(1001);
  EXPECT_EQ(card->ID, 1001);
  EXPECT_EQ(card->Qualifications, 1);
  EXPECT_EQ(card->Star, 1);
  EXPECT_EQ(card->Level, 1);
  EXPECT_EQ(card->Type, -1);
  EXPECT_EQ(card->SubType, -1);
  // A loaded card has six skill slots even when its row names none, while the null template's list
  // is empty. Code that indexes the slots has to tell the two apart.
  EXPECT_EQ(card->Skills, (std::vector<int32_t>(6, 0)));
  EXPECT_FALSE(card->IsBoss);
  EXPECT_FALSE(card->IsHero);
  EXPECT_EQ(card->Name, "");
  EXPECT_EQ(card->Quality, 0);
  const auto other = set->getCardTemplate(1002);
  EXPECT_EQ(other->GroupID, 0) << "a cell that does not parse takes the default";
  EXPECT_EQ(other->Name, "Nm");
  EXPECT_EQ(other->Stature, 1.5f);
  EXPECT_TRUE(set->getCardTemplate(7)->Skills.empty());
}

TEST_F(TemplateSetsTest, RowSerializedBytesLoadFromTheFirstRowAndStopAtAShortRow) {
  ByteWriter w;
  // A packed row is a cell count followed by that many length-prefixed texts. There is no header
  // row here, so id 11 must load; skipping the first row as in a text table would leave one card.
  for (const std::string& id : {"11", "12"}) w.Int32(3).Text32(id).Text32("0").Text32("Name" + id);
  // The row announces three cells and holds one. The load ends there and keeps the two cards
  // already read.
  w.Int32(3).Text32("13");  // cut inside a row
  auto set = CardTemplateSet::Create();
  set->loadConfig(std::span<const uint8_t>(w.bytes));
  ASSERT_EQ(set->Cards().size(), 2u);
  EXPECT_EQ(set->getCardTemplate(12)->Name, "Name12");
}

TEST_F(TemplateSetsTest, SkillTextsTurnBackslashNIntoLineFeedsAndTheTwoTableLoadDerivesLevels) {
  auto set = SkillTemplateSet::Create();
  // The C++ literal holds a backslash followed by the letter n, not a line feed, so the row stays
  // on one line until the loader converts the text.
  set->loadConfig(std::string("h\n501\tStrike\t0\ta\\nbc\t2\n"));
  EXPECT_EQ(set->getSkillTemplate(501)->Description, "a\nbc");

  // The first text gives the base skills and the second the hurt texts by derived id. Looking up
  // 1207 combines base row 1203 with the row for 1207; the rows with ids -1 and bad must not
  // disturb the load.
  set->loadConfig(std::string("h\n1203\tBlaze\t0\tdesc\t3\t1.5\n"), std::string("h\n1207\tcur\tnext\n-1\tx\ty\nbad\tx\n"));
  const auto derived = set->getSkillTemplate(1207);
  EXPECT_EQ(derived->ID, 1207);
  // The base row says level 3, but the derived skill takes 7 from the end of its own id.
  EXPECT_EQ(derived->Level, 7);
  EXPECT_EQ(derived->Name, "Blaze");
  EXPECT_EQ(derived->InitColddown, 1.5f);
  EXPECT_EQ(derived->CurrentHurtValue, "cur");
  EXPECT_EQ(derived->NextHurtValue, "next");
  // Compares pointers: the first lookup stores the derived skill, and later lookups return that
  // object instead of building another.
  EXPECT_EQ(set->getSkillTemplate(1207), derived) << "the same derived id gives the same object";
  const auto base = set->getSkillTemplate(1203);
  EXPECT_EQ(base->ID, 1203) << "base rows are not in Skills: 1203 is derived too";
  EXPECT_EQ(base->Level, 3);
  // The second table has no row for 1203, so its hurt text stays empty instead of borrowing the
  // one for 1207.
  EXPECT_EQ(base->CurrentHurtValue, "");
  EXPECT_EQ(set->getSkillTemplate(1307)->ID, -1);
  // No base row fits 1307. The failed lookup must not leave an entry behind, or Skills would grow
  // with unknown ids.
  EXPECT_EQ(set->Skills().count(1307), 0u);
  EXPECT_EQ(set->getSkillTemplate(-1207)->ID, -1);
}

TEST_F(TemplateSetsTest, ItemAttributesSuitsAndTheNullItem) {
  auto set = ItemTemplateSet::Create();
  std::string text = "header\n";
  // ends after column 18 with type 0 and value 500: the missing pairs read (0, 0) and replace it
  text += "100\t5\t2\tA\t0\t0\t0\t0\t0\t0\t0\t0\t0\t9\t0\t0\t0\t0\t500\n";
  // -1 in every type column: no attributes
  text += "101\t5\t2\tB\t0\t0\t0\t0\t0\t0\t0\t0\t0\t9\t0\t0\t0\t-1\t1\t-1\t2\t-1\t3\t-1\t4\n";
  // two rows of one id and suit, the second with two pairs of one type
  text += "102\t5\t2\tC1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t8\t0\t0\t0\t4\t1\t-1\t0\t4\t7\t6\t6\ticon\tdesc\n";
  // This row replaces C1 under id 102 but is appended to suit 8. The id map therefore gives C2
  // while the suit list keeps both rows in load order.
  text += "102\t5\t2\tC2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t8\n";
  set->loadConfig(text);

  const auto a = set->getItemTemplate(100);
  // The attributes are four pairs of type and value starting at column 17. All four have type 0
  // here, so they collapse into one entry holding the last value.
  ASSERT_EQ(a->Attributes.size(), 1u);
  EXPECT_EQ(*a->Attributes.find(static_cast<MagicAttribute>(0)), 0);
  EXPECT_TRUE(set->getItemTemplate(101)->Attributes.empty());
  // Unlike the lookup by id, this one returns a pointer to a list, and null for an unknown suit,
  // so callers must check it before use.
  const auto* suit = set->getItemTemplateByTierID(8);
  ASSERT_NE(suit, nullptr);
  ASSERT_EQ(suit->size(), 2u);
  EXPECT_EQ((*suit)[0]->Name, "C1");
  // The row gives type 4 twice, first with 1 and then with 7, and the later pair wins; the pair
  // with type -1 between them is skipped.
  EXPECT_EQ(*(*suit)[0]->Attributes.find(static_cast<MagicAttribute>(4)), 7);
  EXPECT_EQ((*suit)[0]->IconUrl, "icon");
  EXPECT_EQ(set->getItemTemplate(102)->Name, "C2");
  EXPECT_EQ(set->getItemTemplateByTierID(77), nullptr) << "an unknown suit gives nothing";
  const auto none = set->getItemTemplate(5);
  EXPECT_EQ(none->ID, -1);
  EXPECT_EQ(none->ItemType, -1);
  EXPECT_EQ(none->SubType, -1);
}

TEST_F(TemplateSetsTest, ActivityRulesDropLinesWithoutATabAndKeepTheLaterText) {
  auto set = ActivityRuleSet::Create();
  // Two rules remain from five lines: the header is not a rule, the line without a tab is dropped,
  // and the second row for 7 replaces the first.
  set->loadConfig(std::string("ActivityID\tRule\n7\tfirst\\nline\nno tab here\n7\tsecond\n8\tother\n"));
  EXPECT_EQ(set->ActivitiesRule().size(), 2u);
  EXPECT_EQ(set->GetActivityRule(7)->RuleContent, "second");
  EXPECT_EQ(set->GetActivityRule(9)->ActivityID, -1);
}

TEST_F(TemplateSetsTest, MaterialTextsReadTheItemSetAndAMissingSetIsGuarded) {
  MaterialInfo m;
  m.ItemID = 100;
  // With no item set in existence the text is empty and one error naming the method is logged,
  // instead of a null set being read.
  EXPECT_EQ(m.ToString(), "");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("MaterialInfo.ToString"), std::string::npos);
  // Clears the expected error, so that the empty log at the end shows that the later calls logged
  // nothing.
  ClearLog();
  auto set = ItemTemplateSet::Create();
  set->loadConfig(std::string("h\n100\t5\t0\tIron\n"));
  EXPECT_EQ(m.ToString(), "Iron");
  // Item 1 is not in the table. A missing item is quieter than a missing set: the name is empty
  // and no error is logged.
  m.ItemID = 1;
  EXPECT_EQ(m.ToString(), "") << "the null template's name";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TemplateSetsTest, ScriptsMakeAndLoadTheSets) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The raw string passes the escapes on untouched, so it is Lua that turns them into tabs and
  // line feeds. The name is read through Instance() and not the local, which shows that a set made
  // by a script becomes the current one.
  const auto got = env.DoString<Value>(R"(
      local set = yarv.ClientCore.ItemTemplateSet.Create()
      set:loadConfig("h\n100\t5\t0\tIron\n")
      return yarv.ClientCore.ItemTemplateSet.Instance():getItemName(100)
  )", "sets");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Get<std::string>().value_or(""), "Iron");
  // Checked after the chunk has returned, while the Lua environment is still alive.
  EXPECT_NE(ItemTemplateSet::Instance(), nullptr);
}

TEST_F(TemplateSetsTest, ScriptsReadTheTemplatesTheirFieldsAndTheSetsMaps) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // In these Lua texts \n is a real line break between rows, while \\n reaches the loader as a
  // backslash and an n for it to convert. Lists such as Skills and a suit count from 1 in Lua,
  // whereas Cards, Items and ActivitiesRule are indexed by id. The rawequal checks need a repeated
  // read to give the very same Lua object, not an equal copy.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      local CC = yarv.ClientCore
      local cards = CC.CardTemplateSet.Create()
      cards:loadConfig("h\n1001\n1002\t7\tHero\t1.5\t3\t0\t2\t4\t5\t6\t9\t8\t11\t12\t13\t14\t15\t16\t100\t20\n")
      local c = cards:getCardTemplate(1002)
      eq(c.ID, 1002, "ID"); eq(c.GroupID, 7, "GroupID"); eq(c.Name, "Hero", "Name")
      eq(c.Stature, 1.5, "Stature"); eq(c.Qualifications, 3, "Qualifications"); eq(c.Star, 5, "Star")
      eq(#c.Skills, 6, "six skills"); eq(c.Skills[1], 11, "first skill"); eq(c.Skills[6], 16, "last skill")
      eq(c.Life, 100, "Life"); eq(c.Attack, 20, "Attack"); eq(c.IsHero, false, "IsHero")
      eq(c.mExp, nil, "mExp has no property")
      local d = cards:getCardTemplate(1001)
      eq(d.Qualifications, 1, "default Qualifications"); eq(d.Type, -1, "default Type")
      eq(cards:getCardTemplate(5).ID, -1, "the null card")
      eq(rawequal(cards.Cards[1002], c), true, "Cards holds the same object")
      eq(CC.CardTemplateSet.Instance(), cards, "Instance")

      local skills = CC.SkillTemplateSet.Create()
      skills:loadConfig("h\n1203\tBlaze\t1\ta\\nb\t3\t0.5\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\ticon\t1\t0\t0\t1\t2\t3\t4\t5\t6\n",
                        "h\n1207\tcur\tnext\n")
      local s = skills:getSkillTemplate(1207)
      eq(s.ID, 1207, "derived ID"); eq(s.Level, 7, "derived Level"); eq(s.Name, "Blaze", "skill Name")
      eq(s.Description, "a\nb", "text column"); eq(s.CurrentHurtValue, "cur", "CurrentHurtValue")
      eq(s.NextHurtValue, "next", "NextHurtValue"); eq(s.CanBreak, true, "CanBreak"); eq(s.IconUrl, "icon", "IconUrl")
      eq(#s.Params, 6, "six params"); eq(s.Params[6], 6.0, "last param")
      eq(rawequal(skills:getSkillTemplate(1207), s), true, "a derived skill is kept")
      eq(skills.Skills[1207] ~= nil, true, "Skills holds the derived skill")
      eq(skills:getSkillTemplate(1307).ID, -1, "the null skill")

      local items = CC.ItemTemplateSet.Create()
      items:loadConfig("h\n100\t5\t2\tIron\t3\t0\t0\t0\t0\t0\t0\t9\t0\t8\t0\t0\t0\t4\t70\t-1\t0\t-1\t0\t-1\t0\ticon\tdesc\n"
                       .. "101\t5\t2\tGold\t0\t0\t0\t0\t0\t0\t0\t0\t0\t8\n")
      local suit = items:getItemTemplateByTierID(8)
      eq(#suit, 2, "suit list"); eq(suit[1].Name, "Iron", "suit order")
      eq(rawequal(suit[1], items:getItemTemplate(100)), true, "the suit holds the set's templates")
      eq(items:getItemTemplateByTierID(77), nil, "an unknown suit gives nothing")
      local i = items:getItemTemplate(100)
      eq(i:ToString(), "Iron", "ToString"); eq(i.ItemType, 5, "ItemType"); eq(i.Quality, 3, "Quality")
      eq(i.SellPrice, "9", "SellPrice"); eq(i.SuitID, 8, "SuitID"); eq(i.Attributes[4], 70, "Attributes")
      eq(i.IconUrl, "icon", "IconUrl"); eq(i.Description, "desc", "Description"); eq(i.IconName, "", "IconName")
      eq(items.Items[101].Name, "Gold", "Items")
      eq(items:getItemTemplate(5).SubType, -1, "the null item")

      local rules = CC.ActivityRuleSet.Create()
      rules:loadConfig("ID\tRule\n7\tfirst\\nline\nno tab\n8\tother\n")
      eq(rules:GetActivityRule(7).RuleContent, "first\nline", "RuleContent")
      eq(rules.ActivitiesRule[8].ActivityID, 8, "ActivitiesRule")
      eq(rules:GetActivityRule(9).ActivityID, -1, "the null rule")
      return failures()
  )", "templates"), "");
}

TEST_F(TemplateSetsTest, ScriptsLoadPackedRowsAndSingleRowsAndARowLoadOfAnotherKindIsRefused) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The pack format i4s4s4s4 writes a 4-byte cell count and then texts with 4-byte lengths. The
  // second argument of loadConfig selects packed rows (true) or a text table (false); any row
  // packed here and read as text has no line feed, so it is all header and loads nothing. A number
  // in that place must raise a Lua error before anything is loaded. Row 0 for processOneLine is
  // the first row after the header.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      local CC = yarv.ClientCore
      local row = function(id, name) return bytes("i4s4s4s4", 3, id, "0", name) end
      local cards = CC.CardTemplateSet.Create()
      cards:loadConfig(row("11", "A") .. row("12", "B") .. bytes("i4s4", 3, "13"), true)
      eq(cards:getCardTemplate(12).Name, "B", "packed rows through loadConfig")
      eq(cards:getCardTemplate(13).ID, -1, "a row cut short ends the load")
      cards:loadConfigBytes(row("14", "C"))
      eq(cards:getCardTemplate(14).Name, "C", "packed rows through loadConfigBytes")
      cards:loadConfig(row("15", "D"), false)
      eq(cards:getCardTemplate(15).ID, -1, "false reads a text table")
      local items = CC.ItemTemplateSet.Create()
      items:loadConfig(bytes("i4s4s4s4s4", 4, "100", "5", "2", "Iron"), true)
      eq(items:getItemTemplate(100).Name, "Iron", "item packed rows")
      local skills = CC.SkillTemplateSet.Create()
      skills:loadConfigBytes(bytes("i4s4s4", 2, "501", "Strike"))
      eq(skills:getSkillTemplate(501).Name, "Strike", "skill packed rows")

      cards:processOneLine(yarv.TabFile.New("h\n16\t0\tE\n"), 0)
      eq(cards:getCardTemplate(16).Name, "E", "processOneLine")
      skills:processOneLine(yarv.TabFile.New("h\n502\tKick\n"), 0)
      eq(skills:getSkillTemplate(502).Name, "Kick", "skill processOneLine")
      items:processOneLine(yarv.TabFile.New("h\n101\t5\t2\tGold\t0\t0\t0\t0\t0\t0\t0\t0\t0\t3\n"), 0)
      eq(#items:getItemTemplateByTierID(3), 1, "item processOneLine enters the suit")

      local ok, err = pcall(cards.loadConfig, cards, "h\n17\n", 1)
      eq(ok, false, "a number as the second argument")
      eq(tostring(err):find("loadConfig", 1, true) ~= nil, true, "the error names loadConfig: " .. tostring(err))
      eq(cards:getCardTemplate(17).ID, -1, "nothing loaded")
      return failures()
  )", "packed"), "");
  // Each of the four packed loads ends at the row it cannot read, and logs it.
  EXPECT_EQ(Errors().size(), 4u) << ::testing::PrintToString(Errors());
}

TEST_F(TemplateSetsTest, EveryNameOfTheTemplateSetsResolvesForScripts) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The helper returns the names it could not resolve as text, so a failure shows which ones are
  // missing.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      return unresolved({
        "ClientCore.CardTemplate", "ClientCore.SkillTemplate", "ClientCore.ItemTemplate", "ClientCore.ActivityRule",
        "ClientCore.CardTemplateSet.Create", "ClientCore.CardTemplateSet.Instance",
        "ClientCore.SkillTemplateSet.Create", "ClientCore.SkillTemplateSet.Instance",
        "ClientCore.ItemTemplateSet.Create", "ClientCore.ItemTemplateSet.Instance",
        "ClientCore.ActivityRuleSet.Create", "ClientCore.ActivityRuleSet.Instance",
      })
  )", "names"), "");
}

}  // namespace
}  // namespace yarv

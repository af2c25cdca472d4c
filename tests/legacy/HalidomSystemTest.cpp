// Halidom replies through a client's table, and the enchant experience tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/HalidomSystem.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/legacy/LegacyScriptChecks.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using HS = HalidomSystem;
namespace lc = LegacyClient;

// Covers the halidom replies from raw bytes to events, the experience tables that turn rows into
// levels and worths, and the Lua view of both. Reply tests deliver bodies through the fixture's
// client or read a record directly, and look values up with AttrOf. Table tests go through Create,
// loadConfig and, for worths, buildWorthExp, which draws on the current instances of the base and
// factor tables, so these must be loaded first. Script tests repeat both paths in a fresh Lua
// environment that has to be exposed before a script runs.
class HalidomSystemTest : public testing::LegacyClientTest {};

// Returns -999 for a missing id, so that a failed lookup stands apart from a stored 0 and from the
// -1 that the tables use for "no value".
int32_t AttrOf(const AttributeMap& map, int32_t id) {
  const int32_t* v = map.find(static_cast<MagicAttribute>(id));
  return v ? *v : -999;
}

// What a step reply's event was given.
struct HalidomStep {
  // FollowStep fills this by position, as {i, r, o, n}. The two maps have the same type, so
  // swapping them here would still compile and silently exchange old and new.
  int32_t itemIndex = 0;
  SysError result = SysError::E_Ok;
  AttributeMap oldAttributes, newAttributes;
};
// Works for each step message whose event passes an index, a result and two maps. The handler
// keeps a reference to the caller's vector, so that vector must outlive the deliveries; several
// messages may share one vector, which then holds their events in delivery order.
template <class H>
std::vector<HalidomStep>& FollowStep(Client& client, std::vector<HalidomStep>& got) {
  LegacyEvent<H>(client).Add(H::Event::Handler::Lambda(
      [&got](const int32_t& i, const SysError& r, const AttributeMap& o, const AttributeMap& n) {
        got.push_back({i, r, o, n});
      }));
  return got;
}

TEST_F(HalidomSystemTest, StepRepliesReadBothMapsWhateverTheResult) {
  std::vector<HalidomStep> got;
  FollowStep<lc::PHalidomEnchant>(*client, got);
  FollowStep<lc::PHalidomRefining>(*client, got);
  FollowStep<lc::PHalidomTransform>(*client, got);
  for (const char* name : {"onHalidomEnchant", "onHalidomRefining", "onHalidomTransform"}) {
    const uint16_t id = Enter(name);
    // Result 16 with both counts 0 is the shortest complete body, seven bytes. It still raises the
    // event, with two empty maps.
    Deliver(id, ByteWriter().Int32(7).Byte(16).Byte(0).Byte(0));
    // Failure result, two counts standing before both maps, a repeated id keeping the later.
    Deliver(id, ByteWriter().Int32(8).Byte(16).Byte(2).Byte(1).Int32(1).Int32(10).Int32(1).Int32(20)
                    .Int32(3).Int32(30));
    Deliver(id, ByteWriter().Int32(9).Byte(0).Byte(1).Byte(0).Int32(1));  // cut inside the old map
  }
  ASSERT_EQ(got.size(), 6u) << "the cut bodies raise nothing";
  // Each name adds two entries, item 7 and then item 8, so the loop moves in pairs: indexes 0 and
  // 1 are enchant, 2 and 3 refining, 4 and 5 transform.
  for (size_t i = 0; i < got.size(); i += 2) {
    EXPECT_EQ(got[i].itemIndex, 7);
    EXPECT_EQ(got[i].result, SysError::E_NoEnoughMaterial);
    EXPECT_TRUE(got[i].oldAttributes.empty());
    EXPECT_TRUE(got[i].newAttributes.empty());
    // The count byte said two pairs, but both carry id 1, so the map has one entry and the later
    // 20 replaces 10. The second pair must still be consumed, or the new map would start at the
    // wrong byte.
    EXPECT_EQ(got[i + 1].oldAttributes.size(), 1u);
    EXPECT_EQ(AttrOf(got[i + 1].oldAttributes, 1), 20);
    EXPECT_EQ(AttrOf(got[i + 1].newAttributes, 3), 30);
  }
  // One error per name, from the body whose old map announces a pair but ends after its id.
  EXPECT_EQ(Errors().size(), 3u);
}

// The refining head up to the extra-level count: item 5, max flag, gold, gems, self cost FE FF.
ByteWriter RefiningHead(uint8_t materials, uint8_t cur, uint8_t next, int32_t extras) {
  ByteWriter w;
  // FE FF is a little-endian int16, -2. The counts of materials, current and next attributes are
  // single bytes, while the extra-level count is an int32 and can therefore be sent as -1. The
  // head is 22 bytes long.
  w.Int32(5).Byte(1).Int32(1000).Int32(20).Byte(0xFE).Byte(0xFF).Byte(materials).Byte(cur).Byte(next).Int32(extras);
  return w;
}

TEST_F(HalidomSystemTest, RefiningInfoReadsMaterialsMapsAndExtraLevelsInOrder) {
  ByteWriter w = RefiningHead(1, 1, 0, 2);
  // One material takes 26 bytes: four int32 values, six single bytes and a closing int32. The item
  // id is the second int32, and the byte 255 becomes -1 in LootShop, so that byte is read as
  // signed.
  w.Int32(4).Int32(500).Int32(3).Int32(1).Byte(1).Byte(255).Byte(1).Byte(0).Byte(0).Byte(0).Int32(0);
  // The current map's single pair. The next map's count is 0, so the extra levels follow
  // immediately.
  w.Int32(2).Int32(15);
  // An extra level carries its own int32 attribute count right before its pairs, unlike the two
  // main maps, whose counts stand in the head.
  w.Int32(3).Int32(901).Int32(1).Int32(6).Int32(60);  // level 3, skill 901, one attribute
  w.Int32(4).Int32(902).Int32(0);
  // Starting at 2, behind two filler bytes, shows that the record is read from the given offset
  // and that the offset comes back as a position in the whole buffer: 2 + 88 = 90.
  int32_t offset = 2;
  std::vector<uint8_t> message{0, 0};
  message.insert(message.end(), w.bytes.begin(), w.bytes.end());
  const auto info = layout::Read<HS::RefiningInfo>(message, offset);
  EXPECT_EQ(offset, static_cast<int32_t>(message.size()));
  EXPECT_TRUE(info.Max);
  EXPECT_EQ(info.SelfCost, -2);
  ASSERT_EQ(info.Materials.size(), 1u);
  EXPECT_EQ(info.Materials[0].ItemID, 500);
  EXPECT_EQ(static_cast<int32_t>(info.Materials[0].LootShop), -1);
  EXPECT_EQ(AttrOf(info.CurAttributes, 2), 15);
  EXPECT_TRUE(info.NextAttributes.empty());
  ASSERT_EQ(info.ExtraInfo.size(), 2u);
  EXPECT_EQ(info.ExtraInfo[0].SkillID, 901);
  EXPECT_EQ(AttrOf(info.ExtraInfo[0].Attributes, 6), 60);
  EXPECT_TRUE(info.ExtraInfo[1].Attributes.empty());

  // An extra-level count of -1: nothing is read after the next map.
  const uint16_t id = Enter("onGetHalidomRefiningInfo");
  std::vector<std::shared_ptr<HS::RefiningInfo>> got;
  LegacyEvent<lc::PGetHalidomRefiningInfo>(*client).Add(
      lc::PGetHalidomRefiningInfo::Event::Handler::Lambda([&](const auto& i) { got.push_back(i); }));
  // The three byte counts are 0, 0 and 1, so the one pair after the head belongs to the next map.
  // The extra count of -1 gives an empty list and the event is still raised.
  Deliver(id, RefiningHead(0, 0, 1, -1).Int32(8).Int32(80));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->SelfCost, -2);
  EXPECT_TRUE(got[0]->ExtraInfo.empty());
  EXPECT_EQ(AttrOf(got[0]->NextAttributes, 8), 80);
}

TEST_F(HalidomSystemTest, MasteriesPutEachNameBeforeItsMapAndTheOtherRepliesTheirFields) {
  const uint16_t master = Enter("onGetHalidomMasterInfo");
  const uint16_t reset = Enter("onHalidomReset");
  const uint16_t enchantInfo = Enter("onGetHalidomEnchantInfo");
  const uint16_t transformInfo = Enter("onGetHalidomTransformInfo");
  std::vector<std::pair<int32_t, std::vector<HS::MasterInfo>>> masters;
  LegacyEvent<lc::PGetHalidomMasterInfo>(*client).Add(lc::PGetHalidomMasterInfo::Event::Handler::Lambda(
      [&](const int32_t& card, const auto& infos) { masters.emplace_back(card, infos); }));
  std::vector<std::tuple<int32_t, SysError, size_t>> resets;
  LegacyEvent<lc::PHalidomReset>(*client).Add(lc::PHalidomReset::Event::Handler::Lambda(
      [&](const int32_t& i, const SysError& r, const auto& rewards) { resets.emplace_back(i, r, rewards.size()); }));
  // This pointer and the one for the transform info stay null until their events arrive. The
  // ASSERT_TRUE checks further down keep a reply that raised nothing from being dereferenced.
  std::shared_ptr<HS::EnchantInfo> enchant;
  LegacyEvent<lc::PGetHalidomEnchantInfo>(*client).Add(
      lc::PGetHalidomEnchantInfo::Event::Handler::Lambda([&](const auto& i) { enchant = i; }));
  std::shared_ptr<HS::TransformInfo> transform;
  LegacyEvent<lc::PGetHalidomTransformInfo>(*client).Add(
      lc::PGetHalidomTransformInfo::Event::Handler::Lambda([&](const auto& i) { transform = i; }));

  ByteWriter m;
  m.Int32(3).Byte(2);
  // Type, value, number and flag are bytes, then come the two name lengths as int32 and the two
  // map counts as bytes. Lengths and counts precede the contents, which follow as old name, old
  // map, new name, new map.
  m.Byte(1).Byte(4).Byte(2).Byte(1).Int32(0).Int32(3).Byte(1).Byte(1);
  m.Int32(1).Int32(11).Text("New").Int32(2).Int32(22);  // empty old name: its map comes first
  // The second mastery has an old name but no maps and no new name, so it ends after "Ab". Its
  // flag is 2, which reads as false here: only the 1 of the first mastery gives true.
  m.Byte(0).Byte(9).Byte(0).Byte(2).Int32(2).Int32(0).Byte(0).Byte(0).Text("Ab");
  Deliver(master, m);
  // The int32 after the result is consumed but reaches no subscriber, and the reward list arrives
  // empty. The next body leaves it out and raises no event.
  Deliver(reset, ByteWriter().Int32(12).Byte(5).Int32(77));
  Deliver(reset, ByteWriter().Int32(12).Byte(5));
  // The flag byte 2 makes Max false, as in the masteries. Both maps use attribute 1 with different
  // values, 5 and 6, so reading them in the wrong order would show.
  Deliver(enchantInfo, ByteWriter().Int32(4).Byte(2).Int32(30).Int32(100).Byte(1).Byte(1)
                           .Int32(1).Int32(5).Int32(1).Int32(6));
  Deliver(transformInfo, ByteWriter().Byte(1).Int32(4).Int32(3).Int32(301).Int32(9).Int32(901).Int32(50)
                             .Byte(0).Byte(1).Int32(2).Int32(7));

  ASSERT_EQ(masters.size(), 1u);
  EXPECT_EQ(masters[0].first, 3);
  ASSERT_EQ(masters[0].second.size(), 2u);
  const HS::MasterInfo& a = masters[0].second[0];
  EXPECT_EQ(a.Type, HS::MasterType::MT_Refining);
  EXPECT_EQ(a.Value, 4);
  EXPECT_EQ(a.HalidomNum, 2);
  EXPECT_TRUE(a.Max);
  EXPECT_EQ(a.OldName, "");
  EXPECT_EQ(AttrOf(a.OldAttributes, 1), 11);
  EXPECT_EQ(a.NewName, "New");
  EXPECT_EQ(AttrOf(a.NewAttributes, 2), 22);
  EXPECT_FALSE(masters[0].second[1].Max) << "a flag of 2 is false";
  EXPECT_EQ(masters[0].second[1].OldName, "Ab");
  EXPECT_EQ(resets, (std::vector<std::tuple<int32_t, SysError, size_t>>{{12, static_cast<SysError>(5), 0}}))
      << "the unused int32 must be there";
  ASSERT_TRUE(enchant);
  EXPECT_FALSE(enchant->Max);
  EXPECT_EQ(enchant->MaxExperience, 100);
  EXPECT_EQ(AttrOf(enchant->CurAttributes, 1), 5);
  EXPECT_EQ(AttrOf(enchant->NextAttributes, 1), 6);
  ASSERT_TRUE(transform);
  EXPECT_EQ(transform->SrcItemType, Item::Type::IMT_Box);
  EXPECT_EQ(transform->DstItemID, 901);
  EXPECT_TRUE(transform->SrcAttributes.empty());
  EXPECT_EQ(AttrOf(transform->DstAttributes, 2), 7);
}

// Tables.

// Packed rows of TabFile: per row an int32 cell count, per cell an int32 length and its bytes.
ByteWriter& PackedRow(ByteWriter& w, std::initializer_list<std::string_view> cells) {
  // Rows follow one another with no separator and no total, so a reader finds the next row only by
  // using up exactly the cells and lengths written here.
  w.Int32(static_cast<int32_t>(cells.size()));
  for (std::string_view c : cells) w.Text32(c);
  return w;
}

TEST_F(HalidomSystemTest, EnchantExpKeepsLevelsPerQualityAndSkipsHeaderBlankAndZeroRows) {
  // This has to run before the first Create. It also shows that no table from an earlier test is
  // still the instance.
  EXPECT_EQ(HS::EnchantExp::Instance(), nullptr);
  auto exp = HS::EnchantExp::Create();
  EXPECT_EQ(HS::EnchantExp::Instance(), exp);
  // The first line is dropped as a header even though it looks like data. Levels are not written
  // in the file: they count from 1 within a quality, in row order, so 100 is level 1 and 200 is
  // level 2. The carriage return after 200 does no harm.
  exp->loadConfig(std::string("3\t999\n3\t100\n\n3\t200\r\n3\t0\n0\t50\nx\t60\n"));
  EXPECT_EQ(exp->getExperience(3, 1), 100) << "the header is never stored";
  EXPECT_EQ(exp->getExperience(3, 2), 200);
  EXPECT_EQ(exp->getExperience(3, 3), -1) << "the blank line and the 0 row add no level";
  EXPECT_EQ(exp->getExperience(3, 0), -1);
  // Neither the row for quality 0 nor the one starting with "x" leaves a level under 0.
  EXPECT_EQ(exp->getExperience(0, 1), -1);
  EXPECT_EQ(exp->getExperience(4, 1), -1);
  // Loading again appends; the row form has no header.
  ByteWriter rows;
  PackedRow(rows, {"3", "300"});
  PackedRow(rows, {"4", "40"});
  rows.Int32(5);  // a row cut short ends the load
  // Passing bytes instead of a string selects the packed form, whose first row is data. The rows
  // read before the broken one are kept.
  exp->loadConfig(rows.bytes);
  // 300 continues the list left by the first load and becomes level 3 of quality 3. Loading the
  // same data twice would therefore double the levels.
  EXPECT_EQ(exp->getExperience(3, 3), 300);
  EXPECT_EQ(exp->getExperience(4, 1), 40);

  auto extra = HS::EnchantExtraExp::Create();
  // The key is column 1 and the value column 2, so the first row stores 70 under 7. The row with
  // value 0 is not kept, and asking for 8 gives -1, as for an unknown key.
  extra->loadConfig(std::string("h\n99\t7\t70\n99\t8\t0\n99\t-1\t5\n"));
  EXPECT_EQ(extra->getParam(7), 70);
  EXPECT_EQ(extra->getParam(8), -1);
  EXPECT_EQ(extra->getParam(99), -1) << "column 0 is never read";
}

TEST_F(HalidomSystemTest, WorthListsAddTruncatedSinglePrecisionProducts) {
  auto base = HS::EnchantBaseExp::Create();
  base->loadConfig(std::string("q\tv\n3\t50\n5\t10\n6\t10\n7\t0\n"));
  auto params = HS::EnchantExpParams::Create();
  params->loadConfig(std::string("q\tf\n3\t0.5\n5\t0.3\n6\t-0.5\nbad\t2.5\n"));
  EXPECT_FLOAT_EQ(params->getParam(0), 2.5f) << "a non-numeric quality stores under 0";
  // A missing factor is 0, whereas a missing base worth is -1. A quality without a factor thus
  // keeps the same worth at each level.
  EXPECT_FLOAT_EQ(params->getParam(9), 0.0f);
  EXPECT_EQ(base->getParam(7), -1);
  auto exp = HS::EnchantExp::Create();
  exp->loadConfig(std::string("h\n3\t100\n3\t200\n5\t5\n6\t3\n7\t4\n"));
  // Level 1 is worth the base value, and each next level adds the factor times the experience of
  // the level before, cut to an integer. For quality 3 that is 50, 50 + 0.5 x 100 = 100, then 100
  // + 0.5 x 200 = 200. The list is one longer than the experience list.
  exp->buildWorthExp();

  struct WorthCase {
    int32_t quality;
    std::vector<int32_t> worths;
  };
  // Products are cut toward zero, not rounded down: 1.5 adds 1 and -1.5 adds -1, so quality 6 goes
  // from 10 to 9 and not to 8.
  const WorthCase cases[] = {
      {3, {50, 100, 200}},
      {5, {10, 11}},  // 0.3 x 5 adds 1
      {6, {10, 9}},   // -0.5 x 3 adds -1
      {7, {-1, -1}},  // no base worth and no factor
  };
  for (const WorthCase& c : cases) {
    for (size_t k = 0; k < c.worths.size(); ++k)
      EXPECT_EQ(exp->getWorthExperience(c.quality, static_cast<int32_t>(k + 1)), c.worths[k]) << c.quality << " " << k;
    // One step past the end of the list gives -1 instead of repeating the last worth.
    EXPECT_EQ(exp->getWorthExperience(c.quality, static_cast<int32_t>(c.worths.size() + 1)), -1) << c.quality;
  }
  EXPECT_EQ(exp->getWorthExperience(3, 0), -1);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(HalidomSystemTest, WorthListsWithoutTheOtherTablesStartAtMinusOneAndLog) {
  auto exp = HS::EnchantExp::Create();
  exp->loadConfig(std::string("h\n2\t100\n"));
  exp->buildWorthExp();
  // With no base table the list starts at -1, and with no factor table 0 x 100 is added, so level
  // 2 is -1 as well. The build still completes, logging two errors.
  EXPECT_EQ(exp->getWorthExperience(2, 1), -1);
  EXPECT_EQ(exp->getWorthExperience(2, 2), -1);
  EXPECT_EQ(Errors().size(), 2u);
  // A factor whose product passes the int32 range saturates instead of converting out of range.
  HS::EnchantBaseExp::Create()->loadConfig(std::string("h\n2\t1\n"));
  // The pointer returned by Create is dropped at once, so the class itself has to keep the table
  // alive as its instance until the build below uses it.
  HS::EnchantExpParams::Create()->loadConfig(std::string("h\n2\t1e30\n"));
  // Building again replaces the old list: level 1 changes from -1 to 1.
  exp->buildWorthExp();
  EXPECT_EQ(exp->getWorthExperience(2, 1), 1);
  // 1e30 x 100 is capped at 2147483647, and adding the base worth 1 wraps to the smallest int32.
  EXPECT_EQ(exp->getWorthExperience(2, 2), std::numeric_limits<int32_t>::min()) << "the sum wraps";
}

TEST_F(HalidomSystemTest, ScriptsMakeLoadAndAskTheTables) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The script drops the base and factor tables right after loading them, and the build is called
  // through Instance, so this also checks that script and class share one table.
  const auto got = env.DoString<Value>(R"(
      local HS = yarv.HalidomSystem
      HS.EnchantBaseExp.Create():loadConfig("h\n3\t50\n")
      HS.EnchantExpParams.Create():loadConfig("h\n3\t0.5\n")
      local exp = HS.EnchantExp.Create()
      exp:loadConfig("h\n3\t100\n3\t200\n")
      HS.EnchantExp.Instance():buildWorthExp()
      return exp:getWorthExperience(3, 3), exp:getExperience(3, 1), HS.EnchantBaseExp.Instance():getParam(4)
  )", "halidom");
  ASSERT_EQ(got.size(), 3u);
  // A missing or wrongly typed result falls back to 0, which none of the three expected values
  // equals, so it cannot pass by accident.
  EXPECT_EQ(got[0].Get<int32_t>().value_or(0), 200);
  EXPECT_EQ(got[1].Get<int32_t>().value_or(0), 100);
  EXPECT_EQ(got[2].Get<int32_t>().value_or(0), -1);
}

TEST_F(HalidomSystemTest, ScriptsLoadTheTablesFromPackedRowsAndSingleRows) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      local HS = yarv.HalidomSystem
      local row = function(a, b) return bytes("i4s4s4", 2, a, b) end
      local base = HS.EnchantBaseExp.Create()
      base:loadConfig(row("3", "50") .. row("4", "0"), true)
      eq(base:getParam(3), 50, "base worth from packed rows"); eq(base:getParam(4), -1, "a zero worth is not kept")
      local params = HS.EnchantExpParams.Create()
      params:loadConfigBytes(row("3", "0.5"))
      eq(params:getParam(3), 0.5, "factor from packed rows")
      local extra = HS.EnchantExtraExp.Create()
      extra:loadConfigBytes(bytes("i4s4s4s4", 3, "x", "9", "40"))
      eq(extra:getParam(9), 40, "extra experience reads columns 1 and 2")
      local exp = HS.EnchantExp.Create()
      exp:loadConfig(row("3", "100") .. row("3", "200"), true)
      exp:processOneLine(yarv.TabFile.New("h\n3\t300\n"), 0)
      eq(exp:getExperience(3, 3), 300, "processOneLine adds a level")
      exp:loadConfig("h\n3\t400\n", false)
      eq(exp:getExperience(3, 4), 400, "false reads a text table")
      base:processOneLine(yarv.TabFile.New("h\n5\t7\n"), 0)
      eq(HS.EnchantBaseExp.Instance():getParam(5), 7, "base processOneLine")
      HS.EnchantExp.Instance():buildWorthExp()
      eq(exp:getWorthExperience(3, 1), 50, "worth of level 1")
      eq(exp:getWorthExperience(3, 3), 200, "worth after two levels")
      eq(pcall(exp.loadConfig, exp, "h\n3\t1\n", "yes"), false, "a text as the second argument is refused")
      eq(exp:getExperience(3, 5), -1, "nothing loaded")
      return failures()
  )", "packed"), "");
  // Each of the four packed loads ends at the row it cannot read, and logs it.
  EXPECT_EQ(Errors().size(), 4u) << ::testing::PrintToString(Errors());
}

TEST_F(HalidomSystemTest, EveryNameOfTheHalidomsResolvesForScripts) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The names that do not resolve come back as one text, so a failure shows which are absent. The
  // enum values are compared as numbers because the mastery records carry the type as a raw byte.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      eq(unresolved({
        "HalidomSystem.MasterType",
        "HalidomSystem.EnchantInfo",
        "HalidomSystem.RefiningExtraInfo",
        "HalidomSystem.RefiningInfo",
        "HalidomSystem.TransformInfo",
        "HalidomSystem.MasterInfo",
        "HalidomSystem.EnchantBaseExp.Create",
        "HalidomSystem.EnchantBaseExp.Instance",
        "HalidomSystem.EnchantExpParams.Create",
        "HalidomSystem.EnchantExpParams.Instance",
        "HalidomSystem.EnchantExtraExp.Create",
        "HalidomSystem.EnchantExtraExp.Instance",
        "HalidomSystem.EnchantExp.Create",
        "HalidomSystem.EnchantExp.Instance",
        "HalidomSystem.EnchantInfo.Read", "HalidomSystem.RefiningExtraInfo.Read", "HalidomSystem.RefiningInfo.Read",
        "HalidomSystem.TransformInfo.Read", "HalidomSystem.MasterInfo.Read",
      }), "", "unresolved")
      eq(resolve("HalidomSystem.MasterType.MT_Enchant"), 0, "HalidomSystem.MasterType.MT_Enchant")
      eq(resolve("HalidomSystem.MasterType.MT_Refining"), 1, "HalidomSystem.MasterType.MT_Refining")
      eq(resolve("HalidomSystem.MasterType.MT_Count"), 2, "HalidomSystem.MasterType.MT_Count")
      return failures()
  )", "names"), "");
}

TEST_F(HalidomSystemTest, AScriptFollowsTheHalidomRepliesAndReadsTheirRecords) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The script's got is a global, so the second script can read what the handlers stored, provided
  // it runs in the same environment. The ids are fixed because the script registers the handlers
  // itself instead of using Enter, which counts up from 61000.
  EXPECT_EQ(testing::RunLegacyChecksOn(env, *client, R"(
      got = {}
      eq(yarv.LegacyHandlers.Register(61200, "onGetHalidomRefiningInfo"), true, "refining entered")
      eq(yarv.LegacyHandlers.Register(61201, "onGetHalidomMasterInfo"), true, "masteries entered")
      eq(yarv.LegacyHandlers.Register(61202, "onGetHalidomTransformInfo"), true, "transform entered")
      client.OnGetHalidomRefiningInfo:Add(function(info) got.refining = info end)
      client.OnGetHalidomMasterInfo:Add(function(card, infos) got.card, got.masters = card, infos end)
      client.OnGetHalidomTransformInfo:Add(function(info) got.transform = info end)
      eq(client.OnGetHalidomResetInfo:Count(), 0, "the reset info's event is there")
      return failures()
  )", "follow"), "");

  // Two current pairs and one extra level, with no materials and no next map.
  ByteWriter refining = RefiningHead(0, 2, 0, 1);
  refining.Int32(1).Int32(10).Int32(1).Int32(20);         // the current map: attribute 1 twice
  refining.Int32(3).Int32(901).Int32(1).Int32(6).Int32(60);  // level 3, skill 901, one attribute
  Deliver(61200, refining);
  ByteWriter m;
  m.Int32(3).Byte(2);
  m.Byte(1).Byte(4).Byte(2).Byte(1).Int32(0).Int32(3).Byte(1).Byte(1);
  m.Int32(1).Int32(11).Text("New").Int32(2).Int32(22);
  m.Byte(0).Byte(9).Byte(0).Byte(2).Int32(2).Int32(0).Byte(0).Byte(0).Text("Ab");
  Deliver(61201, m);
  // Source type 5 with item 100, target type 5 with item 200, then 30 gems. The source map is
  // empty, so the single pair belongs to the target.
  Deliver(61202, ByteWriter().Byte(1).Int32(4).Int32(5).Int32(100).Int32(5).Int32(200).Int32(30).Byte(0).Byte(1)
                     .Int32(7).Int32(70));

  // Lists are 1-based in Lua, so ExtraInfo[1] is the first extra level, but attribute maps are
  // keyed by attribute id: CurAttributes[1] means attribute 1, not the first entry. An empty map
  // is recognised by next returning nil.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      local r = got.refining
      eq(r.ItemIndex, 5, "ItemIndex"); eq(r.Max, true, "Max"); eq(r.Gold, 1000, "Gold"); eq(r.Gems, 20, "Gems")
      eq(r.SelfCost, -2, "SelfCost"); eq(#r.Materials, 0, "Materials")
      eq(r.CurAttributes[1], 20, "the later entry of an attribute"); eq(next(r.NextAttributes), nil, "NextAttributes")
      eq(#r.ExtraInfo, 1, "ExtraInfo"); eq(r.ExtraInfo[1].Level, 3, "extra Level")
      eq(r.ExtraInfo[1].SkillID, 901, "extra SkillID"); eq(r.ExtraInfo[1].Attributes[6], 60, "extra Attributes")
      eq(got.card, 3, "cardIndex"); eq(#got.masters, 2, "masteries")
      local a, b = got.masters[1], got.masters[2]
      eq(a.Type, yarv.HalidomSystem.MasterType.MT_Refining, "Type"); eq(a.Value, 4, "Value")
      eq(a.HalidomNum, 2, "HalidomNum"); eq(a.Max, true, "Max"); eq(a.OldName, "", "empty OldName")
      eq(a.OldAttributes[1], 11, "OldAttributes"); eq(a.NewName, "New", "NewName"); eq(a.NewAttributes[2], 22, "NewAttributes")
      eq(b.Max, false, "flag 2 is false"); eq(b.OldName, "Ab", "second OldName")
      local t = got.transform
      eq(t.Valid, true, "Valid"); eq(t.ItemIndex, 4, "ItemIndex"); eq(t.SrcItemType, 5, "SrcItemType")
      eq(t.DstItemID, 200, "DstItemID"); eq(t.Gems, 30, "Gems"); eq(next(t.SrcAttributes), nil, "SrcAttributes")
      eq(t.DstAttributes[7], 70, "DstAttributes")
      return failures()
  )", "records"), "");
  // The three bodies are complete, so an error here would come from decoding or from a handler
  // rather than from the test data.
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv

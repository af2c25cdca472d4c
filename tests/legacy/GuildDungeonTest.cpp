// Guild dungeons, the guild shop and guild skills: the records scripts read at a running offset,
// the goods' text, and the skill handlers' result tests.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "legacy/GuildDungeon.h"
#include "legacy/LegacyRecords.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;
using GuildResult = GuildSystem::Result;

// Checks how guild dungeon, shop and skill records are decoded from hand-written bytes, and what
// the skill handlers pass on to their events. Record tests compare the fields and the offset the
// reader leaves behind; a successful read moves it past the record, a failed one leaves it in
// place. Handler tests register names, add lambdas, deliver bodies and compare the collected
// calls, with Errors() showing which bodies could not be read. The last test applies the failure
// rule to the whole record table.
class GuildDungeonTest : public testing::LegacyClientTest {};

// The fixed part is 25 bytes: five 32-bit values, the type, the unused byte, a one-byte name
// length at 22 and a 16-bit description length at 23. Both lengths precede both texts. The casts
// limit names to 255 bytes and descriptions to 32767.
ByteWriter& GuildSkillBytes(ByteWriter& w, int32_t id, std::string_view name, std::string_view desc) {
  w.Int32(id).Int32(2).Int32(10).Int32(77).Int32(5).Byte(1).Byte(0xC3);  // the byte after Type is not used
  return w.Byte(static_cast<uint8_t>(name.size())).Int16(static_cast<int16_t>(desc.size())).Text(name).Text(desc);
}

// Starting at offset 3 with "tail" behind the record shows that the reader neither assumes the
// start of the buffer nor runs past the description.
TEST_F(GuildDungeonTest, ASkillReadsItsNameThenItsDescriptionOfAnInt16Length) {
  ByteWriter w;
  w.Repeat(0, 3);
  GuildSkillBytes(w, 9, "Atk", "0123456789");
  // These two bytes are the description length, 10, low byte first; the checks confirm the test
  // body itself before it is read.
  ASSERT_EQ(w.bytes[3 + 23], 0x0A);
  ASSERT_EQ(w.bytes[3 + 24], 0x00);
  w.Text("tail");
  int32_t offset = 3;
  const auto skill = layout::Read<GuildSkill>(w.bytes, offset);
  EXPECT_EQ(offset, 3 + 25 + 3 + 10);
  EXPECT_EQ(skill.Name, "Atk");
  EXPECT_EQ(skill.Desc, "0123456789");
  EXPECT_EQ(skill.Type, GuildSkill::GuildSkillType::GST_GuildMemberSkill);
  EXPECT_EQ(skill.Icon, 77);
  // The costs are not part of the body, so a freshly read skill has none.
  EXPECT_TRUE(skill.Costs.empty());

  ByteWriter negative;
  // The 25 fixed bytes are complete, so it is the length of -1 that makes the read throw. The
  // offset must remain 0, which lets a caller rely on it after a failure.
  negative.Int32(9).Int32(2).Int32(10).Int32(77).Int32(5).Byte(1).Byte(0).Byte(0).Int16(-1);
  offset = 0;
  EXPECT_THROW((void)layout::Read<GuildSkill>(negative.bytes, offset), LegacyReadError);
  EXPECT_EQ(offset, 0);
}

TEST_F(GuildDungeonTest, DungeonRecordsTakeTheirSizes) {
  ByteWriter info;
  // The bytes 2 and 1 count the MVP cards and the bosses; the 7 between them is no list size. With
  // 13 fixed bytes and three 32-bit IDs the record ends at 25, before 0xFF.
  info.Int32(301).Int32(3).Int16(-2).Byte(2).Byte(7).Byte(1).Int32(11).Int32(12).Int32(90).Byte(0xFF);
  int32_t offset = 0;
  const auto dungeon = layout::Read<GuildDungeon::GuildDungeonInfo>(info.bytes, offset);
  EXPECT_EQ(offset, 25);
  EXPECT_EQ(dungeon.AttributionUp, -2);
  EXPECT_EQ(dungeon.MVPCardIDs, (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(dungeon.Bosses, (std::vector<int32_t>{90}));
  EXPECT_TRUE(dungeon.PassCondition.empty());

  // A hero count of zero or below means an empty list, not an error, unlike a negative text
  // length. The 18 bytes behind the record are as long as one hero, so a reader that took one by
  // mistake would end at 39 instead of 21.
  for (const int32_t heroes : {0, -3}) {
    ByteWriter s;
    s.Int32(5000).Float(0.25f).Float(0.5f).Int32(40).Byte(9).Int32(heroes).Repeat(1, 18);
    offset = 0;
    const auto settlement = layout::Read<GuildDungeon::GuildDungeonSettlement>(s.bytes, offset);
    EXPECT_EQ(offset, 21) << heroes;
    EXPECT_FLOAT_EQ(settlement.BossHPRatio, 0.5f);
    EXPECT_EQ(settlement.RewardContribution, 40);
    EXPECT_TRUE(settlement.CardSimpleInfo.empty() && settlement.Rewards.empty());
  }
  ByteWriter one;
  one.Int32(5000).Float(0.25f).Float(0.5f).Int32(40).Byte(9).Int32(1);
  // One hero takes 18 bytes: two 32-bit values, two bytes and two more 32-bit values.
  one.Int32(1).Int32(100007).Byte(3).Byte(1).Int32(20).Int32(500);
  offset = 0;
  const auto fought = layout::Read<GuildDungeon::GuildDungeonSettlement>(one.bytes, offset);
  EXPECT_EQ(offset, 21 + 18);
  ASSERT_EQ(fought.CardSimpleInfo.size(), 1u);

  ByteWriter pass;
  // The lengths 3, 1 and 2 belong to the president, the guild and the group, in the order of the
  // texts.
  pass.Int32(4).Int32(6).Int32(1700000000).Byte(3).Byte(1).Byte(2).Text("Ann").Text("L").Text("G1");
  offset = 0;
  const auto passed = layout::Read<GuildDungeon::GroupPassInfo>(pass.bytes, offset);
  EXPECT_EQ(offset, 15 + 6);
  EXPECT_EQ(std::tie(passed.PresidentName, passed.GuildName, passed.GroupName),
            std::make_tuple(std::string("Ann"), std::string("L"), std::string("G1")));

  ByteWriter preview;
  preview.Int32(8).Float(0.75f).Byte(2);
  offset = 0;
  EXPECT_TRUE(layout::Read<GuildDungeon::GuildDungeonPreviewInfo>(preview.bytes, offset).IsKilled)
      << "true for any non-zero byte";
  EXPECT_EQ(offset, 9);
}

// The end offset is 18 + 2 * 4 + 3 * 5 = 41, which leaves the final 0xEE unread. The number of
// refresh times is the second byte and the number of goods is the third 32-bit value.
TEST_F(GuildDungeonTest, TheShopTakes18BytesFourPerRefreshTimeAndFivePerGood) {
  ByteWriter w;
  w.Byte(2).Byte(2).Int32(1).Int32(800).Int32(3).Int32(4).Int32(36000).Int32(72000);
  w.Byte(1).Int32(10).Byte(2).Int32(20).Byte(0).Int32(30).Byte(0xEE);
  int32_t offset = 0;
  const auto shop = layout::Read<GuildShop::Info>(w.bytes, offset);
  EXPECT_EQ(offset, 41);
  EXPECT_EQ(shop.Type, Shop::Type::T_Guild);
  EXPECT_EQ(shop.OwnValue, 800);
  EXPECT_EQ(shop.RemainFreeRefreshCount, 4);
  EXPECT_EQ(shop.RefreshTime, (std::vector<int32_t>{36000, 72000}));
  ASSERT_EQ(shop.Commodities.size(), 3u);
  EXPECT_TRUE(shop.Commodities[0].Soldout);
  // Sold out needs exactly 1, whereas the killed flag of a dungeon preview accepts other non-zero
  // bytes; the two rules must not be merged.
  EXPECT_FALSE(shop.Commodities[1].Soldout) << "a soldout byte of 2 is not sold out";
  EXPECT_EQ(shop.Commodities[2].LevelLimitation, 30);

  ByteWriter typeFF;
  // The goods count of -1 gives an empty list without an error.
  typeFF.Byte(0xFF).Byte(0).Int32(0).Int32(0).Int32(-1).Int32(0);
  offset = 0;
  const auto unwrapped = layout::Read<GuildShop::Info>(typeFF.bytes, offset);
  EXPECT_EQ(static_cast<int32_t>(unwrapped.Type), 255) << "a plain byte, not the wrapped one";
  EXPECT_TRUE(unwrapped.Commodities.empty());

  // Works on a copy, so the changes below leave the shop as it was read. A good's five bytes carry
  // just the sold-out flag and the level, which is why the text has nothing before the bracket and
  // no price.
  GuildShop::Commodity c = shop.Commodities[0];
  EXPECT_EQ(c.ToString(), " （价格：）（已卖完） （限制等级：10）");
  c.Soldout = false;
  c.LevelLimitation = -3;
  EXPECT_EQ(c.ToString(), " （价格：）（可买） （限制等级：-3）");
}

// The info handler reads its body whatever the result is, while the upgrade handler reads a skill
// after a successful result and passes null otherwise.
TEST_F(GuildDungeonTest, SkillHandlersReadTheWholeInfoBodyAndASkillOnlyForResultOk) {
  const uint16_t info = Enter("onGetGuildSkillInfo");
  const uint16_t upgrade = Enter("onUpgrateGuildSkill");
  const uint16_t limit = Enter("onUpgrateGuildSkillUpperLimit");
  using Infos = std::tuple<GuildResult, int32_t, int32_t, int32_t, int32_t, std::vector<std::string>>;
  std::vector<Infos> infos;
  LegacyEvent<lc::PGetGuildSkillInfo>(*client).Add(lc::PGetGuildSkillInfo::Event::Handler::Lambda(
      [&](const GuildResult& r, const int32_t& a, const int32_t& b, const int32_t& c, const int32_t& d,
          const std::vector<GuildSkill>& skills) {
        std::vector<std::string> names;
        for (const auto& s : skills) names.push_back(s.Name);
        infos.emplace_back(r, a, b, c, d, names);
      }));
  std::vector<std::pair<GuildResult, std::string>> upgrades;
  LegacyEvent<lc::PUpgrateGuildSkill>(*client).Add(lc::PUpgrateGuildSkill::Event::Handler::Lambda(
      [&](const GuildResult& r, const std::shared_ptr<GuildSkill>& s) {
        upgrades.emplace_back(r, s ? s->Name : "<null>");
      }));
  std::vector<GuildResult> limits;
  LegacyEvent<lc::PUpgrateGuildSkillUpperLimit>(*client).Add(
      lc::PUpgrateGuildSkillUpperLimit::Event::Handler::Lambda([&](const GuildResult& r) { limits.push_back(r); }));

  ByteWriter failed;  // a failed result still carries its skills
  // Result, four values and a 32-bit skill count; the first skill has an empty description, so a
  // zero length is covered too.
  failed.Byte(0).Int32(1).Int32(2).Int32(3).Int32(4).Int32(2);
  GuildSkillBytes(failed, 1, "A", "");
  GuildSkillBytes(failed, 2, "B", "d");
  Deliver(info, failed);
  // A count of -1 still raises the event, with no skills.
  Deliver(info, ByteWriter().Byte(1).Int32(1).Int32(2).Int32(3).Int32(4).Int32(-1));
  ByteWriter cut;
  cut.Byte(1).Int32(1).Int32(2).Int32(3).Int32(4).Int32(1);
  GuildSkillBytes(cut, 1, "A", "desc");
  // The description now lacks its last byte, so the handler raises no event and this body accounts
  // for the one error expected below.
  cut.bytes.pop_back();
  Deliver(info, cut);
  Deliver(upgrade, ByteWriter().Byte(54).Byte(0));
  ByteWriter ok;
  ok.Byte(1);
  GuildSkillBytes(ok, 3, "Up", "x");
  Deliver(upgrade, ok);
  Deliver(limit, ByteWriter().Byte(55));

  EXPECT_EQ(infos, (std::vector<Infos>{{GuildResult::R_Failed, 1, 2, 3, 4, {"A", "B"}},
                                       {GuildResult::R_Ok, 1, 2, 3, 4, {}}}));
  EXPECT_EQ(upgrades, (std::vector<std::pair<GuildResult, std::string>>{{GuildResult::R_GuildSkillLevelMax, "<null>"},
                                                                        {GuildResult::R_Ok, "Up"}}));
  EXPECT_EQ(limits, (std::vector<GuildResult>{GuildResult::R_GuildSkillUpperLimitMax}));
  EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
}

// Runs through the table, so a record added to it is covered without a new test. Offset 2 is the
// end of the message, just past its number, so the first byte a record asks for is already
// missing; a record that needed no bytes would fail here.
TEST_F(GuildDungeonTest, EveryRecordInTheTableFailsCleanlyOnAnEmptyBodyAndLeavesItsOffset) {
  std::set<std::string_view> names;
  for (const LegacyRecordRow& row : LegacyRecords::All()) {
    // insert reports false for a name seen before, so two rows cannot share one.
    EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
    const std::vector<uint8_t> message{0x34, 0x12};
    int32_t offset = 2;
    EXPECT_THROW(row.Read(message, offset), LegacyReadError) << row.Name;
    EXPECT_EQ(offset, 2) << row.Name;
  }
  // These lookups also keep the test from passing on an empty table, where the loop would check
  // nothing.
  EXPECT_TRUE(names.contains("GuildShop.Info"));
  EXPECT_TRUE(names.contains("GuildDungeon.GuildDungeonSettlement"));
}

}  // namespace
}  // namespace yarv

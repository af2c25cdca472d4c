// The hero, skill and item records of the binary bodies, read from byte fixtures.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "heroes/Card.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"
#include "heroes/Skill.h"
#include "tests/support/ByteWriter.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// A fixture with two leading bytes (the message id), so offsets start at 2 as in a body.
ByteWriter Body() {
  // The two bytes stand before the record, and the tests start reading at offset 2. A reader that
  // ignored its offset and began at 0 would take 0x1234 into its first field and fail the value
  // checks.
  ByteWriter w;
  w.Int16(0x1234);
  return w;
}

// Each record constructor takes the offset by reference and moves it past the bytes it read, so
// each block checks the fields and the new offset together. The values within a record differ from
// one another, so two swapped fields can't pass unnoticed.
TEST(BodyRecordsTest, FixedRecordsReadFieldByFieldAndAdvanceByTheirSize) {
  {
    auto w = Body();
    // The fields take 4+4+1+1+4+4 = 18 bytes. The closing 0xAA belongs to no field: the offset
    // must stop before it, which shows that the record ends by its own size and not at the end of
    // the buffer.
    w.Int32(7).Int32(100123).Byte(5).Byte(3).Int32(42).Int32(9999).Byte(0xAA);
    int32_t offset = 2;
    Card::MetaData m(w.bytes, offset);
    EXPECT_EQ(offset, 2 + 18);
    EXPECT_EQ(m.Index, 7);
    EXPECT_EQ(m.ID, 100123);
    EXPECT_EQ(m.Star, 5);
    EXPECT_EQ(m.Quality, 3);
    EXPECT_EQ(m.Level, 42);
    EXPECT_EQ(m.BattlePoint, 9999);
  }
  {
    auto w = Body();
    w.Int32(100001).Int32(4).Int32(2).Int32(3).Float(0.25f).Float(0.75f);
    int32_t offset = 2;
    Card::ExperienceInfo e(w.bytes, offset);
    EXPECT_EQ(offset, 2 + 24);
    EXPECT_EQ(e.CardID, 100001);
    EXPECT_EQ(e.CardStar, 4);
    EXPECT_EQ(e.CardQuality, 2);
    EXPECT_EQ(e.LevelUpNum, 3);
    EXPECT_EQ(e.BeginExpPercent, 0.25f);
    EXPECT_EQ(e.EndExpPercent, 0.75f);
  }
  {
    auto w = Body();
    // Writes 10 to 80 in steps of ten, so a value names its position: the four Src fields come
    // first, then the four Dst fields in the same order.
    for (int32_t v = 1; v <= 8; ++v) w.Int32(v * 10);
    int32_t offset = 2;
    Card::AttrChangeInfo a(w.bytes, offset);
    EXPECT_EQ(offset, 2 + 32);
    EXPECT_EQ(a.SrcLife, 10);
    EXPECT_EQ(a.SrcAttack, 20);
    EXPECT_EQ(a.SrcPhysicsDefense, 30);
    EXPECT_EQ(a.SrcMagicDefense, 40);
    EXPECT_EQ(a.DstLife, 50);
    EXPECT_EQ(a.DstAttack, 60);
    EXPECT_EQ(a.DstPhysicsDefense, 70);
    EXPECT_EQ(a.DstMagicDefense, 80);
  }
  {
    auto w = Body();
    // The negative ID needs a signed 32-bit read, while 200 is above 127 and would turn into -56
    // if the star byte were read as signed.
    w.Int32(-301).Byte(200).Byte(1);
    int32_t offset = 2;
    LootDungeon d(w.bytes, offset);
    EXPECT_EQ(offset, 2 + 6);
    EXPECT_EQ(d.DungeonID, -301);
    EXPECT_EQ(d.Star, 200);  // unsigned
    EXPECT_TRUE(d.Opened);
  }
}

TEST(BodyRecordsTest, SkillReadsNinetyBytes) {
  auto w = Body();
  // Together with the six floats added below this makes 90 bytes: thirteen 4-byte values up to the
  // second byte field, with the type byte among them, then that byte, a float, an integer and 24
  // bytes of Params.
  w.Int32(5001).Byte(27).Int32(3).Float(1.5f).Float(2.5f).Int32(120).Float(3.5f).Int32(4).Float(0.5f).Float(1.0f)
      .Float(2.0f).Float(3.0f).Int32(77).Float(0.1f).Float(0.2f).Byte(2).Float(0.3f).Int32(9);
  for (int i = 0; i < 6; ++i) w.Float(static_cast<float>(i) + 0.5f);
  int32_t offset = 2;
  Skill s(w.bytes, offset);
  EXPECT_EQ(offset, 2 + 90);
  EXPECT_EQ(s.ID, 5001);
  EXPECT_EQ(s.SkillType, Skill::Type::T_Summon);
  EXPECT_EQ(s.Level, 3);
  EXPECT_EQ(s.InitColddown, 1.5f);
  EXPECT_EQ(s.ColdDown, 2.5f);
  // CurColdDown has no bytes in the record: 2.5 goes to ColdDown and the next value, 120, is
  // already Damage. It must therefore start at zero.
  EXPECT_EQ(s.CurColdDown, 0.0f);
  EXPECT_EQ(s.Damage, 120);
  EXPECT_EQ(s.Range, 3.5f);
  EXPECT_EQ(s.TargetNumber, 4);
  EXPECT_EQ(s.CastTime, 0.5f);
  EXPECT_EQ(s.EffectTime, 1.0f);
  EXPECT_EQ(s.EffectRange, 2.0f);
  EXPECT_EQ(s.EffectNumber, 3.0f);
  EXPECT_EQ(s.EffectDamage, 77);
  EXPECT_EQ(s.Percent, 0.1f);
  EXPECT_EQ(s.Param, 0.2f);
  EXPECT_FALSE(s.CanBreakCharge);  // only 1 is true
  EXPECT_EQ(s.ChargeTime, 0.3f);
  EXPECT_EQ(s.Attenuation, 9);
  EXPECT_EQ(s.Params[0], 0.5f);
  EXPECT_EQ(s.Params[5], 5.5f);
}

TEST(BodyRecordsTest, AttributePairsKeepTheLaterValueAndNumZeroReadsNothing) {
  auto w = Body();
  // The pairs are (3, 10), (1, 20) and (3, 30), 24 bytes in all. The second pair for attribute 3
  // replaces the first, so two entries remain and 3 holds 30, neither 10 nor the sum 40.
  w.Int32(3).Int32(10).Int32(1).Int32(20).Int32(3).Int32(30);
  int32_t offset = 2;
  const AttributeMap m = EquipSystem::buildAttributes(3, w.bytes, offset);
  EXPECT_EQ(offset, 2 + 24);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(*m.find(MagicAttribute{3}), 30);
  EXPECT_EQ(*m.find(MagicAttribute{1}), 20);

  // The buffer still holds readable pairs here, so an empty map and an unmoved offset come from
  // the count alone. The smallest int32_t is included because negating it or multiplying it by the
  // pair size would overflow.
  for (int32_t num : {0, -1, std::numeric_limits<int32_t>::min()}) {
    offset = 2;
    EXPECT_TRUE(EquipSystem::buildAttributes(num, w.bytes, offset).empty());
    EXPECT_EQ(offset, 2);
  }
}

TEST(BodyRecordsTest, CountedRecordsReadTheirLines) {
  {
    auto w = Body();
    // Both line counts stand in this head, ahead of the lines they count: the fourth number, 2, is
    // for AttrInfo and the last, 1, for ExtraInfo.
    w.Int32(100002).Int32(4).Int32(55).Int32(2).Int32(300).Int32(-1).Int32(8000).Int32(1);
    w.Byte(1).Int32(11).Int32(12).Int32(13);
    w.Byte(3).Int32(21).Int32(22).Int32(23);
    // An ExtraInfo line is nested: level 6, skill 5001, then its own count of 1 and the pair (7,
    // 70).
    w.Int32(6).Int32(5001).Int32(1).Int32(7).Int32(70);
    int32_t offset = 2;
    Card::SpiritInfo s(w.bytes, offset);
    EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()));
    EXPECT_EQ(s.CardID, 100002);
    EXPECT_EQ(s.SpiritLevel, 4);
    EXPECT_EQ(s.SpiritPoint, 55);
    EXPECT_EQ(s.ResetPrice, 300);
    EXPECT_EQ(s.BattlePoint, 8000);
    ASSERT_EQ(s.AttrInfo.size(), 2u);
    EXPECT_EQ(s.AttrInfo[0].Type, Card::SpiritAttrType::SAT_Life);
    EXPECT_EQ(s.AttrInfo[1].Type, Card::SpiritAttrType::SAT_MagicDefense);
    EXPECT_EQ(s.AttrInfo[1].Value, 21);
    EXPECT_EQ(s.AttrInfo[1].NextValue, 22);
    EXPECT_EQ(s.AttrInfo[1].CurLevel, 23);
    ASSERT_EQ(s.ExtraInfo.size(), 1u);
    EXPECT_EQ(s.ExtraInfo[0].Level, 6);
    EXPECT_EQ(s.ExtraInfo[0].SkillID, 5001);
    EXPECT_EQ(*s.ExtraInfo[0].Attributes.find(MagicAttribute{7}), 70);
    EXPECT_TRUE(s.UpgradeMaterials.empty());
  }
  {
    auto w = Body();
    // The second byte is signed here, so 200 comes back as 200 - 256 = -56, unlike the star byte
    // of LootDungeon, which keeps 200.
    w.Byte(1).Byte(200).Int32(12).Int32(1).Int32(4).Int32(40);
    int32_t offset = 2;
    Card::SpiritGraphAttrInfo g(w.bytes, offset);
    EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()));
    EXPECT_TRUE(g.Enabled);
    EXPECT_EQ(static_cast<int32_t>(g.SubType), 200 - 256);
    EXPECT_EQ(g.TotalLevel, 12);
    EXPECT_EQ(*g.Attrs.find(MagicAttribute{4}), 40);
  }
  {
    const std::string name = "\xE5\x89\x91\xFF";  // a valid character and a stray byte
    auto w = Body();
    // The length in front of the text counts bytes, not characters: it is 4 here, three for the
    // valid character and one for the stray byte.
    w.Int32(2).Int32(20000001).Byte(1).Byte(1).Int32(static_cast<int32_t>(name.size())).Text(name).Int32(9).Int32(90);
    int32_t offset = 2;
    EquipSystem::RelationInfo r(w.bytes, offset);
    EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()));
    EXPECT_EQ(r.ItemType, 2);
    EXPECT_EQ(r.ItemID, 20000001);
    EXPECT_TRUE(r.Enabled);
    // The stray 0xFF becomes U+FFFD, three bytes in UTF-8, so the name grows from 4 to 6 bytes.
    // The offset must still advance by the 4 bytes read.
    EXPECT_EQ(r.Name, "\xE5\x89\x91\xEF\xBF\xBD");
    EXPECT_EQ(*r.Attributes.find(MagicAttribute{9}), 90);
  }
  {
    auto w = Body();
    // 129 is read as a signed byte, giving 129 - 256 = -127. The four bytes after it are flags
    // that hold only for exactly 1, and the last number counts the dungeon lines.
    w.Int32(5).Int32(50000001).Byte(129).Byte(1).Byte(0).Byte(2).Byte(1).Int32(2);
    w.Int32(301).Byte(3).Byte(1).Int32(302).Byte(0).Byte(7);
    int32_t offset = 2;
    Item::AtlasLoot a(w.bytes, offset);
    EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()));
    EXPECT_EQ(a.ItemType, Item::Type::IMT_Material);
    EXPECT_EQ(a.ItemID, 50000001);
    EXPECT_EQ(a.LootShop, -127);
    EXPECT_TRUE(a.LootCardDraw);
    EXPECT_FALSE(a.LootEquipDraw);
    EXPECT_FALSE(a.LootMine);  // 2 is not 1
    EXPECT_TRUE(a.LootPillage);
    ASSERT_EQ(a.LootDungeons.size(), 2u);
    EXPECT_EQ(a.LootDungeons[0].DungeonID, 301);
    EXPECT_EQ(a.LootDungeons[0].Star, 3);
    EXPECT_TRUE(a.LootDungeons[0].Opened);
    EXPECT_FALSE(a.LootDungeons[1].Opened);
  }
}

TEST(BodyRecordsTest, HugeAndNegativeCountsReadNothingOrFailAtTheFirstOverrun) {
  auto w = Body();
  // The count promises 2147483647 lines but only four bytes follow, and a line needs six. The
  // failure must be a ByteReadError from the first line, so the count can't be trusted for a large
  // allocation beforehand.
  w.Int32(1).Int32(2).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Int32(std::numeric_limits<int32_t>::max()).Int32(301);
  int32_t offset = 2;
  EXPECT_THROW(Item::AtlasLoot(w.bytes, offset), ByteReadError);
  EXPECT_EQ(offset, 2);

  auto neg = Body();
  // A negative count means no lines: the head is still consumed and the offset ends right behind
  // the count.
  neg.Int32(1).Int32(2).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Int32(-3);
  offset = 2;
  Item::AtlasLoot a(neg.bytes, offset);
  EXPECT_TRUE(a.LootDungeons.empty());
  EXPECT_EQ(offset, static_cast<int32_t>(neg.bytes.size()));

  auto text = Body();
  // A negative text length is handled differently from a negative line count: it throws instead of
  // giving an empty name.
  text.Int32(1).Int32(2).Byte(1).Byte(0).Int32(-1);
  offset = 2;
  EXPECT_THROW(EquipSystem::RelationInfo(text.bytes, offset), ByteReadError);
}

// Every record cut at every offset fails with ByteReadError and leaves the offset.
TEST(BodyRecordsTest, BodiesCutAtEveryOffsetFailCleanly) {
  // Gives the readers one signature so that a single loop can drive them. The name only labels
  // failures, and bytes includes the two leading bytes.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::function<void(std::span<const uint8_t>, int32_t&)> read;
  };
  auto w = [] { return Body(); };
  std::vector<Case> cases;
  cases.push_back({"MetaData", w().Int32(1).Int32(2).Byte(3).Byte(4).Int32(5).Int32(6).bytes,
                   [](auto d, int32_t& o) { Card::MetaData(d, o); }});
  cases.push_back({"ExperienceInfo", w().Int32(1).Int32(2).Int32(3).Int32(4).Float(5).Float(6).bytes,
                   [](auto d, int32_t& o) { Card::ExperienceInfo(d, o); }});
  {
    auto b = w();
    for (int i = 0; i < 8; ++i) b.Int32(i);
    cases.push_back({"AttrChangeInfo", b.bytes, [](auto d, int32_t& o) { Card::AttrChangeInfo(d, o); }});
  }
  {
    auto b = w();
    b.Int32(1).Byte(1).Int32(1);
    // Only the length matters for this case. The head has 2+9 bytes and the loop adds 80, which
    // makes 91, so the resize below appends one zero byte to reach the full 92.
    for (int i = 0; i < 20; ++i) b.Int32(i);
    b.bytes.resize(2 + 90);
    cases.push_back({"Skill", b.bytes, [](auto d, int32_t& o) { Skill(d, o); }});
  }
  cases.push_back({"LootDungeon", w().Int32(1).Byte(2).Byte(1).bytes, [](auto d, int32_t& o) { LootDungeon(d, o); }});
  cases.push_back({"SpiritInfo",
                   w().Int32(1).Int32(2).Int32(3).Int32(1).Int32(4).Int32(0).Int32(5).Int32(1)
                       .Byte(1).Int32(1).Int32(2).Int32(3).Int32(1).Int32(2).Int32(1).Int32(7).Int32(8).bytes,
                   [](auto d, int32_t& o) { Card::SpiritInfo(d, o); }});
  cases.push_back({"SpiritGraphAttrInfo", w().Byte(1).Byte(2).Int32(3).Int32(1).Int32(4).Int32(5).bytes,
                   [](auto d, int32_t& o) { Card::SpiritGraphAttrInfo(d, o); }});
  cases.push_back({"RelationInfo", w().Int32(1).Int32(2).Byte(1).Byte(1).Int32(2).Text("ab").Int32(3).Int32(4).bytes,
                   [](auto d, int32_t& o) { EquipSystem::RelationInfo(d, o); }});
  cases.push_back({"AtlasLoot",
                   w().Int32(1).Int32(2).Byte(3).Byte(1).Byte(1).Byte(1).Byte(1).Int32(1).Int32(5).Byte(1).Byte(1).bytes,
                   [](auto d, int32_t& o) { Item::AtlasLoot(d, o); }});
  // The count is an argument here and not part of the bytes, so the reader has to find two whole
  // pairs, 16 bytes.
  cases.push_back({"buildAttributes", w().Int32(1).Int32(2).Int32(3).Int32(4).bytes,
                   [](auto d, int32_t& o) { (void)EquipSystem::buildAttributes(2, d, o); }});

  for (const auto& c : cases) {
    int32_t whole = 2;
    // The uncut bytes must read without error and to their very end first. Otherwise a cut could
    // fail because of a bad fixture, or pass because the removed bytes were never needed.
    ASSERT_NO_THROW(c.read(c.bytes, whole)) << c.name;
    EXPECT_EQ(whole, static_cast<int32_t>(c.bytes.size())) << c.name;
    // The first cut leaves nothing behind the two leading bytes and the last one lacks a single
    // byte, so the overrun falls in turn into each field, count and nested line.
    for (size_t cut = 2; cut < c.bytes.size(); ++cut) {
      const std::span<const uint8_t> part(c.bytes.data(), cut);
      int32_t offset = 2;
      EXPECT_THROW(c.read(part, offset), ByteReadError) << c.name << " cut at " << cut;
      // The offset must be back at 2 even when several fields were read before the overrun, so a
      // caller never sees a half-advanced position.
      EXPECT_EQ(offset, 2) << c.name;
    }
    // The data is complete here, so the failure can only come from the starting offset, one before
    // the buffer or one past its end.
    for (int32_t bad : {-1, static_cast<int32_t>(c.bytes.size()) + 1}) {
      int32_t offset = bad;
      EXPECT_THROW(c.read(c.bytes, offset), ByteReadError) << c.name;
    }
  }
}

}  // namespace
}  // namespace yarv

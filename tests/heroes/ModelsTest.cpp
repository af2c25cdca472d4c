// The reward, item and hero models over small table modules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "frame/CoroutineTool.h"
#include "heroes/Card.h"
#include "heroes/HandBookManager.h"
#include "heroes/Item.h"
#include "heroes/MagicAttributeConverter.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "tables/HeroTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/support/ByteWriter.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the models against a real script host whose table modules are short Lua scripts, so a test
// knows each row that exists. IDs such as 100999 and 50000002 have no row on purpose and lead to
// the fallback paths.
class ModelsTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // Replaces the LuaInit of the base fixture, since adding an asset under an existing name
    // overwrites its bytes. The host then starts with an empty init script.
    AddScript("LuaInit", "");
    // The first row fills the fields that the card tests read back. The second has little more
    // than an FC text that is not a number, for the parsing fallback.
    AddScript("luasettings_cards",
              "return { [100123] = { ID = 100123, Name = 'Hero', Qualifications = 3, Star = 2, Level = 5,"
              " Life = 900, Attack = 80, Defense = 40, Critical = 15, BasePower = 6, BaseRage = 3,"
              " AttAdd = 4, DefAdd = 5, LifeAdd = 6, FC = '1234' },"
              " [100124] = { ID = 100124, Name = 'Bad FC', FC = '12ab' } }");
    AddScript("luasettings_itemtemplateset",
              "return { [50000001] = { ID = 50000001, Type = 5, SubType = 3, Name = 'Ore', Quality = 4,"
              " IconUrl = 'icons/ore', Description = 'rock', Attributes01 = 7, AttributesValue01 = 70 } }");
    // The two rows cover both ways of writing a currency reward: a plain name, and a name with a
    // {0} placeholder for the amount.
    AddScript("luasettings_currencyrescorce",
              "return { [0] = { Type = 0, Name = 'Gold' }, [1] = { Type = 1, Name = '{0} gems' } }");
    // Must come after the AddScript calls, because the bundle is built from the assets at the
    // moment the opener runs.
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    // Without this, start-up lines could end up in the error counts that the tests compare
    // exactly.
    ClearLog();  // the host's start-up lines
  }
};

TEST_F(ModelsTest, RewardIdClassesAtTheirBounds) {
  // Cards run from 100000 to 9999999 and items from 10000000 to 99999999, both ends included. The
  // pairs on either side of each border catch a comparison that is off by one.
  const struct {
    int32_t type;
    bool card, item;
  } cases[] = {{99999, false, false},    {100000, true, false},    {9999999, true, false},
               {10000000, false, true}, {99999999, false, true}, {100000000, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Reward::IsCard(c.type), c.card) << c.type;
    EXPECT_EQ(Reward::IsItem(c.type), c.item) << c.type;
  }
  // An empty reward has type -1 and not 0, because 0 is a real currency type, the gold row of this
  // fixture.
  EXPECT_EQ(Reward(), Reward(-1, 0));
  EXPECT_EQ(Reward(-2, -2), Reward(-2, -2));
  pb::RewardInfo info;
  info.set_type(50000001);
  info.set_value(3);
  EXPECT_EQ(Reward::build(info), Reward(50000001, 3));
  // The two messages name the amount differently, value in one and num in the other, but both must
  // end up in the same field.
  pb::S_RewardInfo sinfo;
  sinfo.set_type(24);
  sinfo.set_num(8);
  EXPECT_EQ(Reward::build(sinfo), Reward(24, 8));
}

TEST_F(ModelsTest, RewardFromJsonReadsTwoDecimalTexts) {
  // The elements may be decimal texts or plain numbers, and elements after the second are ignored,
  // like the 99 in the next line.
  EXPECT_EQ(Reward::build(engine::JsonValue::parse(R"(["12","3"])")), Reward(12, 3));
  EXPECT_EQ(Reward::build(engine::JsonValue::parse(R"([12, -3, 99])")), Reward(12, -3));
  EXPECT_TRUE(Errors().empty());
  // In turn: too few elements, none, a fraction, a non-number, an object instead of an array, and
  // a type beyond the int32_t range. Each gives the default reward and exactly one error, which is
  // why the log is cleared on each pass.
  for (const char* bad : {R"(["12"])", "[]", R"(["12","3.5"])", R"(["x","1"])", R"({"a":1})", R"(["99999999999","1"])"}) {
    ClearLog();
    EXPECT_EQ(Reward::build(engine::JsonValue::parse(bad)), Reward()) << bad;
    EXPECT_EQ(Errors().size(), 1u) << bad;
  }
}

TEST_F(ModelsTest, RewardTextAndValidityByKind) {
  EXPECT_EQ(Reward(50000001, 3).ToString(), "Ore x3");
  EXPECT_EQ(Reward(100123, 1).ToString(), "Hero x1");
  EXPECT_EQ(Reward(0, 500).ToString(), "Gold x500");
  // The amount takes the place of {0}, so the usual " x20" ending is not added.
  EXPECT_EQ(Reward(1, 20).ToString(), "20 gems");
  EXPECT_EQ(Reward(77, 1).ToString(), "");        // no currency row
  EXPECT_EQ(Reward(50000002, 1).ToString(), "");  // no template
  EXPECT_TRUE(Reward(50000001, 1).IsTypeValid());
  EXPECT_FALSE(Reward(50000002, 1).IsTypeValid());
  EXPECT_TRUE(Reward(100123, 1).IsTypeValid());
  EXPECT_FALSE(Reward(100999, 1).IsTypeValid());
  // Types 26 and 1008 have no row in the currency module above, yet they are valid: for currencies
  // the check does not depend on that table, whereas items need a template and cards need a row.
  EXPECT_TRUE(Reward(26, 1).IsTypeValid());
  EXPECT_TRUE(Reward(1008, 1).IsTypeValid());
  EXPECT_FALSE(Reward(27, 1).IsTypeValid());
  EXPECT_FALSE(Reward().IsTypeValid());
}

TEST_F(ModelsTest, ItemTemplateValuesAndTheirFallbacks) {
  // The arguments are type, item ID, count, index, star, enchant level, refining level and
  // experience. SubType, quality, texts and attributes come from the template row instead.
  const Item ore(5, 50000001, 9, 4, 2, 6, 7, 11);
  EXPECT_EQ(ore.ID, 50000001);
  EXPECT_EQ(ore.ItemType, Item::Type::IMT_Material);
  EXPECT_EQ(ore.UpgradeLevel, 6);  // the enchant level
  EXPECT_EQ(ore.AdvanceLevel, 7);  // the refining level
  EXPECT_EQ(ore.Star, 2);
  EXPECT_EQ(ore.Exp, 11);
  EXPECT_EQ(ore.Num, 9);
  EXPECT_EQ(ore.Index, 4);
  EXPECT_EQ(ore.SubType, 3);
  EXPECT_EQ(ore.Quality(), 4);
  EXPECT_EQ(ore.Name(), "Ore");
  EXPECT_EQ(ore.IconUrl(), "icons/ore");
  EXPECT_EQ(ore.Description(), "rock");
  // Attributes01 = 7 and AttributesValue01 = 70 are a key and its value, so they become one map
  // entry, 7 to 70.
  EXPECT_EQ(*ore.Attributes.find(MagicAttribute{7}), 70);
  EXPECT_TRUE(Errors().empty());

  // Type 5 is passed in, but without a template the item does not keep it: ID becomes -1 and the
  // type unknown, so ID tells whether a template was found.
  const Item missing(5, 50000009, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(missing.ID, -1);
  EXPECT_EQ(missing.ItemType, Item::Type::IMT_Unknown);
  EXPECT_EQ(missing.Quality(), -1);
  EXPECT_EQ(missing.Name(), "Unknown");
  EXPECT_EQ(missing.IconUrl(), "");
  EXPECT_EQ(missing.Description(), "");
  // Exactly four lines for the constructor and the four getter calls together. The empty log
  // checked before this item makes sure that none of them stems from the ore.
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("ItemID=50000009  no config"), HasSubstr("ItemID=50000009  no config"),
                                    HasSubstr("ItemID=50000009  no config"), HasSubstr("ItemID=50000009  no config")));

  pb::S_ItemInfo s;
  s.set_index(3);
  s.set_id(50000001);
  s.set_num(12);
  // The message is given no type; the material type comes from the template found by its ID.
  const Item run(s);
  EXPECT_EQ(run.Index, 3);
  EXPECT_EQ(run.ItemID, 50000001);
  EXPECT_EQ(run.Num, 12);
  EXPECT_EQ(run.ItemType, Item::Type::IMT_Material);
}

TEST_F(ModelsTest, CardFromMetaDataTakesUpgradeFromQualityAndIgnoresBattlePoint) {
  testing::ByteWriter w;
  // No leading message id this time, so reading starts at offset 0. The bytes 4 and 6 are star and
  // quality, and 777 is the battle point that the card leaves out.
  w.Int32(9).Int32(100123).Byte(4).Byte(6).Int32(33).Int32(777);
  int32_t offset = 0;
  const Card card(Card::MetaData(w.bytes, offset));
  EXPECT_EQ(card.Index, 9);
  EXPECT_EQ(card.ID, 100123);
  EXPECT_EQ(card.Star, 4);
  EXPECT_EQ(card.UpgradeLevel, 6);
  EXPECT_EQ(card.Level, 33);
  EXPECT_EQ(card.Experience, 0);
  EXPECT_EQ(card.BattlePoint, 0);
  EXPECT_TRUE(card.Skills.empty());
  EXPECT_EQ(card.Name, "Hero");
  // The row's Qualifications value, not the 6 from the record: that byte went into UpgradeLevel.
  EXPECT_EQ(card.Quality, 3);
  EXPECT_EQ(card.Attack(), 80);
  EXPECT_EQ(card.MaxLife(), 900);
  // A card built this way already has its view, while one built from CardInfo has none until
  // UpdataCardAttr is called.
  ASSERT_TRUE(card.cardAtt());
  EXPECT_EQ(card.cardAtt()->Attack(), 80);
  EXPECT_EQ(card.cardAtt()->Critical(), 15);
}

TEST_F(ModelsTest, CardFromARowParsesItsFcText) {
  auto* table = DataBase::cards::Instance();
  const Card hero(*table->GetData(100123), 12);
  EXPECT_EQ(hero.Index, 12);
  EXPECT_EQ(hero.Name, "Hero");
  EXPECT_EQ(hero.Star, 2);
  EXPECT_EQ(hero.Level, 5);
  EXPECT_EQ(hero.BasePower(), 6);
  EXPECT_EQ(hero.BaseRage, 3);
  EXPECT_EQ(hero.AttAdd, 4);
  EXPECT_EQ(hero.DefAdd, 5);
  EXPECT_EQ(hero.LifeAdd, 6);
  // FC is a text in the table, and '1234' becomes the battle point, with and without the brother
  // share.
  EXPECT_EQ(hero.BattlePoint, 1234);
  EXPECT_EQ(hero.BattlePointWithOutBrother(), 1234);
  const Card bad(*table->GetData(100124), 1);
  // '12ab' gives 0 and not the leading 12, so the text has to be a number as a whole, and the
  // failure is not logged.
  EXPECT_EQ(bad.BattlePoint, 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ModelsTest, CardWithoutARowKeepsItsRecordValuesAndLogsOnce) {
  pb::CardInfo info;
  info.set_id(100999);
  info.set_index(4);
  info.set_level(8);
  info.set_brother_card_index(-1);
  auto* a = info.add_attrs();
  a->set_type(3);
  a->set_value(100);
  a->set_basevalue(60);
  a->set_brothervalue(25);
  Card card(info);
  // The card is both source and target here, so the update must cope with reading from the object
  // it writes to.
  card.UpdataCardAttr(card);  // as the hero cache does with every new card
  EXPECT_EQ(card.ID, 100999);
  EXPECT_EQ(card.Level, 8);
  EXPECT_EQ(card.Name, "");
  EXPECT_EQ(card.BrotherIndex(), -1);
  EXPECT_EQ(*card.Attributes.find(MagicAttribute{3}), 100);
  EXPECT_EQ(*card.BaseAttributes.find(MagicAttribute{3}), 60);
  // The brother share is taken off the total, 100 - 25 = 75. It is not the base value of 60, which
  // is kept in a map of its own.
  EXPECT_EQ(*card.AttributesWithoutBrother.find(MagicAttribute{3}), 75);
  ASSERT_TRUE(card.cardWithoutBrotherAtt());
  EXPECT_EQ(*card.cardWithoutBrotherAtt()->Attributes.find(MagicAttribute{3}), 75);
  // One error in total, although the card was constructed and then updated as well.
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("100999")));
}

TEST_F(ModelsTest, AttributeViewsAreRenewedAndAHeldViewKeepsItsValues) {
  pb::CardInfo info;
  info.set_id(100123);
  info.set_index(4);
  info.set_battle_point(500);
  auto* a = info.add_attrs();
  a->set_type(3);
  a->set_value(100);
  Card card(info);
  EXPECT_FALSE(card.cardAtt());
  card.UpdataCardAttr(card);
  // Holding the shared_ptr keeps this view alive after the card has replaced its own.
  const std::shared_ptr<Card> held = card.cardAtt();
  ASSERT_TRUE(held);
  EXPECT_EQ(held, card.cardAtt());  // one view until the next renewal
  EXPECT_EQ(held->BattlePoint, 500);
  card.BattlePoint = 700;
  card.Level = 9;
  // Changing fields of the card does not reach a view until this call. It puts a new object in
  // place instead of writing into the old one, so the holder of the earlier view still reads 500
  // while the card's new view has 700.
  card.BuildAttributeViews();
  ASSERT_TRUE(card.cardAtt());
  EXPECT_NE(held, card.cardAtt());
  EXPECT_EQ(card.cardAtt()->BattlePoint, 700);
  EXPECT_EQ(card.cardAtt()->Level, 9);
  EXPECT_EQ(held->BattlePoint, 500);
  EXPECT_FALSE(held->cardAtt());  // a view has no views of its own
}

TEST_F(ModelsTest, BattleRecordsAndCopies) {
  pb::S_CardInfoForBattle s;
  s.set_index(5);
  s.set_id(100123);
  s.set_attack(300);
  s.set_cur_life(50);
  s.set_life(800);
  s.set_base_power(9);
  s.add_skills(11);
  const Card run(s);
  EXPECT_EQ(run.Index, 5);
  // The battle record wins over the table, 300 instead of the row's 80, while the name still comes
  // from the row.
  EXPECT_EQ(run.Attack(), 300);
  // Life takes cur_life and MaxLife takes life, so a wounded hero has 50 of 800.
  EXPECT_EQ(run.Life, 50);
  EXPECT_EQ(run.MaxLife(), 800);
  EXPECT_EQ(run.BasePower(), 9);
  EXPECT_EQ(run.Name, "Hero");

  pb::CardBaseInfo b;
  b.set_id(100123);
  b.set_battle_point(4321);
  b.set_uuid("u-1");
  const Card base(b);
  EXPECT_EQ(base.BattlePoint, 4321);
  // The record has one battle point, which serves for both values.
  EXPECT_EQ(base.BattlePointWithOutBrother(), 4321);
  EXPECT_EQ(base.UUID, "u-1");

  Card ready;
  ready.UpdataAttributeForReadyBattle(run);
  EXPECT_EQ(ready.Attack(), 300);
  EXPECT_THAT(ready.Skills, ElementsAre(11));
  const Card copy(run);
  EXPECT_EQ(copy.Attack(), 300);

  const auto rows = Card::getStarUpCardCurData(run);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Name, "Life:");
  EXPECT_EQ(rows[0].Icon, "ui/Common/shengming");
  // The life row shows the maximum of 800, not the current 50.
  EXPECT_EQ(rows[0].Value, 800);
  EXPECT_EQ(rows[1].Value, 300);
  EXPECT_EQ(rows[2].Icon, "ui/Common/fangyu");
}

TEST_F(ModelsTest, HandBookOwnTypesAndConverter) {
  auto* book = HandBookManager::Instance();
  ASSERT_TRUE(book->mCardList);
  ASSERT_TRUE(book->mAllCard);
  EXPECT_FALSE(book->mOtherHave);
  (*book->mAllCard)[HandBookManager::OwnType::InTeam] = {5, 6};
  (*book->mAllCard)[HandBookManager::OwnType::CanCompose] = {6};
  (*book->mAllCard)[HandBookManager::OwnType::OtherHave] = {7};
  // Card 6 is listed under both InTeam and CanCompose, and CanCompose has precedence. Card 8 is in
  // no list and falls back to UnActive.
  EXPECT_EQ(book->GetOwnType(6), HandBookManager::OwnType::CanCompose);
  EXPECT_EQ(book->GetOwnType(5), HandBookManager::OwnType::InTeam);
  EXPECT_EQ(book->GetOwnType(7), HandBookManager::OwnType::OtherHave);
  EXPECT_EQ(book->GetOwnType(8), HandBookManager::OwnType::UnActive);
  EXPECT_EQ(HandBookManager::ssrArray[3], "SSR");
  EXPECT_EQ(MagicAttributeConverter::convert(MagicAttribute{1}), "");
}

TEST_F(ModelsTest, ScriptsReachTheModels) {
  // The doubled backslashes leave the escapes to Lua, which sees a header line "h" and one row
  // with 1 and 2.5. Row 0, column 1 is 2.5, so the header is not counted as a row.
  const auto out = Host()->DoString(
      "local r = yarv.Reward.New(0, 500)\n"
      "local i = yarv.Item.New(5, 50000001, 2, 1, 0, 0, 0, 0)\n"
      "local t = yarv.TabFile.New('h\\n1\\t2.5\\n')\n"
      "return r:ToString(), i.Name, yarv.Item.Type.IMT_Material, yarv.RedDotType.WCDT_FirstCharge,"
      " t:getFloat(0, 1, 0), yarv.Reward.New().Type, yarv.Card.New().BrotherIndex");
  // The values arrive in the order of the return statement, and the checks below depend on that
  // order.
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(ToText(out[0]), "Gold x500");
  EXPECT_EQ(ToText(out[1]), "Ore");
  EXPECT_EQ(ValueCast<int32_t>(out[2]), 5);
  EXPECT_EQ(ValueCast<int32_t>(out[3]), 131);
  EXPECT_EQ(ValueCast<double>(out[4]), 2.5);
  EXPECT_EQ(ValueCast<int32_t>(out[5]), -1);
  EXPECT_EQ(ValueCast<int32_t>(out[6]), 0);
}

// Out-of-order keys, repeats and growth past the entries the map holds itself; copies and moves
// on both sides of that size keep every entry, in key order, and stay apart from the original.
TEST(AttributeMapTest, OrderedUniqueEntriesThroughGrowthCopiesAndMoves) {
  auto key = [](int32_t k) { return static_cast<MagicAttribute>(k); };
  auto listOf = [](const AttributeMap& m) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& [k, v] : m) out.emplace_back(static_cast<int32_t>(k), v);
    return out;
  };
  // 7, 8 and 9 step closely across the point where storage grows, 0 and 1 are the small edge
  // cases, and 20 leaves plenty of entries beyond it.
  for (int32_t count : {0, 1, 7, 8, 9, 20}) {
    AttributeMap m;
    std::map<int32_t, int32_t> ref;
    for (int32_t i = 0; i < count; ++i) {
      // Gives -5, 2, 9, 16, 0 and so on. As 7 and 23 share no factor, the keys don't repeat within
      // 20 steps and stay between -5 and 17, which leaves 99 and 100 free as keys that are never
      // present.
      const int32_t k = (i * 7) % 23 - 5;  // out of order, negative keys too
      // Adding to a key that isn't there yet relies on new entries starting at zero, as they do in
      // the std::map used for comparison.
      m[key(k)] += i + 1;
      ref[k] += i + 1;
      m[key(k)] += 0;  // a repeat adds no entry
    }
    const std::vector<std::pair<int32_t, int32_t>> want(ref.begin(), ref.end());
    ASSERT_EQ(listOf(m), want) << count << " entries";
    EXPECT_EQ(m.size(), want.size());
    EXPECT_EQ(m.empty(), want.empty());
    for (const auto& [k, v] : want) {
      ASSERT_NE(m.find(key(k)), nullptr);
      EXPECT_EQ(*m.find(key(k)), v);
    }
    EXPECT_EQ(m.find(key(99)), nullptr);

    AttributeMap copy = m;
    EXPECT_EQ(copy, m);
    copy[key(100)] = 1;  // the copy changes alone
    EXPECT_EQ(listOf(m), want);
    EXPECT_FALSE(copy == m);
    AttributeMap assigned;
    // Assignment must replace old contents, not merge them: this 5 has to go. With 20 entries key
    // 1 exists in the source too and must then hold 15.
    assigned[key(1)] = 5;
    assigned = m;
    EXPECT_EQ(listOf(assigned), want);
    AttributeMap moved = std::move(copy);
    // One more than the original, because key 100 was added to the copy before the move.
    EXPECT_EQ(moved.size(), want.size() + 1);
    copy = std::move(moved);
    EXPECT_EQ(*copy.find(key(100)), 1);
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move): a moved-from map is empty
    moved[key(3)] = 3;  // and usable
    EXPECT_EQ(listOf(moved), (std::vector<std::pair<int32_t, int32_t>>{{3, 3}}));
    AttributeMap reserved;
    reserved.reserve(static_cast<size_t>(count));
    for (const auto& [k, v] : want) reserved[key(k)] = v;
    // Equality depends on the entries alone, so a map that reserved its room in advance equals one
    // that grew step by step.
    EXPECT_EQ(reserved, m);
  }
}

}  // namespace
}  // namespace yarv

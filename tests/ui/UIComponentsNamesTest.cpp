// Names, quality tags, colours and paths of item, hero and currency ids.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/UIVertex.h"
#include "engine/Widgets.h"
#include "heroes/Item.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/framework/UIHelper.h"

namespace yarv::testing {
namespace {

class UIComponentsNamesTest : public SpritesTest {
 protected:
  // The rows cover both valid ids and edge cases. Quality 17 and qualifications 9 lie outside the
  // lookup tables, and qualifications 0 is the lowest card case. Colour rows exist for item
  // qualities 7 and 15 but for no card, which is what sends the card hex lookup to its logged
  // fallback.
  void SetUp() override {
    SpritesTest::SetUp();
    ItemRow(10000001, "Torch", 7, "ui/Common/torch");
    ItemRow(10000002, "Odd", 17);  // a quality outside the tables
    ItemRow(10000003, "Shard", 6, "", 700);
    ItemRow(10000004, "Dull Shard", 3, "", 701);
    CardRow(1000001, "Red-Blaze", 3, "ui/Card/red");
    CardRow(2000001, "Sky-Lance", 4);
    CardRow(1000002, "Pale", 0);
    CardRow(1000003, "Ghost", 9);  // qualifications outside the tables
    QualityColor("item", 7, "C236E0FF");
    QualityColor("item", 15, "EC6F00FF");
  }
  // The node gets nothing but a Text here, so a Gradient or Outline found on it later was added by
  // the call under test.
  engine::Transform* TextNode(const std::string& name) {
    engine::Transform* t = Node(name);
    t->Object()->AddComponent<engine::Text>();
    return t;
  }
  // The node must carry a Text, as one made by TextNode does; the pointer is used without a check.
  static std::string TextOf(engine::Transform* t) { return t->Object()->GetComponent<engine::Text>()->text; }
};

// The ids fall into three kinds: small numbers are currencies, seven-digit ids are cards and
// eight-digit ids are items. Most lookups outside their tables log and still return a usable
// fallback, but a few stay quiet: a missing item's icon is null without a log line, although its
// missing name is logged.
TEST_F(UIComponentsNamesTest, NamesTagsColoursAndPathsByIdKind) {
  struct Case {
    const char* what;
    // A function is stored, not its result, so that the lookup runs inside the loop after the log
    // is cleared. Calling it while the table is built would lose track of which case logged.
    std::function<std::string()> got;
    std::string expected;
    bool logsError = false;
  };
  using U = UIComponents;
  // Number results are turned into text so that every case fits the same string comparison.
  auto n = [](int32_t v) { return std::to_string(v); };
  // Near twins in the table differ on purpose. At level 0 one card function writes +0 and the
  // other leaves the suffix out. Names by quality carry eight hex digits in the colour tag, while
  // names by upgrade level carry six, without alpha. Quality 4 has no matching qualifications and
  // gives -1, whereas qualifications 3 survive the trip to a quality and back.
  const std::vector<Case> cases = {
      {"name 5", [] { return U::GetItemNameByType(5); }, "Exp"},
      {"name 11", [] { return U::GetItemNameByType(11); }, ""},
      {"name item", [] { return U::GetItemNameByType(10000001); }, "Torch"},
      {"name card", [] { return U::GetItemNameByType(1000001); }, "Red-Blaze"},
      {"name missing item", [] { return U::GetItemNameByType(10000099); }, "", true},
      {"quality name 11", [] { return U::GetItemNameWithQuality(11); }, "<color=#ec6f00ff>ArenaScore</color>"},
      {"quality name item", [] { return U::GetItemNameWithQuality(10000001); }, "<color=#c236e0ff>Torch</color>"},
      {"quality name card", [] { return U::GetItemNameWithQuality(2000001); }, "<color=#ec6f00ff>Sky-Lance</color>"},
      {"quality name white", [] { return U::GetItemNameWithQuality(1000002); }, "<color=withe>Pale</color>"},
      {"quality name out of range", [] { return U::GetItemNameWithQuality(10000002); }, "<color=withe>Odd</color>",
       true},
      {"quality name bad qualifications", [] { return U::GetItemNameWithQuality(1000003); },
       "<color=withe>Ghost</color>", true},
      {"quality 22", [n] { return n(U::GetItemQuality(22)); }, "16"},
      {"quality 2", [n] { return n(U::GetItemQuality(2)); }, "-1"},
      {"quality card", [n] { return n(U::GetItemQuality(2000001)); }, "4"},
      {"card +0", [] { return U::GetCardNameWithUpgradeLevel(1000001, 0); }, "<color=withe>Red-Blaze+0</color>"},
      {"card bare 0", [] { return U::GetCardNameByUpGradeLevel(1000001, 0); }, "<color=withe>Red-Blaze</color>"},
      {"card 7 no alpha", [] { return U::GetCardNameByUpGradeLevel(1000001, 7); }, "<color=#c236e0>Red-Blaze+7</color>"},
      {"card level out of range", [] { return U::GetCardNameByUpGradeLevel(1000001, 40); },
       "<color=withe>Red-Blaze+40</color>", true},
      {"item 2 no alpha", [] { return U::GetItemNameWithUpgradeLevel(10000001, 2); }, "<color=#00a2ff>Torch+2</color>"},
      {"path 11", [] { return U::GetItemQualityPath(11); }, "baise"},
      {"path 12", [] { return U::GetItemQualityPath(12); }, "chengse"},
      {"path item", [] { return U::GetItemQualityPath(10000001); }, "zise"},
      {"path hero 0", [] { return U::GetItemQualityPath(1000002); }, "baise"},
      {"path out of range", [] { return U::GetItemQualityPath(10000002); }, "baise", true},
      {"path level 16", [] { return U::GetQualityPathByUpgradeLevel(16); }, "chengse"},
      {"path level 17", [] { return U::GetQualityPathByUpgradeLevel(17); }, "baise"},
      {"quality 4 to qualifications", [n] { return n(U::ConvertQualityToQualifications(4)); }, "-1"},
      {"qualifications 3 round trip",
       [n] { return n(U::ConvertQualityToQualifications(U::ConvertQualificationsToQuality(3))); }, "3"},
      {"tips 3", [] { return U::GetTipsColor(3); }, ""},
      {"tips 0", [] { return U::GetTipsColor(0); }, "000000ff"},
      {"tips line 6", [] { return U::GetTipsColorLine(6); }, "ui/Common/zitiao"},
      {"hex 2", [] { return U::GetItemHexColor(2); }, "FFFFFFFF"},
      {"hex 1", [] { return U::GetItemHexColor(1); }, "EC6F00FF"},
      {"hex item", [] { return U::GetItemHexColor(10000001); }, "C236E0FF"},
      {"hex card without row", [] { return U::GetItemHexColor(1000002); }, "FFFFFFFF", true},
      {"icon 2", [] { return U::GetImagePathByID(2).value_or("null"); }, "null"},
      {"icon 6", [] { return U::GetImagePathByID(6).value_or("null"); }, "ui/currency/vipexp"},
      {"icon 13", [] { return U::GetImagePathByID(13).value_or("null"); }, "ui/currency/meilizhi"},
      {"icon 22", [] { return U::GetImagePathByID(22).value_or("null"); }, "ui/Currency/wujingzhitahuobi"},
      {"icon item", [] { return U::GetImagePathByID(10000001).value_or("null"); }, "ui/Common/torch"},
      {"icon card", [] { return U::GetImagePathByID(1000001).value_or("null"); }, "ui/Card/red"},
      {"icon missing item", [] { return U::GetImagePathByID(10000099).value_or("null"); }, "null"},
      {"role 2", [] { return U::GetCardTypeImageName(2); }, "ui/NewCard/SUP"},
      {"role 10", [] { return U::GetCardTypeImageName(10); }, ""},
  };
  // A case passes when both its text and its logging match, so a fallback that became silent, or a
  // quiet path that began to log, fails too.
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_EQ(c.got(), c.expected) << c.what;
    EXPECT_EQ(!Errors().empty(), c.logsError) << c.what;
  }
}

// The same stored 1550 is shown in two ways: key 22 divides by 100 and drops the rest, giving 15%,
// while key 4 prints the plain number. What decides is the key, not the size of the value.
TEST_F(UIComponentsNamesTest, AttributeTextsShowPercentKeysInHundredths) {
  Item item;
  item.Attributes[static_cast<MagicAttribute>(1)] = 9;      // below 3: skipped
  item.Attributes[static_cast<MagicAttribute>(4)] = 1550;   // MA_Life_P
  item.Attributes[static_cast<MagicAttribute>(22)] = 1550;  // MA_Attack_P
  const auto rows = UIComponents::GetAttrTypeAndValue(item);
  // Three attributes go in and two rows come out, because the key below 3 is skipped. Column 1 of
  // a row holds the value text.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "1550");
  EXPECT_EQ(rows[1][1], "15%");
}

// For an id starting with 1, the name is cut at the hyphen: Red-Blaze puts Red in the sub label
// and Blaze in the main one. An id starting with 2 keeps Sky-Lance whole and hides the sub label.
TEST_F(UIComponentsNamesTest, HeroNamesSplitOnlyForIdsStartingWithOne) {
  engine::Transform* name = TextNode("Name");
  engine::Transform* sub = TextNode("Sub");
  UIComponents::SetHeroNameWithQuality(name, sub, 1000001);
  EXPECT_EQ(TextOf(name), "Blaze");
  EXPECT_EQ(TextOf(sub), "Red");
  // The node began with a Text alone, so this component proves that the call adds the gradient
  // itself.
  auto* g = name->Object()->GetComponent<Gradient>();
  ASSERT_TRUE(g);
  // These two colours belong to qualifications 3, the value in card 1000001's row, so they change
  // if that row does.
  EXPECT_EQ(g->topColor, engine::Color32::From({0.926f, 0.637f, 1, 1}));
  EXPECT_EQ(g->bottomColor, engine::Color32::From({0.617f, 0.184f, 0.998f, 1}));
  EXPECT_FALSE(g->bmiiddle);
  EXPECT_TRUE(name->Object()->GetComponent<engine::Outline>());
  EXPECT_TRUE(sub->Object()->GetComponent<Gradient>());

  engine::Transform* name2 = TextNode("Name2");
  engine::Transform* sub2 = TextNode("Sub2");
  UIComponents::SetHeroNameWithQuality(name2, sub2, 2000001);
  EXPECT_EQ(TextOf(name2), "Sky-Lance");
  EXPECT_FALSE(sub2->Object()->ActiveSelf());

  // Qualifications outside the gradient table: the name without a gradient, logged.
  engine::Transform* ghost = TextNode("Ghost");
  // This form takes no sub label. Qualifications 9 have no gradient entry, yet the name must still
  // be written; losing the colour may not lose the text.
  UIComponents::SetHeroNameWithQuality(ghost, 1000003);
  EXPECT_EQ(TextOf(ghost), "Ghost");
  EXPECT_FALSE(ghost->Object()->GetComponent<Gradient>());
  EXPECT_FALSE(Errors().empty());

  // The same node is used for both grades. Grade 6 must leave it without a gradient, so the one
  // found after grade 1 comes from the second call.
  engine::Transform* equip = TextNode("Equip");
  UIComponents::SetSpecialEquipQuality(equip, 6);
  EXPECT_FALSE(equip->Object()->GetComponent<Gradient>()) << "grade outside 1 to 5";
  UIComponents::SetSpecialEquipQuality(equip, 1);
  ASSERT_TRUE(equip->Object()->GetComponent<Gradient>());
  EXPECT_EQ(equip->Object()->GetComponent<Gradient>()->topColor, engine::Color32::From({0.541f, 0.541f, 0.541f, 1}));
}

TEST_F(UIComponentsNamesTest, ItemImagesAndShardBadges) {
  // The sprites are packed before use, under the paths that the rows and the helpers ask for.
  // Shown then reports the last part of the path with _sprite added, so ui/Common/torch reads
  // torch_sprite.
  PackSprites({"ui/Common/+", "ui/Common/torch", "ui/NewCard/SR"});
  UIHelper helper;
  UIComponents components;
  engine::Transform* icon = Node("Icon");
  // Id -1 puts up the plus image. It also serves as the known starting picture for the next two
  // calls, which must leave it alone.
  components.SetItemImage(icon, -1, 0, &helper);
  EXPECT_EQ(Shown(icon), "+_sprite");
  components.SetItemImage(icon, 5, 0, &helper);
  EXPECT_EQ(Shown(icon), "+_sprite") << "currency 5 leaves the image";
  components.SetItemImage(icon, 10000099, 0, &helper);
  EXPECT_EQ(Shown(icon), "+_sprite") << "a missing template leaves the image";
  // Only now does the image change, to the icon path in the item's row, which shows that the
  // earlier calls had not blocked the node.
  components.SetItemImage(icon, 10000001, 0, &helper);
  EXPECT_EQ(Shown(icon), "torch_sprite");

  engine::Transform* badge = Node("Badge");
  // Quality 6 on a shard maps to the SR badge, and quality 3 has no badge, so the node is hidden.
  // The two shards differ from the torch by the last ItemRow argument, 700 and 701, which the
  // torch row leaves out.
  UIComponents::SetItemFragmentSSR(badge, 10000003, &helper);
  EXPECT_TRUE(badge->Object()->ActiveSelf());
  EXPECT_EQ(Shown(badge), "SR_sprite");
  UIComponents::SetItemFragmentSSR(badge, 10000004, &helper);
  EXPECT_FALSE(badge->Object()->ActiveSelf()) << "a shard quality without a rarity word";
  // The previous call hid the badge. It is shown again so that the last check proves the torch
  // call hides it, and does not pass on the old state.
  badge->Object()->SetActive(true);
  UIComponents::SetItemFragmentSSR(badge, 10000001, &helper);
  EXPECT_FALSE(badge->Object()->ActiveSelf()) << "not a shard";
}

}  // namespace
}  // namespace yarv::testing

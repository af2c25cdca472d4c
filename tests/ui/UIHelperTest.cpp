// Sprites by path through the sprite manager, and the image helper's records and digit rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "tables/ItemTables.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/SpriteManager.h"
#include "ui/framework/UIHelper.h"

namespace yarv::testing {
namespace {

using Strings = std::vector<std::string>;

// The member `helper` lives as long as the test, so a pending load normally finds it alive when it
// completes. Tests compare sprite names read back from the images, not the calls made.
class UIHelperTest : public SpritesTest {
 protected:
  // The sprites shown by the active children of `parent`, in sibling order.
  static Strings Digits(engine::Transform* parent) {
    Strings out;
    // Inactive children, such as the hidden template, are skipped, so the result reads as the
    // visible row.
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i)->Object()->ActiveSelf()) out.push_back(Shown(parent->Child(i)));
    return out;
  }
  UIHelper helper;
};

TEST_F(UIHelperTest, SpriteManagerHandsOutTheRenderersSpriteAndLogsTemplatesThatDoNotLoad) {
  // The second bundle is packed with false, which leaves its template without a sprite.
  Pack({SpriteBundle("ui/Common/star"), SpriteBundle("ui/Common/bare", false)});
  ASSERT_TRUE(StartManager()->IsInitialized());
  SpriteManager* sprites = SpriteManager::Instance();
  auto star = sprites->LoadResourceSync("ui/Common/star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->Name(), "star_sprite");
  // The path differs in case and the sprite is named outright, yet the pointer is the same: case
  // is ignored and the name defaults to the last path part. Each successful load counts, hence two
  // references.
  EXPECT_EQ(star, sprites->LoadResourceSync("ui/common/star", "star")) << "one shared sprite";
  EXPECT_EQ(Refs("ui/Common/star"), 2);
  EXPECT_FALSE(sprites->LoadResourceSync("ui/Common/bare"));
  EXPECT_TRUE(Errors().empty()) << "a template without a sprite is not an error";
  EXPECT_FALSE(sprites->LoadResourceSync("ui/Common/missing"));
  EXPECT_TRUE(ErrorContains("Failed to load sprite ui/common/missing:missing"));

  // One unload gives back one reference, so a caller has to unload as often as it loaded.
  sprites->UnloadResource("ui/Common/star");
  EXPECT_EQ(Refs("ui/Common/star"), 1);
}

TEST_F(UIHelperTest, AsyncLoadsAnswerWithTheSpriteAndNeverForWhatDoesNotLoad) {
  PackSprites({"ui/Common/star"});
  std::vector<bool> answers;
  engine::Transform* icon = Node("Icon");
  // Three requests go to one image. The empty path answers false before the star has loaded, the
  // star then answers true, and the missing path never answers, so two answers arrive for three
  // calls. The star's late arrival sets the sprite but does not show the hidden object again.
  helper.SetImageByNameASync(icon, "ui/Common/star", [&](bool ok) { answers.push_back(ok); });
  helper.SetImageByNameASync(icon, "ui/Common/missing", [&](bool ok) { answers.push_back(ok); });
  helper.SetImageByNameASync(icon, "", [&](bool ok) { answers.push_back(ok); });  // hides, answers false
  Step(5);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(helper.m_loadedImage, Strings{"ui/Common/star"});
  EXPECT_FALSE(icon->Object()->ActiveSelf());
  EXPECT_EQ(Shown(icon), "star_sprite");
}

TEST_F(UIHelperTest, AsyncSetOnAnObjectDestroyedMeanwhileGivesTheBundleBack) {
  PackSprites({"ui/Common/star", "ui/Common/moon"});
  std::vector<bool> answers;
  engine::Transform* icon = Node("Icon");
  helper.SetImageByNameASync(icon, "ui/Common/star", [&](bool ok) { answers.push_back(ok); });
  // The object goes before any frame has run, so the load completes without a target. The callback
  // still gets false, and the path must not be recorded, because its reference is already given
  // back.
  E().DestroyImmediate(icon->Object());
  Step(5);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(helper.m_loadedImage.empty());
  EXPECT_EQ(Refs("ui/Common/star"), 0);

  // The same when the helper itself is gone.
  engine::Transform* other = Node("Other");
  {
    // The inner scope ends the helper while its load is pending. The callback refers to `answers`,
    // which outlives that scope, and the living target must stay without a sprite.
    UIHelper shortLived;
    shortLived.SetImageByNameASync(other, "ui/Common/moon", [&](bool ok) { answers.push_back(ok); });
  }
  Step(5);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(Refs("ui/Common/moon"), 0);
  EXPECT_EQ(Shown(other), "");
}

TEST_F(UIHelperTest, SetImageByNameRecordsEachSetAndUnloadImagesReleasesEachOnce) {
  PackSprites({"ui/Common/star"});
  engine::Transform* icon = Node("Icon");
  // The object starts hidden so that the check below proves a successful set shows it.
  icon->Object()->SetActive(false);
  EXPECT_TRUE(helper.SetImageByName(icon, "ui/Common/star"));
  EXPECT_TRUE(icon->Object()->ActiveSelf());
  EXPECT_TRUE(helper.SetImageByName(icon, "ui/Common/star"));
  // Setting the same path twice takes two references and leaves two records. UnloadImages releases
  // once per record, which is what brings the count from 2 to 0.
  EXPECT_EQ(Refs("ui/Common/star"), 2);

  EXPECT_FALSE(helper.SetImageByName(icon, "ui/Common/missing"));
  EXPECT_EQ(Shown(icon), "star_sprite") << "a path without a sprite leaves the image";
  EXPECT_FALSE(helper.SetImageByName(icon, ""));
  EXPECT_FALSE(icon->Object()->ActiveSelf()) << "an empty path hides the object";
  ClearLog();
  EXPECT_FALSE(helper.SetImageByName(nullptr, "ui/Common/star"));
  EXPECT_TRUE(ErrorContains("image obj is null"));
  EXPECT_EQ(helper.m_loadedImage, (Strings{"ui/Common/star", "ui/Common/star"}));

  helper.UnloadImages();
  EXPECT_EQ(Refs("ui/Common/star"), 0) << "released twice";
  EXPECT_TRUE(helper.m_loadedImage.empty());
  EXPECT_EQ(Shown(icon), "star_sprite") << "the image keeps its sprite";

  // The empty path above left the object hidden, so this also proves that clearing the sprite
  // shows it again.
  EXPECT_TRUE(helper.SetImageOverrideSpriteNull(icon));
  EXPECT_TRUE(icon->Object()->ActiveSelf());
  EXPECT_EQ(Shown(icon), "");
}

TEST_F(UIHelperTest, SetImageByIdUsesTheIconOfTheId) {
  PackSprites({"ui/Currency/gold", "ui/Common/item_1"});
  ItemRow(10000001, "Torch", 1, "ui/Common/item_1");
  engine::Transform* icon = Node("Icon");
  auto* rect = icon->Object()->AddComponent<engine::RectTransform>();
  // Id 0 needs no item row here. The flag true also resizes the rect, to 20 by 30.
  helper.SetImageByID(icon, 0, true);
  EXPECT_EQ(Shown(icon), "gold_sprite");
  EXPECT_EQ(rect->sizeDelta, (engine::Vec2{20, 30}));
  helper.SetImageByID(icon, 10000001, false);
  EXPECT_EQ(Shown(icon), "item_1_sprite");
  helper.SetImageByID(icon, 2, false);  // no icon: an empty path
  EXPECT_FALSE(icon->Object()->ActiveSelf());
}

TEST_F(UIHelperTest, AvatarIdsBelowOneShowAvatarOne) {
  PackSprites({"ui/Head/a1", "ui/Head/a2"});
  for (auto [index, path] : {std::pair{1, "ui/Head/a1"}, std::pair{2, "ui/Head/a2"}}) {
    auto row = std::make_shared<DataBase::avatar_LocalDataTable>();
    row->Index = index;
    row->Resource = path;
    (*DataBase::avatar::Instance()->m_cachedDataTable)[index] = row;
  }
  engine::Transform* head = Node("Head");
  // Ids 0 and -5 both fall back to avatar 1. Id 2 comes before 1 so that the last call really has
  // to change the image, and the failing id 3 then leaves a1 in place.
  for (int32_t id : {0, -5, 2, 1}) {
    EXPECT_TRUE(helper.SetPlayerAvatar(head, id)) << id;
    EXPECT_EQ(Shown(head), id == 2 ? "a2_sprite" : "a1_sprite") << id;
  }
  EXPECT_FALSE(helper.SetPlayerAvatar(head, 3)) << "no row";
  EXPECT_EQ(Shown(head), "a1_sprite");
}

TEST_F(UIHelperTest, DigitRowsReuseChildrenFromTheLastDigitAndCloneTheRest) {
  std::vector<std::string> paths;
  for (int d = 0; d <= 9; ++d) paths.push_back("ui/Num/n" + std::to_string(d));
  // These two sprites stand for whole numbers, not single digits, and serve the calls at the end
  // of the test.
  paths.push_back("ui/Num/n7_big");
  paths.push_back("ui/Num/n12");
  PackSprites(paths);
  struct Case {
    int32_t num;
    Strings digits;
    size_t children;  // under the parent, template included
  };
  // Each row starts with four children: template, A, B and Label. For 305, A takes 5, B takes 0
  // and a clone is made for 3, giving five children whose sibling order still reads 3, 0, 5. For
  // 0, one child is enough, and -1 shows no digit at all.
  for (const Case& c : {Case{305, {"n3_sprite", "n0_sprite", "n5_sprite"}, 5}, Case{0, {"n0_sprite"}, 4},
                        Case{-1, {}, 4}}) {
    engine::Transform* parent = Node("Row");
    engine::Transform* tpl = Node("Digit", parent);
    Node("A", parent);
    Node("B", parent);
    Node("Label", parent);  // excepted by name
    helper.SetCustomFont(c.num, tpl, parent, "ui/Num/n", "Label");
    EXPECT_FALSE(tpl->Object()->ActiveSelf()) << c.num;
    Strings shown;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      engine::Transform* child = parent->Child(i);
      if (child->Object()->Name() != "Label" && child->Object()->ActiveSelf()) shown.push_back(Shown(child));
    }
    EXPECT_EQ(shown, c.digits) << c.num;
    EXPECT_EQ(parent->ChildCount(), c.children) << c.num;
    if (c.num == 305) {
      EXPECT_EQ(Shown(parent->Find("A")), "n5_sprite") << "the first reusable child takes the last digit";
      EXPECT_EQ(Shown(parent->Find("B")), "n0_sprite");
    }
  }

  engine::Transform* parent = Node("Row");
  engine::Transform* tpl = Node("Digit", parent);
  helper.m_loadedImage.clear();
  // The flag true adds "_big" to the path, so 7 loads n7_big. The stage call below uses 12 as one
  // sprite name instead of splitting it into 1 and 2.
  helper.SetCustomFontForBig(7, tpl, parent, "ui/Num/n", true, "");
  helper.SetStageCustomFont(12, tpl, parent, "ui/Num/n");
  EXPECT_EQ(helper.m_loadedImage, (Strings{"ui/Num/n7_big", "ui/Num/n12"}));
  EXPECT_EQ(Digits(parent), Strings{"n12_sprite"}) << "the stage number reuses the one digit object";
}

}  // namespace
}  // namespace yarv::testing

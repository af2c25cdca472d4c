// The hero cell filled from a card row, and the story chapter strip: its cells' content, their
// place, size and turn across the window, and the chapter panel's start controls hidden while
// the strip moves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/PositionedScroll.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/ScreenAdapter.h"
#include "frame/XLuaGenConfig.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "panels/modes/StoryChapterUI.h"
#include "ui/widgets/lists/CommonHeroGrid.h"
#include "ui/widgets/lists/UIStoryChapter.h"

namespace yarv::testing {
namespace {

using engine::PackedAsset;
using YarvGame::UI::StoryChapterUI;

// Checks two kinds of list cell against packed sprites: a hero cell filled from a card row, and a
// chapter strip whose cells are placed by a scroll controller. Both fixtures pack their assets
// first and then build the objects by hand, and the tests compare the sprite an image shows with
// the asset name that the bundle manager gives for its path. In the strip, data goes in through
// UpdateData, the controller's position decides which cells are visible and where they stand, and
// a cell that moves hides the open chapter panel's controls.
std::string AssetOf(const std::string& path) {
  std::string bundle, asset;
  EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
  return asset + "_sprite";
}

class FeatureCellsTest : public SpritesTest {
 protected:
  // Makes a child node and returns its image, so that a fixture can wire it into a field in one
  // step.
  engine::Image* ImageOn(engine::Transform* parent, const std::string& name) {
    return Node(name, parent)->Object()->AddComponent<engine::Image>();
  }
};

// --- the hero cell ---

class CommonHeroGridTest : public FeatureCellsTest {
 protected:
  void SetUp() override {
    FeatureCellsTest::SetUp();
    // Only these sprites exist in the tests on this fixture; any other path, such as a quality
    // background, counts as missing.
    PackSprites({"ui/NewCard/N", "ui/NewCard/SSR", "ui/NewCard/baiseqizhi",
                 "ui/NewCard/chengseqizhi", "ui/NewCard/DPS", "icons/hero7"});
    engine::Transform* cell = Node("HeroCell");
    grid = cell->Object()->AddComponent<CommonHeroGrid>();
    // The images are wired by hand, as no template fills the cell's fields here.
    grid->mHeroIcon = engine::Ref<engine::Image>(ImageOn(cell, "icon"));
    grid->mSsrImage = engine::Ref<engine::Image>(ImageOn(cell, "ssr"));
    grid->mQuality = engine::Ref<engine::Image>(ImageOn(cell, "quality"));
    grid->mQualityBanner = engine::Ref<engine::Image>(ImageOn(cell, "banner"));
    grid->mSubType = engine::Ref<engine::Image>(ImageOn(cell, "type"));
  }
  std::string ShownOn(const engine::Ref<engine::Image>& image) { return Shown(image->GetTransform()); }
  CommonHeroGrid* grid = nullptr;
};

// Grades 1 to 4 are the valid range: 4 and 1 stand for its two ends, 0 and 5 for the first values
// outside it.
TEST_F(CommonHeroGridTest, GradesPickTheBadgeAndBannerAndOtherGradesLeaveThem) {
  struct Case {
    int32_t grade;
    std::string badge, banner;  // "" : left as it was
  } cases[] = {{4, "ui/NewCard/SSR", "ui/NewCard/chengseqizhi"},
               {1, "ui/NewCard/N", "ui/NewCard/baiseqizhi"},
               {0, "", ""},
               {5, "", ""}};
  QualityColor("card", 4, "FF000080");
  for (const auto& c : cases) {
    CardRow(100007, "Hero", c.grade, "icons/hero7");
    // Type 1 selects the DPS sprite, which must appear whatever the grade.
    DataBase::cards::Instance()->GetData(100007)->Type = 1;
    // Cleared each round, so an empty name afterwards means that Attach set nothing; otherwise the
    // sprite of the previous grade would still show.
    grid->mSsrImage->overrideSprite = nullptr;
    grid->mQualityBanner->overrideSprite = nullptr;
    ClearLog();
    grid->Attach(100007, 30);
    EXPECT_EQ(ShownOn(grid->mHeroIcon), AssetOf("icons/hero7")) << c.grade;
    EXPECT_EQ(ShownOn(grid->mSubType), AssetOf("ui/NewCard/DPS")) << c.grade;
    EXPECT_EQ(ShownOn(grid->mSsrImage), c.badge.empty() ? "" : AssetOf(c.badge)) << c.grade;
    EXPECT_EQ(ShownOn(grid->mQualityBanner), c.banner.empty() ? "" : AssetOf(c.banner)) << c.grade;
    // Counts only the grade message, since Attach may log other errors, such as the missing
    // background. A bad grade must log it once, not once for the badge and again for the banner.
    size_t graded = 0;
    for (const auto& e : Errors()) graded += e.find("outside 1 to 4") != std::string::npos;
    EXPECT_EQ(graded, c.badge.empty() ? 1u : 0u) << c.grade;
  }
  // The quality colour of grade 4 ("FF000080"); the missing quality background is skipped.
  CardRow(100007, "Hero", 4, "icons/hero7");
  grid->Attach(100007, 1);
  // The hex text reads red, green, blue, alpha: FF gives 1, 00 gives 0, and 80 is 128, so alpha is
  // 128 / 255, about 0.502.
  const engine::Color q = grid->mQuality->color;
  EXPECT_FLOAT_EQ(q.r, 1);
  EXPECT_FLOAT_EQ(q.g, 0);
  EXPECT_FLOAT_EQ(q.a, 128.0f / 255.0f);
}

TEST_F(CommonHeroGridTest, AMissingRowLeavesTheCellAndAMissingSpriteIsLogged) {
  grid->mHeroIcon->color = {0.5f, 0.5f, 0.5f, 1};
  // No card has this id, so Attach must leave without touching the cell; the grey set above would
  // show a reset colour.
  grid->Attach(424242, 1);
  EXPECT_EQ(ShownOn(grid->mHeroIcon), "");
  EXPECT_EQ(grid->mHeroIcon->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // Gives the image a good sprite first, so the failed load that follows has something it could
  // wrongly wipe.
  grid->LoadImage(grid->mHeroIcon.get(), "icons/hero7");
  ClearLog();
  grid->LoadImage(grid->mHeroIcon.get(), "icons/nothing");
  EXPECT_EQ(ShownOn(grid->mHeroIcon), AssetOf("icons/hero7")) << "the image keeps its sprite";
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("img load faild , loadPath=icons/nothing") != std::string::npos;
  EXPECT_TRUE(logged);
  // A null image must be accepted by both calls; getting past them is the whole check.
  grid->LoadImage(nullptr, "icons/hero7");
  grid->SetImageHexColor(nullptr, 100007);
}

// --- the story chapter strip ---

class StoryChapterTest : public FeatureCellsTest {
 protected:
  // The bundles must be packed before the manager starts, and the strip is built only once it is
  // up. The display size is fixed, since the cells' scale depends on the screen rates.
  void SetUp() override {
    FeatureCellsTest::SetUp();
    E().Dev().display.SetNative(1500, 750);
    ScreenAdapter::Reset();
    // The second bundle holds the grey materials, needed by the cells of stages that cannot be
    // played yet.
    std::vector<engine::PackedBundle> bundles{
        SpriteBundle("icons/stage1"),
        Bundle("base", {}, {PackedAsset::MaterialOf("UIGray", "UI/Gray"), PackedAsset::MaterialOf("UIGrayEtc", "UI/GrayEtc")})};
    Pack(bundles);
    ASSERT_TRUE(StartManager()->IsInitialized());

    engine::Transform* strip = Node("Strip");
    // The width of 800 is what the place test's x values come from: a cell at window position p
    // stands at 800 x p.
    strip->Object()->AddComponent<engine::RectTransform>()->sizeDelta = {800, 300};
    controller = strip->Object()->AddComponent<engine::ScrollPositionController>();
    // The child names matter: the tests find the picture, title and marks by these paths.
    engine::Transform* cell = Node("Cell", strip);
    cell->Object()->AddComponent<engine::RectTransform>();
    ImageOn(cell, "stageimage");
    Node("text", Node("stagename", cell))->Object()->AddComponent<engine::Text>();
    Node("done", cell);
    Node("select", cell);
    cell->Object()->AddComponent<UIStoryChapterCell>();
    cell->Object()->SetActive(false);
    view = strip->Object()->AddComponent<UIStoryChapterScrollView>();
    view->cellTemplate = engine::Ref<engine::SceneObject>(cell->Object());
    // Neighbouring cells stand half a window apart, with the current one in the middle. At
    // position 1 cells 0, 1 and 2 stand at 0, 0.5 and 1, so at most three are visible.
    view->cellInterval = 0.5f;

    engine::Transform* panel = Node("StoryChapterUI");
    openvalue = Node("openvalue", panel);
    startBut = Node("mStartBut", panel);
    auto* ui = panel->Object()->AddComponent<StoryChapterUI>();
    // The panel hides its controls through these two references, and the tests watch the same
    // objects.
    ui->openvalue = engine::Ref<engine::SceneObject>(openvalue->Object());
    ui->mStartBut = engine::Ref<engine::SceneObject>(startBut->Object());
    // The panel on a bare object (no window manager, raycaster or sound table) logs its set-up.
    ClearLog();
  }
  // Each call makes its own row, and the stages differ only in index and flags. The index counts
  // from 0.
  static UIStoryChapterData Stage(int32_t index, bool canplay, bool done) {
    auto row = std::make_shared<DataBase::dungeons_LocalDataTable>();
    row->DungeonIcon = "icons/stage1";
    return {row, index, canplay, done};
  }
  static engine::Transform* Child(UIStoryChapterCell* cell, const char* path) { return cell->GetTransform()->Find(path); }
  void ShowControls() {
    openvalue->Object()->SetActive(true);
    startBut->Object()->SetActive(true);
  }
  // True only when both controls are on, so a false result says that at least one was hidden. It
  // reads each object's own flag, not its parents'.
  bool ControlsShown() const { return openvalue->Object()->ActiveSelf() && startBut->Object()->ActiveSelf(); }

  engine::ScrollPositionController* controller = nullptr;
  UIStoryChapterScrollView* view = nullptr;
  engine::Transform* openvalue = nullptr;
  engine::Transform* startBut = nullptr;
};

TEST_F(StoryChapterTest, CellsShowTitleIconGreyAndDoneMark) {
  view->UpdateData({Stage(0, false, false), Stage(1, true, false), Stage(2, false, true)});
  // Centres the second stage, which brings all three cells into the window.
  controller->SetPosition(1);
  std::vector<UIStoryChapterCell*> cells = view->VisibleCells();
  ASSERT_EQ(cells.size(), 3u);
  const auto gray = UIComponents::GrayMaterial();
  ASSERT_TRUE(gray);
  struct Want {
    // Titles count from 1, so index 0 reads "Stage - 1". Only the first stage is grey: the third
    // cannot be played either, but it is done.
    const char* title;
    bool grey, done;
  } want[] = {{"Stage - 1", true, false}, {"Stage - 2", false, false}, {"Stage - 3", false, true}};
  for (size_t i = 0; i < 3; ++i) {
    UIStoryChapterCell* c = cells[i];
    EXPECT_EQ(c->mindex, static_cast<int32_t>(i));
    EXPECT_EQ(Child(c, "stagename/text")->Object()->GetComponent<engine::Text>()->text, want[i].title);
    auto* image = Child(c, "stageimage")->Object()->GetComponent<engine::Image>();
    EXPECT_EQ(Shown(Child(c, "stageimage")), AssetOf("icons/stage1"));
    EXPECT_EQ(image->material == gray, want[i].grey) << i;
    EXPECT_EQ(Child(c, "done")->Object()->ActiveSelf(), want[i].done) << i;
    EXPECT_FALSE(Child(c, "select")->Object()->ActiveSelf());
  }
  EXPECT_EQ(Refs("icons/stage1"), 0) << "the temporary image helper gave its loads back";
  // New data for the same cells: the grey look follows the stage.
  view->UpdateData({Stage(0, true, false), Stage(1, true, false), Stage(2, false, true)});
  // The cell already had the grey material, so the refill has to take it off and not merely leave
  // the material alone.
  EXPECT_NE(view->VisibleCells()[0]->GetTransform()->Find("stageimage")->Object()->GetComponent<engine::Image>()->material,
            gray);
}

TEST_F(StoryChapterTest, PlaceSizeAndTurnFollowThePositionInTheWindow) {
  view->UpdateData({Stage(0, true, false)});
  UIStoryChapterCell* cell = view->VisibleCells().at(0);
  // The smaller of the two rates scales both x and y, so a cell keeps its proportions.
  const float k = std::min(ScreenAdapter::CameraRectWidthRate(), ScreenAdapter::CameraRectHeightRate());
  ASSERT_GT(k, 0);
  struct Case {
    float p, x, depth, scale, turn;
  } cases[] = {{0.5f, 400, 0, 1, 0}, {0, 0, 187.5f, 0.75f, -101.25f}, {1, 800, 187.5f, 0.75f, 101.25f}};
  for (const auto& c : cases) {
    cell->UpdatePosition(c.p);
    const engine::Vec3 at = cell->Object()->GetComponent<engine::RectTransform>()->anchoredPosition3D;
    EXPECT_NEAR(at.x, c.x, 1e-3) << c.p;
    EXPECT_NEAR(at.y, 0, 1e-3) << c.p;
    EXPECT_NEAR(at.z, c.depth, 1e-3) << c.p;
    const engine::Vec3 s = cell->GetTransform()->LocalScale();
    EXPECT_NEAR(s.x, k * c.scale, 1e-5) << c.p;
    EXPECT_NEAR(s.y, k * c.scale, 1e-5) << c.p;
    EXPECT_FLOAT_EQ(s.z, 1) << c.p;
    const engine::Quat q = cell->GetTransform()->LocalRotation(), want = engine::Quat::Euler({0, c.turn, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the four parts.
    EXPECT_NEAR(std::fabs(q.x * want.x + q.y * want.y + q.z * want.z + q.w * want.w), 1, 1e-5) << c.p;
    // The cell remembers the place it was last given.
    EXPECT_EQ(cell->tempposition, at);
  }
}

TEST_F(StoryChapterTest, TheStartControlsHideWhileTheStripMoves) {
  ASSERT_EQ(StoryChapterUI::GetInstance(), openvalue->Parent()->Object()->GetComponent<StoryChapterUI>());
  view->UpdateData({Stage(0, true, true), Stage(1, true, false), Stage(2, false, false)});
  EXPECT_FALSE(ControlsShown()) << "the first layout moved the cells";
  ShowControls();
  // Sets the position it already has: the layout runs again, but every cell keeps its place, so
  // the controls must stay.
  controller->SetPosition(controller->Position());
  EXPECT_TRUE(ControlsShown()) << "no cell moved";
  controller->ScrollTo(2, 0.4f);
  // Half of the 0.4 s scroll, so the cells are still on their way; the second step of 0.2 s ends
  // it at 2.
  E().Step(0.2f);
  EXPECT_FALSE(ControlsShown());
  E().Step(0.2f);
  EXPECT_FLOAT_EQ(controller->Position(), 2);
  // Shown again by hand, as the end of a scroll does not bring the controls back. The next step
  // must then leave them on.
  ShowControls();
  E().Step(0.2f);
  EXPECT_TRUE(ControlsShown()) << "the scroll is over";
  // A closed panel is not the open one: nothing to hide.
  openvalue->Parent()->Object()->SetActive(false);
  EXPECT_EQ(StoryChapterUI::GetInstance(), nullptr);
  // Moves the cells from 2 back to 0, which would hide the controls if the panel were open. The
  // check reads the object's own flag, as its parent is now off.
  controller->SetPosition(0);
  EXPECT_TRUE(openvalue->Object()->ActiveSelf());
}

TEST_F(StoryChapterTest, AScriptFillsTheStripAndScrollsToAStage) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("view"), view);
  // A plain Lua table stands in for the table row, with only the icon set. The flags make stages 0
  // and 1 playable and stage 0 done. A duration of 0 puts the strip at 3 at once, so no frame is
  // stepped before the check.
  env.DoString<Value>(R"(
      local stages = {}
      for i = 0, 3 do
        stages[#stages + 1] = yarv.UIStoryChapterData.New({DungeonIcon = "icons/stage1"}, i, i < 2, i < 1)
      end
      view:UpdateData(stages)
      view.scrollPositionController:ScrollTo(3, 0)
  )", "fill");
  EXPECT_FLOAT_EQ(controller->Position(), 3);
  std::vector<int32_t> shown;
  for (UIStoryChapterCell* c : view->VisibleCells()) shown.push_back(c->mindex);
  // Stage 3 is in the middle and stage 2 at the left edge; the place on the right stays empty, as
  // there is no stage 4.
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 3}));
  const auto got = env.DoString<Value>("return view.scrollPositionController.dataCount, view.curGroupID", "read");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 4);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 1);
}

// The strip's template names its cell template, content, spacing, controller and group; a copy
// makes its cells from its own cell template under its own content and follows its own
// controller.
TEST_F(StoryChapterTest, TheTemplateSetsTheStripAndACopyScrollsItsOwnCells) {
  // The references name objects inside the same template, so each made object must resolve them
  // within its own tree. The scrollEase of 0 is read back below as Linear.
  const std::string source = R"({"name": "Chapter", "components": [
      {"type": "engine.RectTransform", "fields": {"sizeDelta": [800, 300]}},
      {"type": "UIStoryChapterScrollView", "fields": {"cellTemplate": {"object": "Cell"}, "content": {"object": "Content"},
        "cellInterval": 0.5, "scrollPositionController": {"object": "Controller"}, "curGroupID": 3}}],
    "children": [
      {"name": "Controller", "components": [{"type": "engine.ScrollPositionController", "fields": {"scrollEase": 0}}]},
      {"name": "Content", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [800, 300]}}]},
      {"name": "Cell", "active": false, "components": [{"type": "engine.RectTransform"}, {"type": "UIStoryChapterCell"}],
       "children": [{"name": "select"}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Chapter", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  EXPECT_TRUE(Errors().empty());
  // Copies the live object, so its references must be moved over to the copy's own children and
  // not go on pointing at the original's.
  engine::SceneObject* copy = E().Instantiate(*made);
  ASSERT_TRUE(copy);
  for (engine::SceneObject* root : {made, copy}) {
    auto* strip = root->GetComponent<UIStoryChapterScrollView>();
    ASSERT_TRUE(strip);
    engine::Transform* content = root->GetTransform()->Find("Content");
    auto* own = root->GetTransform()->Find("Controller")->Object()->GetComponent<engine::ScrollPositionController>();
    EXPECT_EQ(strip->curGroupID, 3);
    EXPECT_FLOAT_EQ(strip->cellInterval, 0.5f);
    EXPECT_EQ(own->scrollEase, engine::Ease::Linear);
    EXPECT_EQ(strip->scrollPositionController.get(), own) << root->Name();
    EXPECT_EQ(strip->cellTemplate.get(), root->GetTransform()->Find("Cell")->Object()) << root->Name();
    EXPECT_EQ(strip->content.get(), content) << root->Name();
  }
  auto* original = made->GetComponent<UIStoryChapterScrollView>();
  auto* copied = copy->GetComponent<UIStoryChapterScrollView>();
  original->UpdateData({Stage(0, true, false), Stage(1, true, false), Stage(2, true, false)});
  copied->UpdateData({Stage(0, true, false), Stage(1, true, false), Stage(2, true, false)});
  // Counted after both strips are filled, so a cell that the copy's scroll puts under the wrong
  // content would raise it.
  const size_t before = made->GetTransform()->Find("Content")->ChildCount();
  copied->scrollPositionController->SetPosition(2);
  EXPECT_FLOAT_EQ(copied->ScrollPosition(), 2) << "the copy follows its own controller";
  EXPECT_FLOAT_EQ(original->ScrollPosition(), 0);
  EXPECT_EQ(made->GetTransform()->Find("Content")->ChildCount(), before) << "no copy cell under the original";
  for (UIStoryChapterCell* c : copied->VisibleCells())
    EXPECT_EQ(c->GetTransform()->Parent(), copy->GetTransform()->Find("Content"));
  // Position 2 is the last of three stages: it stands in the middle with stage 1 at the left edge,
  // and nothing follows it.
  EXPECT_EQ(copied->VisibleCells().size(), 2u);
}

}  // namespace
}  // namespace yarv::testing

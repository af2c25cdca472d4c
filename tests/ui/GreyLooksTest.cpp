/*
 * Exercises the static UI helpers that grey out widgets, parse colours, set canvas groups and run
 * tweens, shakes and Bezier flights. The grey tests first pack a small "base" bundle and start the
 * resource manager, because the helpers load their materials from it and keep clones. They then
 * build a small object tree, grey it, and check materials, text colours and listeners before and
 * after restoring. The animation tests need no bundle: they start a helper and step frames of
 * fixed length, so expected positions follow from the frame count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/Controls.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/animation/BezierLine.h"
#include "ui/widgets/visuals/TextColorToGray.h"

namespace yarv::testing {
namespace {

using engine::PackedAsset;

class GreyLooksTest : public AssetsTest {
 protected:
  // Has to run before the first grey helper in a test. Passing false leaves UIGrayEtc out of the
  // bundle, which is how the missing-material case is produced.
  void PackGray(bool withEtc = true) {
    std::vector<PackedAsset> assets{PackedAsset::MaterialOf("UIGray", "UI/Gray")};
    if (withEtc) assets.push_back(PackedAsset::MaterialOf("UIGrayEtc", "UI/GrayEtc"));
    Pack({Bundle("base", {}, assets)});
    // A fatal assertion in a helper ends the helper and not the calling test, so a failed start is
    // reported here while the test carries on.
    ASSERT_TRUE(StartManager()->IsInitialized());
  }
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // An image whose sprite cuts from a split-alpha texture `alpha` ("" for a plain one).
  engine::Image* ImageOn(engine::Transform* t, const std::string& alpha = {}) {
    // The alpha texture name on the sprite decides which grey material the image gets: a name
    // selects the split-alpha one, none the plain one.
    auto* img = t->Object()->AddComponent<engine::Image>();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->alphaTexture = alpha;
    img->sprite = sprite;
    return img;
  }
};

TEST_F(GreyLooksTest, GreyMaterialsAreClonesAndMissingOnesAreRetried) {
  PackGray(false);
  UIComponents::PreloadGray();
  EXPECT_FALSE(UIComponents::GrayLoaded());
  // Drops the errors of the preload, so that the one found next must come from the new attempt.
  ClearLog();
  UIComponents::ImageToGray(Node("A"), true);
  EXPECT_TRUE(ErrorContains("No material UIGrayEtc in bundle base")) << "each call tries again";
  EXPECT_FALSE(UIComponents::GrayLoaded());

  auto bundleGray = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::Material>("base", "UIGray", false);
  // The plain material is available although GrayLoaded is still false, which needs both: one
  // missing material does not discard the other.
  ASSERT_TRUE(bundleGray && UIComponents::GrayMaterial());
  EXPECT_NE(UIComponents::GrayMaterial(), bundleGray) << "a clone is kept";
  EXPECT_EQ(UIComponents::GrayMaterial()->shader, "UI/Gray");
}

TEST_F(GreyLooksTest, EachAlphaTextureHasOneSharedGreyMaterial) {
  PackGray();
  engine::Transform* root = Node("Root");
  engine::Image* first = ImageOn(Node("First", root), "atlasA_alpha");
  engine::Image* second = ImageOn(Node("Second", root), "atlasB_alpha");
  engine::Image* plain = ImageOn(Node("Plain", root));
  std::vector<engine::Image*> many;
  for (int i = 0; i < 100; ++i) many.push_back(ImageOn(Node("M" + std::to_string(i), root), "atlasA_alpha"));
  // The second argument keeps the listeners switched on; this test looks at materials alone.
  UIComponents::ImageToGray(root, true);
  EXPECT_TRUE(UIComponents::GrayLoaded());
  ASSERT_TRUE(first->material && second->material);
  // The image's alpha texture is set on a material made for that texture. Setting it on one common
  // material would give the images of atlas B the alpha of atlas A.
  EXPECT_EQ(first->material->textures["_AlphaTex"], "atlasA_alpha");
  EXPECT_EQ(second->material->textures["_AlphaTex"], "atlasB_alpha");
  EXPECT_EQ(plain->material, UIComponents::GrayMaterial());
  std::set<engine::Material*> shared;
  // A set of raw pointers folds the hundred images into one entry if they share a material, which
  // must also be the one of the first image.
  for (auto* img : many) shared.insert(img->material.get());
  EXPECT_EQ(shared, std::set<engine::Material*>{first->material.get()});
  auto bundleEtc =
      YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::Material>("base", "UIGrayEtc", false);
  EXPECT_TRUE(bundleEtc->textures.empty()) << "the bundle's material stays as it was";
  EXPECT_TRUE(UIComponents::GrayEtcMaterial()->textures.empty());

  // Restoring clears the material, which puts the image back on its default one.
  UIComponents::RecorverImageFromGray(root);
  EXPECT_FALSE(first->material);
  EXPECT_FALSE(second->material);
  EXPECT_FALSE(many.back()->material);
}

TEST_F(GreyLooksTest, GreyingSwitchesListenersOfTheActivePartAndRestoringEnablesThem) {
  PackGray();
  engine::Transform* root = Node("Root");
  engine::Transform* button = Node("Button", root);
  ImageOn(button);
  auto* click = ClickListener::Get(button);
  // This listener is off before the greying; the restore below switches it on all the same, since
  // no earlier state is remembered.
  auto* disabledBefore = ClickListener::Get(Node("Off", root));
  disabledBefore->SetEnabled(false);
  auto* toggle = Node("Toggle", root)->Object()->AddComponent<engine::Toggle>();
  engine::Transform* hidden = Node("Hidden", root);
  engine::Image* hiddenImage = ImageOn(hidden);
  auto* hiddenText = hidden->Object()->AddComponent<engine::Text>();
  hiddenText->SetColor({0, 1, 0, 1});
  auto* hiddenClick = ClickListener::Get(hidden);
  // Hidden after its components are in place, so that it differs from the other children in
  // activity alone.
  hidden->Object()->SetActive(false);

  UIComponents::ImageToGray(root, false);
  EXPECT_FALSE(click->Enabled());
  EXPECT_FALSE(toggle->Enabled());
  EXPECT_TRUE(hiddenClick->Enabled()) << "listeners under an inactive object are not touched";
  // Active again before the checks and the restore: the grey look had already been applied while
  // it was hidden.
  hidden->Object()->SetActive(true);
  EXPECT_EQ(hiddenImage->material, UIComponents::GrayMaterial());
  // Texts have no grey material; their colour becomes a mid grey of 128 out of 255.
  EXPECT_NEAR(hiddenText->color.g, 128 / 255.0f, 1e-5);

  UIComponents::RecorverImageFromGray(root);
  EXPECT_TRUE(click->Enabled());
  EXPECT_TRUE(disabledBefore->Enabled());
  EXPECT_TRUE(toggle->Enabled());
  // Unlike the listeners' state, the text's own colour is remembered and comes back.
  EXPECT_EQ(hiddenText->color, (engine::Color{0, 1, 0, 1}));

  UIComponents::ImageToGray(root, true);
  EXPECT_TRUE(click->Enabled()) << "a grey widget that still answers";
}

TEST_F(GreyLooksTest, GrayAllChildGreysDirectChildrenWithAnImage) {
  PackGray();
  engine::Transform* root = Node("Root");
  engine::Transform* withImage = Node("WithImage", root);
  ImageOn(withImage);
  // Sits below a child that has an image, so it is greyed along with that child's whole subtree.
  engine::Image* below = ImageOn(Node("Below", withImage));
  auto* listener = ClickListener::Get(withImage);
  // Has no image of its own, so it is passed over together with everything under it, the
  // grandchild's image included.
  engine::Transform* bare = Node("Bare", root);
  engine::Image* grandChild = ImageOn(Node("GrandChild", bare));
  auto* bareListener = ClickListener::Get(bare);
  UIComponents::GrayAllChild(root);
  EXPECT_EQ(below->material, UIComponents::GrayMaterial());
  EXPECT_FALSE(listener->Enabled());
  EXPECT_FALSE(grandChild->material);
  EXPECT_TRUE(bareListener->Enabled());
}

TEST_F(GreyLooksTest, HexToColorReadsTheFirstEightDigits) {
  struct Case {
    const char* hex;
    engine::Color want;
    bool logged;
  };
  // Six digits get full alpha, digits after the eighth are ignored, and one bad digit turns the
  // whole colour white with a log entry.
  const Case cases[] = {
      {"FF000080", {1, 0, 0, 128 / 255.0f}, false},
      {"FFFFFF", {1, 1, 1, 1}, false},
      {"00FF00FF00", {0, 1, 0, 1}, false},
      {"80808ZFF", {1, 1, 1, 1}, true},
      {"", {1, 1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    // The log is cleared for each case; an error left from an earlier one would count against the
    // next.
    ClearLog();
    const engine::Color got = UIComponents::HexToColor(c.hex);
    EXPECT_NEAR(got.r, c.want.r, 1e-5) << c.hex;
    EXPECT_NEAR(got.g, c.want.g, 1e-5) << c.hex;
    EXPECT_NEAR(got.b, c.want.b, 1e-5) << c.hex;
    EXPECT_NEAR(got.a, c.want.a, 1e-5) << c.hex;
    EXPECT_EQ(!Errors().empty(), c.logged) << c.hex;
  }
  EXPECT_NEAR(UIComponents::HexToColor("FF000080").a, 0.502f, 1e-3);
}

TEST_F(GreyLooksTest, CanvasGroupBlocksRaysFromFullAlphaOrWhenForced) {
  engine::Transform* panel = Node("Panel");
  UIComponents::SetCanvasGroupAlpha(panel, 0.99f, 3, false);
  auto* group = panel->Object()->GetComponent<engine::CanvasGroup>();
  // The panel had no CanvasGroup, so the call must have added it.
  ASSERT_TRUE(group);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FLOAT_EQ(group->alpha, 0.99f);
  UIComponents::SetCanvasGroupAlpha(panel, 1.0f, 3, false);
  EXPECT_TRUE(group->blocksRaycasts);
  // The last argument overrides the alpha rule: rays are blocked even at 0.2.
  UIComponents::SetCanvasGroupAlpha(panel, 0.2f, 3, true);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(GreyLooksTest, TransformScaleTwoPopsUpThenFliesAwayAndHides) {
  // One duration on each side of the 0.5 s that separates the two outcomes below.
  for (float time : {1.0f, 0.4f}) {
    engine::Transform* icon = Node("Icon");
    icon->Object()->SetActive(false);
    UIComponents::TransformScaleTwo(icon, 2, 2, 1, time);
    EXPECT_TRUE(icon->Object()->ActiveSelf()) << time;
    EXPECT_EQ(icon->LocalPosition(), (engine::Vec3{-114, -64, 0})) << time;
    EXPECT_EQ(icon->LocalScale(), (engine::Vec3{0, 0, 0})) << time;
    // At 0.02 s a frame this is 52 frames for 1 s and 22 for 0.4 s, two more than the duration
    // itself.
    Step(static_cast<int>(time / 0.02f) + 2);
    // Past the pop: a long one is still flying, a short one (0.5 s or less) has already landed.
    EXPECT_EQ(icon->Object()->ActiveSelf(), time > 0.5f) << time;
    // Another 0.8 s, enough for the longer variant to land as well.
    Step(40);
    EXPECT_FALSE(icon->Object()->ActiveSelf()) << time;
    EXPECT_NEAR(icon->LocalPosition().x, -450, 1e-3) << time;
    EXPECT_NEAR(icon->LocalPosition().y, 232, 1e-3) << time;
    EXPECT_NEAR(icon->LocalScale().x, 0, 1e-4) << time;
  }
  engine::Transform* gone = Node("Gone");
  UIComponents::TransformScaleTwo(gone, 1, 1, 1, 1);
  E().DestroyImmediate(gone->Object());
  Step(80);  // the tweens of a destroyed object do nothing
}

TEST_F(GreyLooksTest, EndlessPulseAndRunGoOnUntilKilled) {
  engine::Transform* icon = Node("Icon");
  UIComponents::TransformScale(icon, 2, 2, 2, 0.2f);
  // 0.2 s is ten frames, so one way takes ten and a full pulse twenty.
  Step(10);
  EXPECT_NEAR(icon->LocalScale().x, 2, 1e-3);
  Step(10);
  EXPECT_NEAR(icon->LocalScale().x, 1, 1e-3) << "back again (yoyo)";
  // Five whole pulses, which end where they began, at scale 1.
  Step(100);
  EXPECT_NEAR(icon->LocalScale().x, 1, 1e-3) << "still pulsing";
  EXPECT_GT(engine::DOKill(icon), 0);
  // Five frames are half of the way up; a tween that was still alive would show a scale above 1
  // here.
  Step(5);
  EXPECT_NEAR(icon->LocalScale().x, 1, 1e-3);

  engine::Transform* runner = Node("Runner");
  runner->Object()->SetActive(false);
  UIComponents::TransformPosition(runner, 50, 0.2f);
  EXPECT_TRUE(runner->Object()->ActiveSelf());
  // 0.5 s, more than twice the given duration, and the runner is still active.
  Step(25);
  EXPECT_TRUE(runner->Object()->ActiveSelf()) << "it never completes by itself";
  EXPECT_LT(runner->Position().x, 50);
}

TEST_F(GreyLooksTest, ASeededShakeRepeatsExactly) {
  engine::Transform* icon = Node("Icon");
  auto shake = [&] {
    icon->SetLocalPosition({0, 0, 0});
    // The shake draws from the shared generator, so both the seed and the start position must be
    // reset for the two paths to match.
    engine::Random::Shared().Seed(42);
    UIComponents::PlayDoShakePosition(icon, 0.5f, {10, 10, 0}, 10, {});
    std::vector<engine::Vec3> path;
    // 30 frames last 0.6 s and outlive the 0.5 s shake, so the second run does not start on top of
    // the first.
    for (int i = 0; i < 30; ++i) {
      Step();
      path.push_back(icon->LocalPosition());
    }
    return path;
  };
  const auto first = shake();
  // Guards the comparison below: two paths that never moved would be equal too.
  EXPECT_NE(first[5], (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(shake(), first);
}

TEST_F(GreyLooksTest, BezierFacadesFlyTheLineAlongTheCurveAndBack) {
  engine::Transform* start = Node("Start");
  engine::Transform* end = Node("End");
  end->SetLocalPosition({10, 0, 0});
  engine::Transform* line = Node("Line");
  UIComponents::InitBezier(line);  // no BezierLine: nothing
  auto* bezier = line->Object()->AddComponent<BezierLine>();
  bezier->mFromPos = start;
  bezier->mPointNumber = 5;
  // The end point is set before InitBezier, which computes the curve's points from both ends.
  UIComponents::SetBezierToPos(line, end);
  UIComponents::InitBezier(line);
  ASSERT_EQ(bezier->mPoints.size(), 5u);
  UIComponents::StartMoveBezier(line);
  Step(10);
  EXPECT_EQ(line->Position(), bezier->mPoints.back());
  EXPECT_FALSE(bezier->mCanMove);
  EXPECT_FALSE(line->Object()->ActiveSelf()) << "the line hides itself at the end";
  // Moves the start away so that the reset has something to undo; it must return to where the line
  // was initialised.
  start->SetPosition({3, 3, 0});
  UIComponents::ResetBezier(line);
  EXPECT_EQ(start->Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(bezier->mPointIndex, 1);
}

}  // namespace
}  // namespace yarv::testing

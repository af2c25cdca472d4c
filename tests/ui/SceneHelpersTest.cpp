/*
 * Checks the scene-side UIComponents helpers on small object trees: geometry and swapping, loaded
 * art and models, particle effects, the scene camera, sorting and the widget facades. The
 * fixture's builders make the nodes, template bundles and table rows a test needs. Tests that load
 * something pack their bundles first, start the asset manager, then call the helper and inspect
 * the resulting tree. Two things outlive a single call and shape the order of steps: the scene
 * camera slot, which one test swaps and puts back, and the pending hide of a particle effect,
 * which is followed over stepped frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/RendererSortingOrder.h"
#include "engine/Animation.h"
#include "engine/AssetPacker.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonGraphic.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/SceneHelperSlots.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/DynamicEffect.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"

namespace yarv::testing {
namespace {

using engine::PackedAsset;

class SceneHelpersTest : public SpritesTest {
 protected:
  // A bundle holding one template at the load path.
  static engine::PackedBundle TemplateBundle(const std::string& path, const engine::JsonValue& components,
                                             const engine::JsonValue& children = engine::JsonValue::array()) {
    // The load path decides both the bundle and the asset name, and the template's root takes the
    // asset name: spineChatactor/HeroArt gives an object called HeroArt.
    std::string bundle, asset;
    EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
    engine::JsonValue root{{"name", asset}, {"components", components}, {"children", children}};
    return Bundle(bundle, {}, {PackedAsset::Template(asset, root)});
  }
  engine::Transform* Rect(const std::string& name, float x, float y, float w, float h,
                          engine::Transform* parent = nullptr) {
    engine::Transform* t = Node(name, parent);
    t->Object()->AddComponent<engine::RectTransform>()->sizeDelta = {w, h};
    t->SetLocalPosition({x, y, 0});
    return t;
  }
  static void ArtRow(int32_t id, const std::string& art, const std::string& position, const std::string& zoom) {
    // Puts a card row straight into the table's cache. GetData is called before the cache is
    // dereferenced and its result dropped; a row with the same id is replaced.
    auto row = std::make_shared<DataBase::cards_LocalDataTable>();
    row->ID = id;
    row->Character2D = art;
    row->Coordinate2D = position;
    row->Character2DZoom = zoom;
    (void)DataBase::cards::Instance()->GetData(0);
    (*DataBase::cards::Instance()->m_cachedDataTable)[id] = row;
  }
};

TEST_F(SceneHelpersTest, GeometryOfUiObjects) {
  engine::Transform* a = Rect("A", 0, 0, 10, 10);
  // A reaches x = 5 and Touching starts there, so a shared edge counts as inside. Apart starts at
  // 15.5 and has no contact.
  engine::Transform* touching = Rect("Touching", 10, 0, 10, 10);
  engine::Transform* apart = Rect("Apart", 20.5f, 0, 10, 10);
  engine::Transform* above = Rect("Above", 0, 10, 10, 10);
  EXPECT_TRUE(UIComponents::IsConerIn(a, touching));
  EXPECT_TRUE(UIComponents::IsConerIn(a, above));
  EXPECT_FALSE(UIComponents::IsConerIn(a, apart));
  EXPECT_FALSE(UIComponents::IsConerIn(a, nullptr));

  engine::Transform* parent = Node("Parent");
  engine::Transform* other = Node("Other");
  engine::Transform* s1 = Node("S1", parent);
  engine::Transform* s2 = Node("S2", parent);
  engine::Transform* s3 = Node("S3", parent);
  engine::Transform* cousin = Node("Cousin", other);
  s1->SetLocalPosition({0, 0, 5});
  s2->SetLocalPosition({3, 4, 0});
  cousin->SetLocalPosition({3, 4, 0});
  // The result is the squared distance in x and y: 3 x 3 + 4 x 4 = 25, with the z of 5 left out.
  // Objects under different parents give 0, although S1 and Cousin have different positions.
  EXPECT_FLOAT_EQ(UIComponents::GetDistance(s1, s2), 25);
  EXPECT_FLOAT_EQ(UIComponents::GetDistance(s1, cousin), 0);

  UIComponents::ExchangePosition(s1, s2);
  EXPECT_EQ(s1->LocalPosition(), (engine::Vec3{3, 4, 0}));
  EXPECT_EQ(s2->LocalPosition(), (engine::Vec3{0, 0, 5}));
  // S1 and S2 came before S3 and now follow it: besides trading positions, the swap puts both at
  // the end of the parent's children. With different parents, the parents are traded too.
  EXPECT_EQ(parent->Child(0), s3);
  EXPECT_EQ(parent->Child(1), s1);
  EXPECT_EQ(parent->Child(2), s2);
  UIComponents::ExchangePosition(s3, cousin);
  EXPECT_EQ(s3->Parent(), other);
  EXPECT_EQ(cousin->Parent(), parent);
}

TEST_F(SceneHelpersTest, SkeletalArtIsReusedPlacedAndRestarted) {
  Pack({TemplateBundle("spineChatactor/HeroArt",
                       engine::JsonValue::array({{{"type", "engine.SkeletonGraphic"},
                                                   {"fields", {{"startingAnimation", "idle"}}}}}))});
  ASSERT_TRUE(StartManager()->IsInitialized());
  // Row 1 has a proper position but a single number for the zoom, which is reported and leaves the
  // scale at 1. Row 2 has no art name.
  ArtRow(1, "HeroArt", "12, -4", "0.5");
  ArtRow(2, "", "", "");
  engine::Transform* parent = Node("Parent");
  parent->Object()->SetLayer(5);
  engine::Transform* old = Node("Old", parent);

  engine::Transform* art = UIComponents::LoadSpineToChild(parent, 1);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->Parent(), parent);
  EXPECT_EQ(art->Object()->Name(), "HeroArt");
  EXPECT_EQ(art->Object()->Layer(), 5);
  EXPECT_EQ(art->LocalPosition(), (engine::Vec3{12, -4, 0}));
  EXPECT_EQ(art->LocalScale(), (engine::Vec3{1, 1, 1})) << "one number: the scale stays";
  EXPECT_TRUE(ErrorContains("Character2DZoom"));
  EXPECT_FALSE(old->Object()->ActiveSelf());

  // Undoes the state left by the first load, so the second call has to hide the sibling and show
  // the art again. The child count of 2, Old and the art, shows that nothing new was made.
  old->Object()->SetActive(true);
  art->Object()->SetActive(false);
  EXPECT_EQ(UIComponents::LoadSpineToChild(parent, 1), art) << "the loaded object is reused";
  EXPECT_TRUE(art->Object()->ActiveSelf());
  EXPECT_FALSE(old->Object()->ActiveSelf());
  EXPECT_EQ(parent->ChildCount(), 2u);

  auto* graphic = art->Object()->GetComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->CurrentAnimation(), "idle");
  UIComponents::ChangeSkeletonGraphic(art, "win");
  EXPECT_EQ(graphic->CurrentAnimation(), "win");
  EXPECT_EQ(graphic->InitializeCount(), 1);

  engine::Transform* plain = Node("Plain");
  EXPECT_FALSE(UIComponents::LoadSpineToChild(plain, 2));
  EXPECT_FALSE(plain->Object()->ActiveSelf()) << "a card without art hides the parent";
  EXPECT_FALSE(UIComponents::LoadSpineToChild(Node("NoCard"), 3));
}

TEST_F(SceneHelpersTest, LoadModelPlaysStandOnTheCharacterLayer) {
  // The controller starts in idle, so finding stand later shows that LoadModel asked for it. The
  // Sword child shows that the layer reaches below the root.
  engine::PackedBundle knight = TemplateBundle(
      "actors/knight",
      engine::JsonValue::array({{{"type", "engine.Animator"},
                                 {"fields", {{"controller", {{"bundle", "actors/knight"}, {"asset", "KnightController"}}}}}}}),
      engine::JsonValue::array({{{"name", "Sword"}}}));
  // The animator refers to its controller by bundle and asset name, so the controller goes into
  // that same bundle.
  knight.assets.push_back({"KnightController", "AnimatorController",
                           R"({"layers": [{"name": "Base", "default": "idle",
                                "states": [{"name": "idle", "length": 1}, {"name": "stand", "length": 1}]}]})"});
  Pack({knight});
  ASSERT_TRUE(StartManager()->IsInitialized());
  engine::Transform* parent = Node("Parent");
  UIComponents::LoadModel(parent, "knight");
  UIComponents::LoadModel(parent, "missing");
  ASSERT_EQ(parent->ChildCount(), 1u);
  engine::Transform* model = parent->Child(0);
  const int character = engine::LayerMask::NameToLayer("Character");
  // NameToLayer gives -1 for an unknown name, so this keeps the comparisons below from running on
  // a layer that does not exist.
  ASSERT_GE(character, 0);
  EXPECT_EQ(model->Object()->Layer(), character);
  EXPECT_EQ(model->Child(0)->Object()->Layer(), character);
  auto* animator = model->Object()->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  // An update of length 0 applies the requested state without moving time on.
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand"));
}

TEST_F(SceneHelpersTest, ParticleEffectPlaysOnceAndHidesAfterItsDuration) {
  YarvGame::TimeInvokeManager::Create(BootTransform());
  Step();
  auto effectUnder = [&](const std::string& name) {
    engine::Transform* root = Node(name);
    auto* system = Node("Fx", root)->Object()->AddComponent<engine::ParticleSystem>();
    system->duration = 1.0f;
    return std::make_pair(root, system);
  };
  auto [inactive, idle] = effectUnder("Inactive");
  inactive->Object()->SetActive(false);
  UIComponents::playParticleEffect(inactive);
  EXPECT_FALSE(inactive->Object()->ActiveSelf());
  EXPECT_FALSE(idle->isPlaying());

  auto [active, system] = effectUnder("Active");
  auto [doomed, doomedSystem] = effectUnder("Doomed");
  UIComponents::playParticleEffect(active);
  UIComponents::playParticleEffect(doomed);
  EXPECT_TRUE(system->isPlaying());
  // The root goes while its hide is still pending; the frames below run past that moment, so the
  // pending call has to cope with a destroyed object.
  E().DestroyImmediate(doomed->Object());
  E().Time().timeScale = 0.25f;  // the wait runs on unscaled time
  // The 1 s duration ends between frame 45 and frame 55. A wait on scaled time would need four
  // times as many frames, so the object would still be active after 55.
  Step(45);
  EXPECT_TRUE(active->Object()->ActiveSelf());
  Step(10);
  EXPECT_FALSE(active->Object()->ActiveSelf());
  E().Time().timeScale = 1;
}

TEST_F(SceneHelpersTest, SceneCameraSortingAndScaleHelpers) {
  auto& slot = SceneHelperSlots::Get().sceneCamera;
  // The slot is shared beyond this test, so it is saved and put back. The replacement also refers
  // to the local scene variable and must not stay in place once the test ends.
  const auto saved = slot;
  engine::Component* scene = nullptr;
  slot = [&scene] { return scene; };
  EXPECT_FALSE(UIComponents::mainCamera());
  auto* firstCam = Node("SceneCam")->Object()->AddComponent<engine::Camera>();
  scene = firstCam;
  EXPECT_EQ(UIComponents::mainCamera(), firstCam);
  // The first camera is destroyed before the second takes its place, so a helper that kept the old
  // pointer would return a dead component.
  E().DestroyImmediate(firstCam->Object());
  auto* secondCam = Node("SceneCam2")->Object()->AddComponent<engine::Camera>();
  scene = secondCam;
  EXPECT_EQ(UIComponents::mainCamera(), secondCam) << "a replaced scene camera is read again";
  UIComponents::SwitchSceneCamera(false);
  EXPECT_FALSE(secondCam->Enabled());
  slot = saved;

  engine::Transform* parent = Node("Parent");
  engine::Transform* hidden = Node("Hidden", parent);
  auto* sorting = hidden->Object()->AddComponent<RendererSortingOrder>();
  hidden->Object()->SetActive(false);
  UIComponents::SetRenderEnableState(parent, false);
  EXPECT_FALSE(sorting->Enabled()) << "inactive descendants are reached";
  // The parent has no RendererSortingOrder of its own; the call adds one and sets orderPlus on it.
  UIComponents::SetRendererSortingOrderSortValue(parent, 7);
  EXPECT_EQ(parent->Object()->GetComponent<RendererSortingOrder>()->orderPlus, 7);

  engine::Transform* fx = Node("Fx");
  UIComponents::SetParticleSystemScale(fx, 2);
  EXPECT_EQ(fx->LocalScale(), (engine::Vec3{2, 2, 2}));
  // Changes the scale without the helper. The repeated 2 matches the value the helper stored, so
  // it does nothing and the 5 stays.
  fx->SetLocalScale({5, 5, 5});
  UIComponents::SetParticleSystemScale(fx, 2);
  EXPECT_EQ(fx->LocalScale(), (engine::Vec3{5, 5, 5})) << "the stored scale changes nothing";
}

TEST_F(SceneHelpersTest, WidgetFacades) {
  UIComponents::SetRawImageByIndex(Node("NoBank"), 0);
  EXPECT_TRUE(ErrorLogged("can not find NewTexture2DBank in this transform"));
  engine::Transform* digits = Node("Digits");
  UIComponents::SetImageNumber(digits, 250);
  // The same number set twice, and a second frame without a new number, still make one redraw.
  UIComponents::SetImageNumber(digits, 250);
  auto* helper = digits->Object()->GetComponent<ImageNumTextHelper>();
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->text(), "250");
  Step();
  Step();
  EXPECT_EQ(helper->RedrawCount(), 1) << "drawn once, in the late update";
  engine::Transform* mask = Node("Mask");
  engine::Transform* target = Rect("Target", 0, 0, 10, 10);
  UIComponents::SetHellowMaskTarget(mask, target);
  EXPECT_EQ(mask->Object()->GetComponent<HollowOutMask>()->_target.get(),
            engine::RectTransform::Of(target->Object()));
  // A target without a RectTransform clears the earlier target.
  UIComponents::SetHellowMaskTarget(mask, Node("NoRect"));
  EXPECT_FALSE(mask->Object()->GetComponent<HollowOutMask>()->_target);
  engine::Transform* button = Node("Button");
  auto* b = button->Object()->AddComponent<engine::Button>();
  // The component is chosen by its type name: Image is not on this object, so the button stays
  // enabled.
  UIComponents::SetGameObjectComponent(button, "Image", false);
  EXPECT_TRUE(b->Enabled());
  UIComponents::SetGameObjectComponent(button, "Button", false);
  EXPECT_FALSE(b->Enabled());
}

}  // namespace
}  // namespace yarv::testing

// The mask panel's busy image, the fading mask panel and the particle mask's clipping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/CoroutineTool.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/AutoMask.h"
#include "ui/framework/MaskUI.h"
#include "ui/widgets/visuals/ParticleMask.h"

namespace yarv {
namespace {

using engine::JsonValue;

// Builds one template node. A RectTransform comes first, then the components in `more`; the
// children key is left out when there are none.
JsonValue Node(const std::string& name, JsonValue children = JsonValue::array(), JsonValue more = JsonValue::array()) {
  JsonValue components = {{{"type", "engine.RectTransform"}}};
  for (auto& c : more) components.push_back(c);
  JsonValue n = {{"name", name}, {"components", components}};
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}
engine::PackedBundle Single(const std::string& bundle, const std::string& name, const JsonValue& t) {
  engine::PackedBundle b;
  b.name = bundle;
  b.assets = {engine::PackedAsset::Template(name, t)};
  return b;
}

class MaskPanelsTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Gives each panel an empty script table, so what the tests observe comes from the C++ panel
    // classes. This is done before the manager starts.
    testing::UsePanelScripts({{"ui_MaskPanel", "return {}"}, {"ui_AutoMask", "return {}"},
                              {"ui_UIBGEffect", "return {}"}});
    JsonValue round = Node("bgmask", JsonValue::array({Node("Round")}));
    // TimeDistance is the length of the fade in seconds. Mask refers to the Image component on the
    // child node packed below, so the two names have to match.
    JsonValue fade = {{"isFullScreenUI", false},
                      {"TimeDistance", 0.8},
                      {"Mask", {{"object", "Image"}, {"component", "engine.Image"}}}};
    Pack(testing::WithUIRoots(
        {Single("ui/maskpanel", "MaskPanel",
                testing::PanelTemplate("MaskPanel", {{"isFullScreenUI", false}}, JsonValue::array({round}), "YarvGame.UI.MaskUI")),
         Single("ui/automask", "AutoMask",
                testing::PanelTemplate("AutoMask", fade, JsonValue::array({Node("Image", JsonValue::array(), JsonValue::array({{{"type", "engine.Image"}}}))}),
                                       "YarvGame.UI.AutoMask"))}));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    CoroutineTool::Create(BootTransform());
    ui = UIManager::Instance();
    // The manager needs several frames to get ready. The limit of 10 turns a start that never
    // completes into a failed check instead of an endless loop.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  UIManager* ui = nullptr;
};

TEST_F(MaskPanelsTest, TheBusyImageShowsAfterTwoSecondsOfShowingOnly) {
  // The second argument opens the panel if needed, which also starts the two seconds.
  auto* mask = ui->Get<MaskUI>("MaskPanel", true);
  ASSERT_NE(mask, nullptr);
  ASSERT_TRUE(mask->mRoundIma);
  Step(50);  // 1 s
  EXPECT_FALSE(mask->mRoundIma->ActiveSelf());
  mask->Object()->SetActive(false);
  mask->Object()->SetActive(true);  // shown again: the withdrawn show does not fire early
  // 75 steps are 1.5 s after the second show but 2.5 s after the first. A delay left over from the
  // first show would have fired within them.
  Step(75);
  EXPECT_FALSE(mask->mRoundIma->ActiveSelf());
  // 75 + 26 = 101 steps make 2.02 s, one step beyond the limit.
  Step(26);
  EXPECT_TRUE(mask->mRoundIma->ActiveSelf()) << "at 2 s";
  Step(50);
  EXPECT_TRUE(mask->mRoundIma->ActiveSelf());
  mask->Object()->SetActive(false);
  // Hiding the panel takes the image down at once, without a further step.
  EXPECT_FALSE(mask->mRoundIma->ActiveSelf());
}

TEST_F(MaskPanelsTest, TheFadingMaskClosesItselfAfterItsTime) {
  auto* fade = ui->Get<AutoMask>("AutoMask", true);
  ASSERT_NE(fade, nullptr);
  ASSERT_TRUE(fade->Mask);
  // An unusual colour and a low alpha make it visible that DoEffect resets the alpha to 1 and
  // keeps the other channels.
  fade->Mask->SetColor({0.2f, 0.3f, 0.4f, 0.1f});
  fade->DoEffect();
  EXPECT_FLOAT_EQ(fade->Mask->color.a, 1);
  EXPECT_FLOAT_EQ(fade->Mask->color.r, 0.2f);
  Step(20);  // 0.4 s
  // Half of the 0.8 s has passed, so the alpha is about half. The tolerance allows for a step or
  // two of difference.
  EXPECT_NEAR(fade->Mask->color.a, 0.5f, 0.05f);
  EXPECT_TRUE(ui->IsWinOpen("AutoMask"));
  // 45 steps in total are 0.9 s, past the end of the fade, and the panel has closed itself.
  Step(25);
  EXPECT_FALSE(ui->IsWinOpen("AutoMask"));

  fade = ui->Get<AutoMask>("AutoMask", true);
  // Closing is tied to the fade: with the image reference empty, 60 steps or 1.2 s go by and the
  // panel stays open.
  fade->Mask = {};
  ClearLog();
  fade->DoEffect();
  Step(60);
  EXPECT_TRUE(ui->IsWinOpen("AutoMask")) << "without an image nothing fades";
}

TEST_F(MaskPanelsTest, ShowMaskOpensTheFadingMaskAndStartsItsFade) {
  UIComponents::ShowMask();
  // Passing false looks the panel up without opening it, so a result shows that ShowMask did the
  // opening.
  auto* fade = ui->Get<AutoMask>("AutoMask", false);
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(ui->IsWinOpen("AutoMask"));
  EXPECT_FLOAT_EQ(fade->Mask->color.a, 1);
  Step(45);
  EXPECT_FALSE(ui->IsWinOpen("AutoMask"));
}

class ParticleMaskTest : public testing::ClientTest {
 protected:
  engine::SceneObject* Child(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* o = E().CreateObject(name);
    o->GetTransform()->SetParent(parent, false);
    return o;
  }
  // The material may be null, which is one of the cases the mask has to skip.
  engine::ParticleSystemRenderer* Particles(const std::string& name, engine::Transform* parent,
                                            std::shared_ptr<engine::Material> material) {
    engine::SceneObject* o = Child(name, parent);
    o->AddComponent<engine::ParticleSystem>();
    auto* r = o->AddComponent<engine::ParticleSystemRenderer>();
    r->material = std::move(material);
    return r;
  }
  static std::shared_ptr<engine::Material> Material(const std::string& name, const std::string& shader) {
    auto m = std::make_shared<engine::Material>();
    m->SetName(name);
    m->shader = shader;
    // The texture is named after the material, so a copied material can be recognised by the
    // texture it carries over.
    m->SetTexture("_MainTex", name + "-tex");
    return m;
  }
};

TEST_F(ParticleMaskTest, ClipsEachRendererOnceAndFollowsTheRectangle) {
  engine::SceneObject* view = E().CreateObject("Viewport");
  auto* rect = view->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({200, 100});
  engine::Transform* root = view->GetTransform();

  auto shared = Material("spark", "Particles/Additive");
  shared->SetColor("_Tint Color", {1, 0, 0, 1});
  auto* plain = Particles("plain", root, shared);
  // The "(Clone)" ending marks a material as the renderer's own copy, which may be changed in
  // place. "spark" has no such ending and is copied first.
  auto owned = Material("own(Clone)", "Particles/Additive");
  auto* copied = Particles("copied", root, owned);
  auto clipped = Material("clip", "Particles/Mask");
  clipped->SetTexture("_MainTex", "kept");
  auto* already = Particles("already", root, clipped);
  auto* off = Particles("off", root, Material("off", "Particles/Additive"));
  off->SetEnabled(false);
  auto* none = Particles("none", root, nullptr);
  auto* hidden = Particles("hidden", root, Material("hidden", "Particles/Additive"));
  hidden->Object()->SetActive(false);
  auto* mesh = Child("mesh", root)->AddComponent<engine::MeshRenderer>();
  mesh->material = Material("stone", "Standard");

  // Runs after all renderers are in place. Disabled or inactive ones and those without a material
  // are left alone, while a mesh renderer is clipped like a particle renderer.
  UIComponents::AddParticleMaskToObj(root, false);
  auto* mask = view->GetComponent<ParticleMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->showMaskGraphic);
  // The area holds the left, bottom, right and top edges. A size of 200 x 100 around a centred
  // pivot gives -100, -50, 100 and 50.
  const engine::Vec4 area{-100, -50, 100, 50};
  EXPECT_EQ(mask->Area(), area);

  ASSERT_NE(plain->material, shared) << "the shared material stays untouched";
  // The copy gets the clipping shader but keeps its texture and tint. The shared material must not
  // change, since other renderers may still draw with it.
  EXPECT_EQ(plain->material->Name(), "spark(Clone)");
  EXPECT_EQ(plain->material->shader, "Particles/Mask");
  EXPECT_EQ(plain->material->GetTexture("_MainTex"), "spark-tex");
  EXPECT_EQ(plain->material->GetColor("_Tint Color"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(shared->shader, "Particles/Additive");
  EXPECT_FALSE(shared->HasProperty("_Area"));
  EXPECT_EQ(copied->material, owned) << "a renderer's own copy is not copied again";
  EXPECT_EQ(owned->GetVector("_Area"), area);
  // This material already used the clipping shader, so its texture stays and it just receives the
  // area.
  EXPECT_EQ(already->material->GetTexture("_MainTex"), "kept");
  EXPECT_EQ(already->material->GetVector("_Area"), area);
  EXPECT_EQ(off->material->shader, "Particles/Additive");
  EXPECT_EQ(none->material, nullptr);
  EXPECT_EQ(hidden->material->shader, "Particles/Additive");
  ASSERT_NE(mesh->GetMaterial(), nullptr);
  EXPECT_EQ(mesh->GetMaterial()->shader, "Particles/Mask");

  const auto copy = plain->material;
  // Resizing the rectangle is enough to refresh the mask; nothing is called on it here. The width
  // of 300 moves the side edges to -150 and 150.
  rect->SetSizeDelta({300, 100});
  const engine::Vec4 wider{-150, -50, 150, 50};
  EXPECT_EQ(plain->material, copy) << "a refresh reuses the copy";
  EXPECT_EQ(copy->GetVector("_Area"), wider);
  EXPECT_EQ(owned->GetVector("_Area"), wider);
  EXPECT_EQ(mesh->GetMaterial()->GetVector("_Area"), wider);
}

}  // namespace
}  // namespace yarv

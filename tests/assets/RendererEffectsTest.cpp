// Particles on real time and renderers sorted against a canvas.
#include <gtest/gtest.h>

#include "assets/ParticleIgnoreTimeScale.h"
#include "assets/RendererSortingOrder.h"
#include <string>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class RendererEffectsTest : public testing::ClientTest {};

TEST_F(RendererEffectsTest, ParticlesUnderIgnoreTimeScaleFollowRealTime) {
  // At 0 the engine's own clock stands still, so time must come from the component. At 1 the
  // particles must not be advanced twice, which would give 2.0.
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    engine::SceneObject* fx = E().CreateObject("fx");
    engine::SceneObject* child = E().CreateObject("spark");
    child->GetTransform()->SetParent(fx->GetTransform());
    // Inactive while the component is added to the parent, so the test covers particles that are
    // switched on afterwards.
    child->SetActive(false);
    auto* ps = child->AddComponent<engine::ParticleSystem>();
    // Long enough that the system cannot finish within the second that is simulated.
    ps->duration = 100;
    ps->Play();
    fx->AddComponent<ParticleIgnoreTimeScale>();
    child->SetActive(true);
    E().Time().timeScale = scale;
    // Ten steps of 0.1 s are one second of real time, the value expected at every scale.
    for (int i = 0; i < 10; ++i) E().Step(0.1f);
    EXPECT_NEAR(ps->time(), 1.0f, 1e-4f) << "time scale " << scale;
    EXPECT_TRUE(ps->isPlaying());
    E().DestroyImmediate(fx);
  }
}

TEST_F(RendererEffectsTest, SortingOrderSitsAboveOrBelowTheTargetCanvas) {
  engine::SceneObject* panel = E().CreateObject("panel");
  auto* target = panel->AddComponent<engine::Canvas>();
  target->sortingOrder = -5;

  engine::SceneObject* fx = E().CreateObject("fx");
  engine::SceneObject* hidden = E().CreateObject("hidden");
  hidden->GetTransform()->SetParent(fx->GetTransform());
  hidden->SetActive(false);
  auto* r = hidden->AddComponent<engine::ParticleSystemRenderer>();
  r->sortingOrder = 9;
  // Adding the component to an inactive object delays its OnEnable until SetActive, where it runs
  // without a target.
  fx->SetActive(false);
  auto* s = fx->AddComponent<RendererSortingOrder>();
  fx->SetActive(true);
  EXPECT_EQ(r->sortingOrder, 9) << "no target changes nothing";
  s->etype = RendererSortingOrder::elementType::ParticleSystem;
  s->orderPlus = 3;
  s->targetCanvas = target;
  // Called by hand, because the fields were set after the object had been enabled.
  s->OnEnable();
  // The target's -5 is raised to 0 before the offset is added: 0 + 3 = 3.
  EXPECT_EQ(r->sortingOrder, 3) << "a negative target counts as 0; inactive children are sorted";
  s->SetEnabled(false);
  // Disabling puts the renderer below the target by the same offset: 0 - 3 = -3.
  EXPECT_EQ(r->sortingOrder, -3);

  engine::SceneObject* button = E().CreateObject("button");
  // This object is active, so the component is enabled before its fields are set and OnEnable is
  // called again below.
  auto* w = button->AddComponent<RendererSortingOrder>();
  w->needRaycaster = true;
  w->m_additionalCanvasShaderChannels = 1;
  w->targetCanvas = target;
  w->orderPlus = 2;
  w->OnEnable();
  // The test adds no canvas itself; the component creates one, and with needRaycaster set a
  // raycaster too.
  auto* own = button->GetComponent<engine::Canvas>();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->overrideSorting);
  // The negative target counts as 0 here as well, so the order is 0 + 2.
  EXPECT_EQ(own->sortingOrder, 2);
  EXPECT_EQ(own->additionalShaderChannels, 1);
  EXPECT_TRUE(button->GetComponent<engine::GraphicRaycaster>());
}

// An effect's template sets its sort (kind by name, offset, target within the effect); a copy
// sorts against its own target.
TEST_F(RendererEffectsTest, TheTemplateSetsTheSortAndACopySortsAgainstItsOwnTarget) {
  const std::string source = R"({"name": "Fx", "components": [{"type": "RendererSortingOrder", "fields": {
      "targetCanvas": {"object": "Panel"}, "orderPlus": 4, "etype": "ParticleSystem"}}],
    "children": [{"name": "Panel", "components": [{"type": "engine.Canvas", "fields": {"sortingOrder": 10}}]},
                 {"name": "Spark", "components": [{"type": "MeshRenderer"}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Fx", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  EXPECT_TRUE(Errors().empty());
  auto* sort = made->GetComponent<RendererSortingOrder>();
  ASSERT_TRUE(sort);
  EXPECT_EQ(sort->etype, RendererSortingOrder::elementType::ParticleSystem);
  // The order is checked after a frame has run: the panel's 10 plus the offset 4 gives 14.
  E().Step(0.02f);
  auto* spark = made->GetTransform()->Find("Spark")->Object()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(spark->sortingOrder, 14);

  // Changed before copying, so the copy's panel also holds 0 while its spark starts from the 14
  // already applied.
  made->GetTransform()->Find("Panel")->Object()->GetComponent<engine::Canvas>()->sortingOrder = 0;
  engine::SceneObject* copy = E().Instantiate(*made);
  auto* copied = copy->GetComponent<RendererSortingOrder>();
  // The pointer check is what tells the two panels apart, since both have order 0 by now.
  EXPECT_EQ(copied->targetCanvas.get(), copy->GetTransform()->Find("Panel")->Object()->GetComponent<engine::Canvas>());
  E().Step(0.02f);
  // 0 + 4 = 4, which shows that the copy was sorted afresh and did not keep the 14.
  EXPECT_EQ(copy->GetTransform()->Find("Spark")->Object()->GetComponent<engine::MeshRenderer>()->sortingOrder, 4);
}

}  // namespace
}  // namespace yarv

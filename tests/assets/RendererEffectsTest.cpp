// Particles on real time and renderers sorted against a canvas.
#include <gtest/gtest.h>

#include "assets/ParticleIgnoreTimeScale.h"
#include "assets/RendererSortingOrder.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class RendererEffectsTest : public testing::ClientTest {};

TEST_F(RendererEffectsTest, ParticlesUnderIgnoreTimeScaleFollowRealTime) {
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    engine::SceneObject* fx = E().CreateObject("fx");
    engine::SceneObject* child = E().CreateObject("spark");
    child->GetTransform()->SetParent(fx->GetTransform());
    child->SetActive(false);
    auto* ps = child->AddComponent<engine::ParticleSystem>();
    ps->duration = 100;
    ps->Play();
    fx->AddComponent<ParticleIgnoreTimeScale>();
    child->SetActive(true);
    E().Time().timeScale = scale;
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
  fx->SetActive(false);
  auto* s = fx->AddComponent<RendererSortingOrder>();
  fx->SetActive(true);
  EXPECT_EQ(r->sortingOrder, 9) << "no target changes nothing";
  s->etype = RendererSortingOrder::elementType::ParticleSystem;
  s->orderPlus = 3;
  s->targetCanvas = target;
  s->OnEnable();
  EXPECT_EQ(r->sortingOrder, 3) << "a negative target counts as 0; inactive children are sorted";
  s->SetEnabled(false);
  EXPECT_EQ(r->sortingOrder, -3);

  engine::SceneObject* button = E().CreateObject("button");
  auto* w = button->AddComponent<RendererSortingOrder>();
  w->needRaycaster = true;
  w->m_additionalCanvasShaderChannels = 1;
  w->targetCanvas = target;
  w->orderPlus = 2;
  w->OnEnable();
  auto* own = button->GetComponent<engine::Canvas>();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->overrideSorting);
  EXPECT_EQ(own->sortingOrder, 2);
  EXPECT_EQ(own->additionalShaderChannels, 1);
  EXPECT_TRUE(button->GetComponent<engine::GraphicRaycaster>());
}

}  // namespace
}  // namespace yarv

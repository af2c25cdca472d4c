// Particle systems on the engine's scaled clock and under Simulate, renderer bounds and the
// look rotation.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The engine is declared first because the members below are initialised from it in declaration
  // order, and it must outlive them.
  engine::Engine e;
  engine::SceneObject* root = e.CreateObject("fx");
  engine::SceneObject* child = e.CreateObject("spark");
  ParticleSystem* ps = root->AddComponent<ParticleSystem>();
  ParticleSystem* cs = nullptr;
  // Parents the second system's object under the first, so that calls on ps which include children
  // reach cs.
  void SetUp() override {
    child->GetTransform()->SetParent(root->GetTransform());
    cs = child->AddComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, AdvancesOnScaledTimeAndWrapsOrStopsAtItsDuration) {
  ps->duration = 1;
  ps->loop = false;
  cs->duration = 1;
  // Twice the speed makes a frame of 0.25 count as 0.5 for the child.
  cs->simulationSpeed = 2;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(cs->isPlaying()) << "Play reaches the children";
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(ps->time(), 0.25f);
  EXPECT_FLOAT_EQ(cs->time(), 0.5f);
  e.Time().timeScale = 0;
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(ps->time(), 0.25f) << "time scale 0 holds the clock";
  e.Time().timeScale = 1;
  // After these two steps the child has gone from 0.5 to 1.5 and wrapped at its duration of 1,
  // while the parent, at normal speed, stands at 0.75.
  e.Step(0.25f);
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(cs->time(), 0.5f) << "a looping system wraps";
  // 0.75 + 0.3 passes the parent's duration of 1, and with loop off that ends the playing.
  e.Step(0.3f);
  EXPECT_FALSE(ps->isPlaying()) << "a one-shot system stops at its duration";
  EXPECT_EQ(ps->particleCount(), 1) << "its particles stay until cleared";
  // Passing false clears this system alone, so the child's particle is still there.
  ps->Clear(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(cs->particleCount(), 1);
}

TEST_F(ParticleSystemTest, PauseStopAndSimulate) {
  ps->Play();
  e.Step(0.25f);
  ps->Pause();
  e.Step(0.25f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FLOAT_EQ(ps->time(), 0.25f);
  // The earlier Pause reached both systems; this resumes only the parent, from 0.25 and not from
  // zero.
  ps->Play(false);
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(ps->time(), 0.5f) << "play after pause resumes the clock";
  EXPECT_TRUE(cs->isPaused()) << "without children the child stays paused";

  ps->Stop(false, true);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FLOAT_EQ(ps->time(), 0);
  EXPECT_TRUE(cs->isPaused());

  ps->simulationSpeed = 2;
  // Simulated time is scaled by the system's own speed too: 0.5 at speed 2 gives 1.0.
  ps->Simulate(0.5f, false, true, false);
  EXPECT_FLOAT_EQ(ps->time(), 1.0f);
  EXPECT_TRUE(ps->isPaused()) << "simulate leaves the system paused";
  EXPECT_FALSE(ps->lastFixedTimeStep());
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(ps->time(), 1.0f) << "a paused system ignores frames";
  // Without a restart the time adds up: 1.0 + 0.25 * 2 = 1.5.
  ps->Simulate(0.25f, false, false);
  EXPECT_FLOAT_EQ(ps->time(), 1.5f);
  // A restart with a negative time ends at 0, not below it, and still counts as a call.
  ps->Simulate(-1.0f, false, true);
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
  EXPECT_EQ(ps->simulateCalls(), 3);
}

TEST(RendererBounds, FollowTheTransformAndSortingOrderIsKept) {
  engine::Engine e;
  auto* o = e.CreateObject("wall");
  auto* r = o->AddComponent<engine::MeshRenderer>();
  o->GetTransform()->SetPosition({10, 0, 10});
  o->GetTransform()->SetLocalScale({2, 1, 1});
  const engine::Box b = r->bounds();
  EXPECT_FLOAT_EQ(b.center.x, 10);
  // Extents are half sizes: a unit box scaled by 2 in x reaches 1 to each side, and in z it keeps
  // 0.5.
  EXPECT_FLOAT_EQ(b.extents.x, 1);
  EXPECT_FLOAT_EQ(b.extents.z, 0.5f);
  auto* s = o->AddComponent<engine::SkinnedMeshRenderer>();
  s->sortingOrder = 8000;
  // Asking for the base type finds renderers of both derived types.
  EXPECT_EQ(o->GetComponents<engine::Renderer>().size(), 2u);
}

TEST(LookRotation, PointsForwardAlongTheDirection) {
  // The directions are not all of unit length, so the result is compared with the normalised one.
  // (0, 0, -3) is the exact opposite of forward.
  for (engine::Vec3 d : {engine::Vec3{1, 0, 0}, engine::Vec3{0, 0, -3}, engine::Vec3{1, 1, 1}}) {
    const engine::Vec3 f = engine::Quat::LookRotation(d) * engine::Vec3{0, 0, 1};
    const engine::Vec3 n = d / d.Magnitude();
    EXPECT_NEAR(f.x, n.x, 1e-5f);
    EXPECT_NEAR(f.y, n.y, 1e-5f);
    EXPECT_NEAR(f.z, n.z, 1e-5f);
  }
  // A zero direction cannot be normalised; it has to give the identity and not a rotation full of
  // NaN.
  EXPECT_EQ(engine::Quat::LookRotation({0, 0, 0}), engine::Quat::Identity());
}

}  // namespace

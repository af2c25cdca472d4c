// The tween runner: time bases, easing, frame joining and targets that go away.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {

class TweenTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::Transform* t = e.CreateObject("t")->GetTransform();
};

TEST(TweenEase, EndpointsAndDefault) {
  for (auto ease : {engine::Ease::Linear, engine::Ease::InQuad, engine::Ease::OutQuad, engine::Ease::InOutQuad}) {
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1), 1);
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 2), 1);  // clamped
  }
  EXPECT_FLOAT_EQ(engine::Evaluate(engine::Tween::kDefaultEase, 0.5f), 0.75f);
}

TEST_F(TweenTest, ScaledTweenStopsWhilePausedUnscaledOneRuns) {
  auto scaled = engine::DOLocalMoveAxis(t, 0, 10, 1);
  auto unscaled = engine::DOScale(t, {2, 2, 2}, 1);
  unscaled->SetUpdate(true).SetEase(engine::Ease::Linear);
  e.Time().timeScale = 0;
  e.StepFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
  EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-4);
  e.StepFrames(6, 0.1f);
  EXPECT_EQ(t->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_FALSE(unscaled->IsActive());
  EXPECT_TRUE(scaled->IsActive());
  e.Time().timeScale = 1;
  e.StepFrames(11, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 10);
  EXPECT_EQ(engine::TweenRunner::Of(e).ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstStepAndCallsBack) {
  int done = 0;
  engine::DOLocalMoveAxis(t, 1, 4, 0)->OnComplete([&] { ++done; });
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
  e.Step(0.02f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 4);
  e.Step(0.02f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KilledOrOrphanedTweensStopSilently) {
  auto killed = engine::DOLocalMoveAxis(t, 2, 5, 1);
  killed->Kill();
  engine::SceneObject* other = e.CreateObject("o");
  engine::DOScale(other->GetTransform(), {3, 3, 3}, 1);
  e.Step(0.1f);
  e.Destroy(other);
  e.StepFrames(20, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().z, 0);
  EXPECT_TRUE(e.Log().Texts(engine::LogLevel::Error).empty());
  EXPECT_EQ(engine::TweenRunner::Of(e).ActiveCount(), 0u);
}

// A component that starts a tween from inside a frame.
class Starter : public engine::Component {
 public:
  std::shared_ptr<engine::Tween> tween;

 protected:
  void OnUpdate() override {
    if (!tween) tween = engine::DOLocalMoveAxis(GetTransform(), 0, 1, 1);
  }
};

TEST_F(TweenTest, ATweenStartedDuringAFrameAdvancesFromTheNextOne) {
  auto* s = t->Object()->AddComponent<Starter>();
  e.Step(0.5f);
  ASSERT_TRUE(s->tween);
  EXPECT_FLOAT_EQ(s->tween->Elapsed(), 0);
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(s->tween->Elapsed(), 0.25f);
}

}  // namespace

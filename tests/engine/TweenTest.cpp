// The tween runner: time bases, easing, frame joining and targets that go away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace {

// Gives each test a fresh engine and one object whose transform most tweens move. `t` is
// initialised from `e`, and members are built in declaration order, so `e` has to stay declared
// above it.
class TweenTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::Transform* t = e.CreateObject("t")->GetTransform();
};

// The argument is the share of the duration that has passed, from 0 to 1. An input past the end,
// here 2, has to give the end value, so a frame that oversteps the duration cannot overshoot the
// target.
TEST(TweenEase, EndpointsAndDefault) {
  for (auto ease : {engine::Ease::Linear, engine::Ease::InQuad, engine::Ease::OutQuad, engine::Ease::InOutQuad}) {
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1), 1);
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 2), 1);  // clamped
  }
  // At half time the default ease is already three quarters of the way, where Linear would give
  // 0.5 and InQuad 0.25. Tests that check a value in mid-run therefore set Linear first; those
  // that look only at the end can leave the default.
  EXPECT_FLOAT_EQ(engine::Evaluate(engine::Tween::kDefaultEase, 0.5f), 0.75f);
}

// Time scale 0 stands for a paused game. The scaled tween must not use up any of its second during
// the pause, while the one with SetUpdate(true) runs through it.
TEST_F(TweenTest, ScaledTweenStopsWhilePausedUnscaledOneRuns) {
  auto scaled = engine::DOLocalMoveAxis(t, 0, 10, 1);
  auto unscaled = engine::DOScale(t, {2, 2, 2}, 1);
  unscaled->SetUpdate(true).SetEase(engine::Ease::Linear);
  e.Time().timeScale = 0;
  e.StepFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
  // Five frames of 0.1 s are half of the one second, so the scale is half way from 1 to 2.
  EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-4);
  // Six more frames make 1.1 s. The spare frame matters because sums of 0.1f need not reach
  // exactly 1; the overshoot is clamped, so the scale can be compared exactly.
  e.StepFrames(6, 0.1f);
  EXPECT_EQ(t->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_FALSE(unscaled->IsActive());
  EXPECT_TRUE(scaled->IsActive());
  e.Time().timeScale = 1;
  // The paused tween still has its whole second to run, so it needs eleven frames of its own.
  e.StepFrames(11, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 10);
  EXPECT_EQ(engine::TweenRunner::Of(e).ActiveCount(), 0u);
}

// A duration of 0 does not mean "set now": creating the tween leaves the transform alone, and the
// first step writes the end value.
TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstStepAndCallsBack) {
  int done = 0;
  engine::DOLocalMoveAxis(t, 1, 4, 0)->OnComplete([&] { ++done; });
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
  e.Step(0.02f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 4);
  // The second step shows that the completion callback is not raised again once the tween has
  // ended.
  e.Step(0.02f);
  EXPECT_EQ(done, 1);
}

// Covers two ways to stop early: a plain Kill, which leaves the value where it was, and the loss
// of the target, which must not log an error.
TEST_F(TweenTest, KilledOrOrphanedTweensStopSilently) {
  auto killed = engine::DOLocalMoveAxis(t, 2, 5, 1);
  killed->Kill();
  engine::SceneObject* other = e.CreateObject("o");
  engine::DOScale(other->GetTransform(), {3, 3, 3}, 1);
  // One step first, so the scale tween is under way when its target is destroyed.
  e.Step(0.1f);
  e.Destroy(other);
  // Twenty frames are 2 s, twice the tweens' duration, so a tween that had survived would have
  // moved z or touched the destroyed target by now.
  e.StepFrames(20, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().z, 0);
  EXPECT_TRUE(e.Log().Texts(engine::LogLevel::Error).empty());
  EXPECT_EQ(engine::TweenRunner::Of(e).ActiveCount(), 0u);
}

// A component that starts a tween from inside a frame.
class Starter : public engine::Component {
 public:
  // Kept so that the test can read the elapsed time, and so that OnUpdate can tell that it has
  // already started its tween.
  std::shared_ptr<engine::Tween> tween;

 protected:
  void OnUpdate() override {
    // Without the null test each frame would start another tween and replace the one being
    // checked.
    if (!tween) tween = engine::DOLocalMoveAxis(GetTransform(), 0, 1, 1);
  }
};

// The frame in which a tween is made does not count for it. The first step lasts 0.5 s, yet the
// elapsed time stays 0; the second adds exactly its own 0.25 s.
TEST_F(TweenTest, ATweenStartedDuringAFrameAdvancesFromTheNextOne) {
  auto* s = t->Object()->AddComponent<Starter>();
  e.Step(0.5f);
  ASSERT_TRUE(s->tween);
  EXPECT_FLOAT_EQ(s->tween->Elapsed(), 0);
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(s->tween->Elapsed(), 0.25f);
}

}  // namespace

// ---- loops, callbacks, control, sequences, shake ----

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec3;

TEST(TweenEase, QuarterPoints) {
  // q1, q2 and q3 are the expected values at 0.25, 0.5 and 0.75. For example OutCubic at a quarter
  // is 1 - 0.75^3 = 0.578125, and InOutQuad is 2 * 0.25^2 = 0.125. Flash does not rise steadily:
  // it is at 1 after a quarter, back at 0.5 half way and at 1 again at three quarters.
  struct Row {
    Ease ease;
    float q1, q2, q3;
  } rows[] = {
      {Ease::Linear, 0.25f, 0.5f, 0.75f},         {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
      {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},   {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
      {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f}, {Ease::Flash, 1.0f, 0.5f, 1.0f},
  };
  for (const Row& r : rows) {
    // Rows have no name, so a failure shows the number of the enum value.
    SCOPED_TRACE(static_cast<int>(r.ease));
    EXPECT_NEAR(engine::Evaluate(r.ease, 0.25f), r.q1, 1e-5);
    EXPECT_NEAR(engine::Evaluate(r.ease, 0.5f), r.q2, 1e-5);
    EXPECT_NEAR(engine::Evaluate(r.ease, 0.75f), r.q3, 1e-5);
    EXPECT_NEAR(engine::Evaluate(r.ease, 0), 0, 1e-6);
    EXPECT_NEAR(engine::Evaluate(r.ease, 1), 1, 1e-6);
  }
}

// The throwing tween is made between two sound ones, so the test covers tweens on both sides of it
// in the order of creation.
TEST_F(TweenTest, AThrowingSetterEndsOnlyItsTweenAndIsLogged) {
  float a = 0, c = 0;
  auto& runner = engine::TweenRunner::Of(e);
  auto first = runner.To(t, 0.0f, 1.0f, 1, [&](float v) { a = v; });
  auto bad = runner.To(t, 0.0f, 1.0f, 1, [](float) { throw std::runtime_error("setter broke"); });
  auto third = runner.To(t, 0.0f, 1.0f, 1, [&](float v) { c = v; });
  e.StepFrames(12, 0.1f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_FALSE(bad->IsActive());
  // One entry after twelve frames: the tween ends at its first throw, so its setter is not called
  // again in the later frames.
  EXPECT_EQ(e.Log().Texts(engine::LogLevel::Exception).size(), 1u);
}

// Runs the same two loops with both loop types. Completion is raised once for the whole run, not
// once per loop.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // At 1.25 s the tween is a quarter into loop two: Restart has gone from 0 to 2.5 again, Yoyo
  // from 10 back to 7.5. After two loops Restart rests at 10 and Yoyo at its start, 0.
  struct Row {
    LoopType type;
    float inLoopTwo, end;
  } rows[] = {{LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}};
  for (const Row& r : rows) {
    // The tween starts from the current position. Without this reset the second row would begin at
    // 10, where the first one ended, and would have no distance to cover.
    t->SetLocalPosition({});
    int completes = 0;
    auto tw = engine::DOLocalMoveAxis(t, 0, 10, 1);
    tw->SetEase(Ease::Linear).SetLoops(2, r.type).OnComplete([&] { ++completes; });
    e.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 7.5f);
    e.StepFrames(2, 0.25f);  // 0.25 into loop two
    EXPECT_FLOAT_EQ(t->LocalPosition().x, r.inLoopTwo);
    // Nine frames in all are 2.25 s, past the end of the second loop at 2 s.
    e.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, r.end);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw->IsActive());
  }
}

// A tween without callbacks takes the runner's short step while it stays inside one loop; the
// same tween with an update callback takes the general one. Both must set the same values, bit
// for bit, through loop ends, the end of the run and the cut-back of endless time.
TEST_F(TweenTest, PlainAndCallbackTweensSetTheSameValues) {
  // Frame counts are chosen for steps of 0.07 s. The single run ends at 1.3 s, between frames 18
  // (1.26 s) and 19 (1.33 s). The counted yoyo ends at 0.2 + 3 * 0.9 = 2.9 s, within its 4.2 s.
  // The endless rows get 14 s, which is 28 loops of 0.5 s.
  struct Row {
    const char* name;
    int loops;
    LoopType type;
    float duration, delay;
    int frames;
  } rows[] = {{"one run", 1, LoopType::Restart, 1.3f, 0, 40},
              {"counted yoyo", 3, LoopType::Yoyo, 0.9f, 0.2f, 60},
              {"endless restart past the cut", -1, LoopType::Restart, 0.5f, 0, 200},
              {"endless yoyo", -1, LoopType::Yoyo, 0.7f, 0.05f, 200}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    engine::Transform* plain = e.CreateObject("plain")->GetTransform();
    engine::Transform* general = e.CreateObject("general")->GetTransform();
    std::vector<std::shared_ptr<engine::Tween>> tweens;
    // Both tweens get the same settings, and this order fixes the indices used below: 0 is the
    // plain one, 1 the general one.
    for (engine::Transform* x : {plain, general}) {
      auto tw = engine::DOLocalMove(x, {3, -2, 7}, r.duration);
      tw->SetEase(Ease::InOutQuad).SetLoops(r.loops, r.type).SetDelay(r.delay);
      tweens.push_back(tw);
    }
    // An empty callback is the only difference between the two tweens.
    tweens[1]->OnUpdate([] {});
    for (int f = 0; f < r.frames; ++f) {
      e.Step(0.07f);
      const engine::Vec3 a = plain->LocalPosition(), b = general->LocalPosition();
      // Compared with ASSERT_EQ and not ASSERT_FLOAT_EQ, since a tolerance of a few units in the
      // last place would hide a difference between the two paths. The first mismatch ends the test
      // and names its frame.
      ASSERT_EQ(a.x, b.x) << "frame " << f;
      ASSERT_EQ(a.y, b.y) << "frame " << f;
      ASSERT_EQ(a.z, b.z) << "frame " << f;
      ASSERT_EQ(tweens[0]->Elapsed(), tweens[1]->Elapsed()) << "frame " << f;
      ASSERT_EQ(tweens[0]->IsActive(), tweens[1]->IsActive()) << "frame " << f;
    }
  }
}

TEST_F(TweenTest, DelayRelativeAndCallbackOrder) {
  // Collects one letter per call: v from the setter, s, u and c from the start, update and
  // complete callbacks. The order can then be compared as plain text.
  std::string order;
  float value = 3;
  auto tw = engine::TweenRunner::Of(e).To(
      t, [&] { return value; }, [&](float v) { value = v; order += 'v'; }, 2.0f, 1);
  // With SetRelative the 2 is a distance, not a goal: the value runs from 4 to 4 + 2 = 6.
  tw->SetDelay(0.5f).SetRelative().SetEase(Ease::Linear);
  tw->OnStart([&] { order += 's'; }).OnUpdate([&] { order += 'u'; }).OnComplete([&] { order += 'c'; });
  value = 4;  // the start value is read when the delay ends
  e.Step(0.25f);
  EXPECT_EQ(order, "");
  // This step uses up the delay of 0.5 s exactly. The tween starts with no time of its own
  // elapsed, so it sets the unchanged 4, and the start callback comes before the setter and the
  // update callback after it.
  e.Step(0.25f);
  EXPECT_EQ(order, "svu");
  EXPECT_FLOAT_EQ(value, 4);
  e.Step(0.25f);
  EXPECT_FLOAT_EQ(value, 4.5f);
  e.StepFrames(10, 0.25f);
  EXPECT_FLOAT_EQ(value, 6);
  // Completion comes last and once, although the ten frames go on for well over a second after the
  // end.
  EXPECT_EQ(order.back(), 'c');
  EXPECT_EQ(std::count(order.begin(), order.end(), 'c'), 1);
}

// Kill(true) jumps to the end value and raises completion at once, inside the call. The second
// Kill(true) must find nothing left to do.
TEST_F(TweenTest, KillWithCompleteLandsOnTheEndOnceAndKillOfATargetTakesAll) {
  int completes = 0;
  auto tw = engine::DOLocalMove(t, {1, 2, 3}, 1);
  tw->OnComplete([&] { ++completes; });
  auto scale = engine::DOScale(t, {2, 2, 2}, 1);
  e.Step(0.1f);
  tw->Kill(true);
  tw->Kill(true);
  EXPECT_EQ(t->LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(engine::DOKill(t), 1);  // the scale tween; the killed one is no longer counted
  EXPECT_FALSE(scale->IsActive());
  // The scale is caught part of the way by the plain kill. The test compares against whatever
  // value it had, since the point is only that it no longer changes.
  const Vec3 held = t->LocalScale();
  e.StepFrames(20, 0.1f);
  EXPECT_EQ(t->LocalScale(), held);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PauseFreezesResumeContinuesBackwardsReturnsToTheStart) {
  auto tw = engine::DOLocalMoveAxis(t, 1, 10, 1);
  // With auto-kill off the tween stays active after its end, which PlayBackwards below relies on.
  tw->SetEase(Ease::Linear).SetAutoKill(false);
  e.StepFrames(3, 0.1f);
  tw->Pause();
  e.StepFrames(5, 0.1f);
  EXPECT_NEAR(t->LocalPosition().y, 3, 1e-4);
  tw->Play();
  // Three frames before the pause and eight after it make 1.1 s; the five paused frames do not
  // count.
  e.StepFrames(8, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 10);
  EXPECT_TRUE(tw->IsComplete());
  EXPECT_TRUE(tw->IsActive());  // auto-kill off
  tw->PlayBackwards();
  // Four frames back from 10 give 6, so the way back is counted from the end at 1 s and not from
  // the 1.1 s that were stepped.
  e.StepFrames(4, 0.1f);
  EXPECT_NEAR(t->LocalPosition().y, 6, 1e-4);
  e.StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
  // Arriving at the start stops the tween but does not make it complete; only the end does that.
  EXPECT_FALSE(tw->IsPlaying());
  EXPECT_FALSE(tw->IsComplete());
}

// Follows one sequence along its timeline, checking values and callback order at each stage.
TEST_F(TweenTest, SequenceWithJoinIntervalAndCallbacks) {
  auto& runner = engine::TweenRunner::Of(e);
  auto seq = runner.MakeSequence();
  std::vector<std::string> log;
  auto move = engine::DOLocalMoveAxis(t, 0, 10, 1);
  auto scale = engine::DOScale(t, {3, 3, 3}, 0.5f);
  auto up = engine::DOLocalMoveAxis(t, 1, 4, 1);
  // Linear makes each value proportional to time, so the checks below can be worked out by hand.
  for (auto* tw : {move.get(), scale.get(), up.get()}) tw->SetEase(Ease::Linear);
  move->OnComplete([&] { log.push_back("move"); });
  scale->OnComplete([&] { log.push_back("scale"); });
  // Join places the scale at the start of the tween appended before it. Timeline: move 0 to 1 s,
  // scale 0 to 0.5 s, interval 1 to 1.5 s, the "mark" callback at 1.5 s, up 1.5 to 2.5 s. The
  // joined scale is the shorter one and adds nothing to the length of 2.5 s.
  seq->Append(move).Join(scale).AppendInterval(0.5f).AppendCallback([&] { log.push_back("mark"); }).Append(up);
  seq->OnComplete([&] { log.push_back("seq"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  EXPECT_EQ(runner.ActiveCount(), 1u);  // the children belong to the sequence
  e.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(t->LocalScale().x, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"scale"}));
  e.StepFrames(3, 0.25f);  // 1.25: in the interval
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"scale", "move"}));
  // At 1.5 s the callback runs and `up` begins in the same step with no time of its own, so y is
  // still 0.
  e.Step(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"scale", "move", "mark"}));
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
  e.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 2);
  // Pausing the sequence holds its children too: y stays at 2 for a whole second and then goes on
  // from there.
  seq->Pause();
  e.StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 2);
  seq->Play();
  e.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 4);
  // The sequence reports its end after its last child has reached its goal.
  EXPECT_EQ(log.back(), "seq");
  EXPECT_EQ(runner.ActiveCount(), 0u);
}

// An endless sequence never completes by itself, so the single completion counted here comes from
// Kill(true).
TEST_F(TweenTest, YoyoSequenceLoopsBackAndKillingItCompletesItsChildren) {
  auto seq = engine::TweenRunner::Of(e).MakeSequence();
  auto move = engine::DOLocalMoveAxis(t, 0, 10, 1);
  move->SetEase(Ease::Linear);
  int completes = 0;
  seq->Append(move).SetLoops(-1, LoopType::Yoyo);
  seq->OnComplete([&] { ++completes; });
  e.StepFrames(5, 0.25f);  // a quarter of the way back
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 7.5f);
  e.StepFrames(26, 0.25f);  // 7.75 s: loop seven, back again
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.5f);
  // x reads 2.5 at both times, but in opposite directions: at 7.75 s three quarters of the way
  // back, at 8.25 s a quarter of the way out. The forward loop is why the kill lands on 10 and not
  // on 0.
  e.StepFrames(2, 0.25f);  // 8.25 s: loop eight, forwards
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.5f);
  seq->Kill(true);  // the end of the current loop
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 10);
  EXPECT_EQ(completes, 1);
}

// LocalAxisAdd adds turns instead of heading for an angle, so whole turns are kept. -1080 - 420 =
// -1500, which is four full turns and -60 degrees, read back as 300.
TEST_F(TweenTest, SpinningWheelPlanRestsAtMinusSixty) {
  auto seq = engine::TweenRunner::Of(e).MakeSequence();
  auto spin = engine::DOLocalRotate(t, {0, 0, -1080}, 2, engine::RotateMode::LocalAxisAdd);
  auto settle = engine::DOLocalRotate(t, {0, 0, -420}, 1.1f, engine::RotateMode::LocalAxisAdd);
  spin->SetEase(Ease::Linear);
  seq->Append(spin).Append(settle);
  EXPECT_FLOAT_EQ(seq->Duration(), 3.1f);
  // One of the two seconds at a steady pace is half of -1080, and -540 reads as 180.
  e.StepFrames(10, 0.1f);  // -540
  EXPECT_NEAR(t->LocalRotation().EulerAngles().z, 180, 1e-2);
  e.StepFrames(21, 0.1f);
  // 31 frames of 0.1 s are 3.1 s only up to rounding; the extra frame makes sure the end is
  // passed.
  e.Step(0.1f);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_NEAR(t->LocalRotation().EulerAngles().z, 300, 1e-2);
}

// From 350 to 10 the short way is 20 degrees through 0. A quarter of it gives 355 and three
// quarters 365, read as 5; the long way would be at 265 after the first step.
TEST_F(TweenTest, FastRotationTakesTheShortWay) {
  t->SetLocalRotation(engine::Quat::Euler({0, 0, 350}));
  engine::DOLocalRotate(t, {0, 0, 10}, 1)->SetEase(Ease::Linear);
  e.Step(0.25f);
  EXPECT_NEAR(t->LocalRotation().EulerAngles().z, 355, 1e-2);
  e.StepFrames(2, 0.25f);
  EXPECT_NEAR(t->LocalRotation().EulerAngles().z, 5, 1e-2);
}

TEST_F(TweenTest, SeededShakeRepeatsAndEndsAtItsStart) {
  // Plays one whole shake and returns its first nine positions. The three frames after that pass
  // the end at 1 s, so the shake is over before `rng`, handed over by address, goes out of scope
  // and before the next run begins.
  auto run = [&](uint64_t seed) {
    t->SetLocalPosition({1, 2, 3});
    engine::Random rng(seed);
    engine::DOShakePosition(t, 1, {2, 2, 0}, 10, 90, false, true, &rng);
    std::vector<Vec3> path;
    for (int i = 0; i < 9; ++i) {
      e.Step(0.1f);
      path.push_back(t->LocalPosition());
    }
    e.StepFrames(3, 0.1f);
    EXPECT_EQ(t->LocalPosition(), (Vec3{1, 2, 3}));
    return path;
  };
  const auto a = run(7), b = run(7);
  EXPECT_EQ(a, b);
  // Guards against an empty success: a shake that never moved would also repeat itself and stay
  // within the bounds.
  bool moved = false;
  for (const Vec3& p : a) {
    moved = moved || !(p == Vec3{1, 2, 3});
    // The strength is 2 on x and 0 on z, so x stays within 2 of its start and z does not move at
    // all.
    EXPECT_LE(std::fabs(p.x - 1), 2.0001f);
    EXPECT_FLOAT_EQ(p.z, 3);
  }
  EXPECT_TRUE(moved);
  EXPECT_NE(run(8), a);
}

TEST_F(TweenTest, WorldMovesFollowTheParent) {
  engine::Transform* parent = e.CreateObject("p")->GetTransform();
  parent->SetLocalPosition({10, 0, 0});
  // With false the local position stays 0, so the world position starts at the parent's 10. Half
  // way to world 20 is 15, which is 5 in the parent's space.
  t->SetParent(parent, false);
  engine::DOMoveX(t, 20, 1)->SetEase(Ease::Linear);
  engine::DOMove(e.CreateObject("q")->GetTransform(), {1, 1, 1}, 0);
  e.StepFrames(5, 0.1f);
  EXPECT_NEAR(t->Position().x, 15, 1e-4);
  EXPECT_NEAR(t->LocalPosition().x, 5, 1e-4);
}

}  // namespace

// ---- canvas widgets ----

namespace {

// Each canvas tween reads its start value when it begins to run, and changes only its own part of
// the value.
TEST_F(TweenTest, CanvasFadesAndAnchoredMoveStartWhenTheyStart) {
  engine::SceneObject* o = e.CreateObject("ui");
  auto* rect = o->AddComponent<engine::RectTransform>();
  auto* image = o->AddComponent<engine::Image>();
  auto* group = o->AddComponent<engine::CanvasGroup>();
  rect->SetAnchoredPosition3D({10, 20, 5});
  engine::DOFade(image, 0, 1)->SetEase(Ease::Linear);
  engine::DOFade(group, 0.5f, 1)->SetEase(Ease::Linear).SetDelay(0.5f);
  // The goal has only x and y. Half way from (10, 20) to (30, 0) is (20, 10), and z keeps its 5.
  engine::DOAnchorPos(rect, {30, 0}, 1)->SetEase(Ease::Linear);
  group->alpha = 0.9f;  // read when the delay ends
  e.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(image->color.r, 1);
  EXPECT_EQ(rect->anchoredPosition3D, (Vec3{20, 10, 5}));
  EXPECT_FLOAT_EQ(group->alpha, 0.9f);
  // The group fade began at 0.5 s from 0.9, so at 1 s it is half way to 0.5, at 0.7.
  e.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.7f);
  // The group fade still has half a second to run here, so its tween has to go with the object.
  e.Destroy(o);
  e.StepFrames(8, 0.25f);
  EXPECT_EQ(engine::TweenRunner::Of(e).ActiveCount(), 0u);
  // The cast picks the overload, since a bare nullptr fits more than one. A null target gives back
  // a null tween, so a chained call on the result would need a check first.
  EXPECT_EQ(engine::DOFade(static_cast<engine::Graphic*>(nullptr), 0, 1), nullptr);
}

TEST_F(TweenTest, WorldRotationTakesTheShortWayAndMadeTweensAreRecordedWhenAsked) {
  auto& runner = engine::TweenRunner::Of(e);
  // Has to be set before the tweens are made; those made while it is off leave no record, as the
  // end of the test shows.
  runner.recordMade = true;
  t->SetRotation(engine::Quat::Euler({0, 350, 0}));
  engine::DORotate(t, {0, 10, 0}, 1)->SetEase(engine::Ease::Linear);
  float level = 0;
  runner.To(t->Object(), [&] { return level; }, [&](float v) { level = v; }, 1, 2)->SetUpdate(true);
  e.StepFrames(2, 0.25f);
  // Half way along the 20 degrees through 0, not the 340 the other way.
  const engine::Vec3 f = t->Rotation() * engine::Vec3{0, 0, 1};
  EXPECT_NEAR(f.x, 0, 1e-4f);
  // Facing backwards would also give x = 0, so only z tells the short way from the long one.
  EXPECT_GT(f.z, 0.99f);
  ASSERT_EQ(runner.MadeTweens().size(), 2u);
  EXPECT_STREQ(runner.MadeTweens()[0].kind, "DORotate");
  EXPECT_STREQ(runner.MadeTweens()[1].kind, "To");
  EXPECT_FLOAT_EQ(runner.MadeTweens()[1].duration, 2);
  // The record holds the tween weakly, so lock() can give null. Here the tween is 0.5 s into its 2
  // s and still alive.
  auto level2 = runner.MadeTweens()[1].tween.lock();
  ASSERT_TRUE(level2);
  EXPECT_TRUE(level2->Unscaled());
  e.StepFrames(2, 0.25f);
  const engine::Vec3 g = t->Rotation() * engine::Vec3{0, 0, 1};
  EXPECT_NEAR(g.x, std::sin(10 * 3.14159265f / 180), 1e-4f);
  runner.recordMade = false;
  runner.ClearMadeTweens();
  engine::DOMove(t, {1, 0, 0}, 1);
  EXPECT_TRUE(runner.MadeTweens().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "frame/SignGesture.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class GestureDriver : public engine::Component {
 public:
  std::unique_ptr<SignGesture> gesture;

 protected:
  void OnUpdate() override {
    if (gesture) gesture->Update();
  }
};

class SignGestureTest : public testing::ClientTest {
 protected:
  // A recogniser stepped once per frame by a component, as its owner does.
  SignGesture& Make(int hitCount, float turnAngle = 36) {
    m_driver = E().CreateObject("gesture")->AddComponent<GestureDriver>();
    m_driver->gesture = std::make_unique<SignGesture>(hitCount, turnAngle, [this](bool cw) { calls.push_back(cw); });
    return *m_driver->gesture;
  }

  void Press(engine::Vec2 p) {
    E().Inputs().SetPointer(p);
    E().Inputs().SetButton(0, true);
    E().Step(0.02f);
  }
  void MoveTo(engine::Vec2 p) {
    E().Inputs().SetPointer(p);
    E().Step(0.02f);
  }
  void Release() {
    E().Inputs().SetButton(0, false);
    E().Step(0.02f);
  }

  // One stroke of straight lines of `length` pixels, one pointer sample every `step` pixels
  // (one per frame); `turns` are the changes of heading between the lines in degrees,
  // positive for clockwise on screen (y up). Like a hand, the samples wobble half a pixel off
  // the line (every 20 pixels); an exactly straight path would meet the recogniser's rule that
  // a cosine rounded past 1 is a turn.
  void Stroke(const std::vector<float>& turns, float length = 200, float step = 20) {
    engine::Vec2 vertex{600, 400};
    float heading = 0;
    Press(vertex);
    for (size_t line = 0; line <= turns.size(); ++line) {
      if (line > 0) heading -= turns[line - 1];
      const float rad = heading * std::numbers::pi_v<float> / 180;
      const engine::Vec2 dir{std::cos(rad), std::sin(rad)};
      const engine::Vec2 across{-dir.y, dir.x};
      const int samples = static_cast<int>(length / step);
      for (int k = 1; k <= samples; ++k) {
        const float along = step * static_cast<float>(k);
        const float wobble = k < samples && static_cast<int>(along / 20) % 2 == 1 ? 0.5f : 0.0f;
        MoveTo(vertex + dir * along + across * wobble);
      }
      vertex = vertex + dir * (step * static_cast<float>(samples));
    }
    Release();
  }

  size_t CallBackLines() {
    size_t n = 0;
    for (const auto& t : E().Log().Texts(engine::LogLevel::Info)) n += t == "CallBack";
    return n;
  }

  std::vector<bool> calls;
  GestureDriver* m_driver = nullptr;
};

TEST_F(SignGestureTest, DerivedThresholds) {
  SignGesture& g = Make(5);
  EXPECT_EQ(g.HitCount(), 4);
  EXPECT_FLOAT_EQ(g.TurnAngle(), 144);
  EXPECT_FLOAT_EQ(g.FaultTolerantAngle(), 46.08f);
  EXPECT_FLOAT_EQ(g.FaultTolerantDist(), 15);  // 2 % of the 750-pixel side
}

TEST_F(SignGestureTest, StrokesAndTheirOutcome) {
  struct Case {
    const char* name;
    std::vector<float> turns;
    std::vector<bool> calls;
  };
  const Case cases[] = {
      {"clockwise star", {144, 144, 144, 144}, {true}},
      {"counter-clockwise star", {-144, -144, -144, -144}, {false}},
      {"a fifth turn", {144, 144, 144, 144, 144}, {}},
      {"three turns", {144, 144, 144}, {}},
      {"a turn in the other sense neither counts nor fails", {144, -144, 144, 144, 144}, {true}},
      {"turns within the tolerance", {101, 170, 101, 170}, {true}},
      {"a turn just outside the tolerance", {144, 95, 144, 144}, {}},
      {"a 60 degree turn fails the figure", {144, 60, 144, 144, 144}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    E().Log().Clear();
    Make(5);
    Stroke(c.turns);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(CallBackLines(), c.calls.size());
    m_driver->gesture.reset();
  }
}

TEST_F(SignGestureTest, AFailedStrokeIsIgnoredUntilReleaseAndTheNextStartsClean) {
  SignGesture& g = Make(5);
  Stroke({144, 60});
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(g.BadMode());
  EXPECT_EQ(g.CurHitCount(), 0);

  // Inside a failed stroke the path is not followed at all.
  Press({600, 400});
  MoveTo({700, 400});
  MoveTo({800, 400});
  MoveTo({800 + 100 * std::cos(2.5f), 400 + 100 * std::sin(2.5f)});  // ~143 degrees
  MoveTo({800 + 200 * std::cos(2.5f), 400 + 200 * std::sin(2.5f)});
  MoveTo({900, 600});  // a 60-ish degree turn
  MoveTo({1000, 800});
  EXPECT_TRUE(g.BadMode());
  const engine::Vec3 frozen = g.PrevPos();
  MoveTo({10, 10});
  EXPECT_EQ(g.PrevPos(), frozen);
  Release();
  EXPECT_FALSE(g.BadMode());

  Stroke({144, 144, 144, 144});
  EXPECT_EQ(calls, (std::vector<bool>{true}));
}

TEST_F(SignGestureTest, ShortMovesDoNotMoveTheReferencePointButAddUp) {
  E().Dev().display.SetNative(2000, 500);  // threshold 10 pixels
  SignGesture& g = Make(5);
  ASSERT_FLOAT_EQ(g.FaultTolerantDist(), 10);
  Press({100, 100});
  EXPECT_EQ(g.PrevPos(), (engine::Vec3{100, 100, 0}));
  MoveTo({106, 100});
  EXPECT_EQ(g.PrevPos(), (engine::Vec3{100, 100, 0}));
  MoveTo({110, 100});  // exactly the threshold: not longer than it
  EXPECT_EQ(g.PrevPos(), (engine::Vec3{100, 100, 0}));
  MoveTo({111, 100});
  EXPECT_EQ(g.PrevPos(), (engine::Vec3{111, 100, 0}));
  Release();
  EXPECT_EQ(g.PrevPos(), engine::Vec3::Zero());
}

TEST_F(SignGestureTest, AStarOfMovesEachBelowTheThresholdIsStillRecognised) {
  Make(5);
  Stroke({144, 144, 144, 144}, 200, 10);  // 10-pixel samples, 15-pixel threshold
  EXPECT_EQ(calls, (std::vector<bool>{true}));
  calls.clear();
  // A figure too small for any move to count is nothing.
  Stroke({144, 144, 144, 144}, 14, 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SignGestureTest, ATapCallsOnlyAOneLineFigure) {
  Make(5);
  Press({300, 300});
  Release();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(CallBackLines(), 0u);

  m_driver->gesture = std::make_unique<SignGesture>(1, 36, [this](bool cw) { calls.push_back(cw); });
  Press({300, 300});
  EXPECT_TRUE(calls.empty());  // the call comes on release
  Release();
  EXPECT_EQ(calls, (std::vector<bool>{false}));
  EXPECT_EQ(CallBackLines(), 1u);
}

}  // namespace
}  // namespace yarv

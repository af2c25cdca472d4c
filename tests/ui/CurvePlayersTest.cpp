// The curve players on the unscaled clock, the arc layout and the position shake.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/animation/StarAndAnimatorTweens.h"
#include "ui/widgets/lists/NewDelayWidgets.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;

// Each test builds its own nodes and steps the engine mostly by 0.01 s. Fields such as
// startPlayTime and isStarted are read directly to see when a player starts, loops or stops.
class CurvePlayersTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A curve through (t0, v0) and (t1, v1), straight between them.
  static std::shared_ptr<engine::AnimationCurve> Line(float t0, float v0, float t1, float v1) {
    auto c = std::make_shared<engine::AnimationCurve>();
    // Using the slope as both tangents of both keys makes the segment straight, so expected values
    // can be worked out by proportion. t0 and t1 must differ, or this divides by zero.
    const float slope = (v1 - v0) / (t1 - t0);
    c->AddKey(engine::Keyframe{t0, v0, slope, slope});
    c->AddKey(engine::Keyframe{t1, v1, slope, slope});
    return c;
  }
};

TEST_F(CurvePlayersTest, ColourIsClampedAndTheAlphaRuleChoosesTheChannels) {
  struct Case {
    bool justAlpha, ignorAlpha;
    engine::Color atEnd;
  };
  // With JustAlpha off and IgnorAlpha on, the colour moves and alpha stays at 0.3. With both on,
  // JustAlpha wins: alpha moves and the colour stays at 0.9. With both off, all four channels
  // move.
  for (const Case& c : {Case{false, true, {0.5f, 0.25f, 1, 0.3f}}, Case{true, true, {0.9f, 0.9f, 0.9f, 0.8f}},
                        Case{false, false, {0.5f, 0.25f, 1, 0.8f}}}) {
    engine::Transform* t = Node("Img");
    // The start differs from MaxColor in every channel, so a channel that was written can be told
    // from one left alone.
    t->Object()->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 0.3f};
    auto* player = t->Object()->AddComponent<NewColorCurve>();
    player->MaxColor = {0.5f, 0.25f, 1, 0.8f};
    player->JustAlpha = c.justAlpha;
    player->IgnorAlpha = c.ignorAlpha;
    // The curve climbs to 2, twice what is needed for MaxColor, so the exact comparison at the end
    // holds only if the result is clamped.
    player->SetAnimationCurve(Line(0, 0, 1, 2));
    player->Play();
    // One frame in, the curve reads 0.02, so red is 0.5 * 0.02 = 0.01. Blending from the image's
    // own 0.9 would give a value near 0.9.
    E().Step(0.01f);
    engine::Color at = t->Object()->GetComponent<engine::Image>()->color;
    if (!c.justAlpha) {
      EXPECT_NEAR(at.r, 0.5f * 0.02f, 1e-4) << "from black";
    }
    E().StepFrames(100, 0.01f);
    EXPECT_EQ(t->Object()->GetComponent<engine::Image>()->color, c.atEnd) << c.justAlpha << c.ignorAlpha;
  }
}

// At speed 2 the one-second curve is over in 0.5 s. The 140 frames cover 1.4 s, which holds the
// restarts near 0.5 s and 1.0 s but not a third at 1.5 s.
TEST_F(CurvePlayersTest, ScaleLoopsEveryHalfSecondAtSpeedTwo) {
  engine::Transform* t = Node("S");
  auto* player = t->Object()->AddComponent<NewScaleCurve>();
  player->loop = true;
  player->speed = 2;
  player->Scale = {2, 2, 2};
  player->SetAnimationCurve(Line(0, 0, 1, 1));
  player->Play();
  std::vector<float> restarts;
  float last = player->startPlayTime;
  for (int i = 0; i < 140; ++i) {
    E().Step(0.01f);
    // A loop moves startPlayTime forward, so a changed value marks a restart. Restarts fall on
    // frames, hence the tolerance of just over one frame.
    if (player->startPlayTime != last) restarts.push_back(player->startPlayTime - last);
    last = player->startPlayTime;
  }
  ASSERT_EQ(restarts.size(), 2u);
  for (float r : restarts) EXPECT_NEAR(r, 0.5f, 0.011f);
}

TEST_F(CurvePlayersTest, ScaleRunsBackThroughTheListDelay) {
  engine::Transform* t = Node("S");
  auto* delay = t->Object()->AddComponent<NewListDelayCurve>();
  delay->Curve = Line(0, 0.3f, 1, 0.3f);  // 0.3 s whatever the time
  auto* player = t->Object()->AddComponent<NewScaleCurve>();
  player->SetAnimationCurve(Line(0, 0, 1, 1));
  player->Play();
  const float start = player->startPlayTime;
  // With a delay of 0.3 s, the expected scales at 0, 0.3 and 0.5 s are 0.3, 0 and 0.2: the curve
  // is run backwards until the delay is over, then forwards.
  for (float at : {0.0f, 0.3f, 0.5f}) {
    while (static_cast<float>(E().Time().unscaledTime) - start < at - 1e-4f) E().Step(0.01f);
    player->Play();
    // Putting the first start time back after Play() keeps the elapsed time counted from the same
    // moment in all three rounds.
    player->startPlayTime = start;
    // The frame's scale reads the curve at abs(elapsed - 0.3).
    E().Step(0);
    EXPECT_NEAR(t->LocalScale().x, std::fabs(static_cast<float>(E().Time().unscaledTime) - start - 0.3f), 1e-3) << at;
  }
}

TEST_F(CurvePlayersTest, PositionKeepsYWhenOffAndGoesOnWithASwappedCurve) {
  engine::Transform* t = Node("P");
  engine::RectTransform::Of(t->Object())->SetAnchoredPosition({0, 7});
  auto* player = t->Object()->AddComponent<NewPositionCurve>();
  player->ChangeY = false;
  player->FromPos = {10, 0, 0};
  player->Pos = {110, 50, 0};
  player->SetAnimationCurve(Line(0, 0, 1, 1));
  // The component was enabled when it was added, before its fields were set. Switching the object
  // off and on makes it enable again with the values above.
  t->Object()->SetActive(false);
  t->Object()->SetActive(true);  // enabling sets the offset and plays
  // The offset is Pos minus FromPos, with y included even though ChangeY is off.
  EXPECT_EQ(player->_OffsetValue, (engine::Vec3{100, 50, 0}));
  E().StepFrames(50, 0.01f);
  engine::Vec2 at = engine::RectTransform::Of(t->Object())->AnchoredPosition();
  EXPECT_NEAR(at.x, 10 + 100 * 0.5f, 0.01f);
  EXPECT_EQ(at.y, t->LocalPosition().y) << "the current local y";

  // The new curve reads 1.51 at 0.51 s, so x becomes 10 + 151 = 161. This fails if the swap resets
  // the start time, and it also shows that positions are not clamped to the end point.
  player->SetAnimationCurve(Line(0, 1, 1, 2));
  EXPECT_TRUE(player->isStarted);
  E().Step(0.01f);
  EXPECT_NEAR(engine::RectTransform::Of(t->Object())->AnchoredPosition().x, 10 + 100 * 1.51f, 0.01f)
      << "the new curve at the same elapsed time";
}

TEST_F(CurvePlayersTest, SwappingTheCurveStopsTheOtherPlayers) {
  engine::Transform* t = Node("E");
  auto* euler = t->Object()->AddComponent<NewEulerAngleCurve>();
  EXPECT_TRUE(euler->isStarted) << "played when enabled";
  // Unlike the position player, this one is stopped by a new curve and needs another Play().
  euler->SetAnimationCurve(Line(0, 0, 1, 1));
  EXPECT_FALSE(euler->isStarted);
  const engine::Quat before = t->LocalRotation();
  euler->Play();
  E().StepFrames(10, 0.01f);
  EXPECT_EQ(t->LocalRotation(), before) << "its step is empty";
}

// Neighbours are 24 degrees apart and the arc is centred on the number of children, so four of
// them start at -36. An inactive child gets no entry but keeps its place: of the three places -24,
// 0 and 24, the two active children take 0 and 24.
TEST_F(CurvePlayersTest, CurveGroupHangsActiveChildrenOnAnArc) {
  struct Case {
    int children;
    std::vector<bool> active;
    std::vector<engine::Vec2> expected;
  };
  const float r = 55;
  // Zero degrees is straight below the centre, at (0, -55), and positive angles go to the right.
  auto at = [r](float deg) {
    const float rad = deg * 3.1415927f / 180;
    return engine::Vec2{std::sin(rad) * r, -std::cos(rad) * r};
  };
  for (const Case& c : {Case{1, {true}, {{0, -55}}},
                        Case{4, {true, true, true, true}, {at(-36), at(-12), at(12), at(36)}},
                        Case{3, {false, true, true}, {at(0), at(24)}}}) {
    engine::Transform* root = Node("Group");
    auto* group = root->Object()->AddComponent<NewCurveGroup>();
    for (int i = 0; i < c.children; ++i) Node("c", root)->Object()->SetActive(c.active[static_cast<size_t>(i)]);
    group->StartEffect();
    ASSERT_EQ(group->mChilds.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      engine::Vec2 p = engine::RectTransform::Of(group->mChilds[i].trans->Object())->AnchoredPosition();
      EXPECT_NEAR(p.x, c.expected[i].x, 1e-3) << c.children << ":" << i;
      EXPECT_NEAR(p.y, c.expected[i].y, 1e-3) << c.children << ":" << i;
    }
  }
}

TEST_F(CurvePlayersTest, ShakeCallsBackOnceWithItsTransform) {
  engine::Transform* t = Node("Shake");
  auto* shake = t->Object()->AddComponent<NewDoShakePosition>();
  shake->mDuration = 0.2f;
  shake->mPos = {5, 5, 0};
  std::vector<engine::Transform*> calls;
  shake->StartPlayShakePosTween(NewDoShakePosition::CallBackShakePos::Lambda([&](engine::Transform* x) {
    calls.push_back(x);
  }));
  // 0.1 s is half of the duration, so no call yet. The 30 frames after it go well past the end,
  // which would reveal a second call.
  E().StepFrames(10, 0.01f);
  EXPECT_TRUE(calls.empty());
  E().StepFrames(30, 0.01f);
  EXPECT_EQ(calls, (std::vector<engine::Transform*>{t}));
}

TEST_F(CurvePlayersTest, StarRevealShowsOneStarPerWaitAndRestartsOnNewData) {
  auto* reveal = Node("Stars")->Object()->AddComponent<NewArenaStarScaleTween>();
  auto stars = [this] {
    std::vector<engine::Ref<engine::Transform>> out;
    for (int i = 0; i < 3; ++i) {
      engine::Transform* star = Node("star");
      // The parts start hidden, so a part found active later was switched on by the reveal.
      for (const char* child : {"Bright", "AddEffect", "LessEffect"}) Node(child, star)->Object()->SetActive(false);
      star->Object()->SetActive(false);
      out.emplace_back(star);
    }
    return out;
  };
  auto shown = [](const std::vector<engine::Ref<engine::Transform>>& list) {
    int n = 0;
    for (const auto& s : list) n += s->Object()->ActiveSelf() ? 1 : 0;
    return n;
  };
  int ended = 0;
  auto end = NewArenaStarScaleTween::TweenPlayEndCallBack::Lambda([&] { ++ended; });

  const auto first = stars();
  reveal->InitData(first, 0.5f, false, end);
  // 0.7 s lies between the first wait, over at 0.5 s, and the second, over at 1.0 s. With the flag
  // false, the star shows Bright and AddEffect.
  E().StepFrames(70, 0.01f);
  EXPECT_EQ(shown(first), 1);
  EXPECT_TRUE(first[0]->Find("Bright")->Object()->ActiveSelf());
  EXPECT_TRUE(first[0]->Find("AddEffect")->Object()->ActiveSelf());
  EXPECT_FALSE(first[0]->Find("LessEffect")->Object()->ActiveSelf());

  const auto second = stars();
  // New data while the first reveal still has two stars to go. If the old one ran on, it would
  // show more of the first list and call the shared end callback as well.
  reveal->InitData(second, 0.5f, true, end);
  std::vector<int> shownAt;
  int endedAt = -1;
  for (int f = 1; f <= 170; ++f) {
    E().Step(0.01f);
    // At most one entry is added per frame, so shownAt[i] is the frame on which star i was first
    // seen.
    if (static_cast<int>(shownAt.size()) < shown(second)) shownAt.push_back(f);
    if (endedAt < 0 && ended == 1) endedAt = f;
  }
  EXPECT_EQ(shown(first), 1) << "the replaced reveal shows no further star";
  ASSERT_EQ(shownAt.size(), 3u);
  // Each wait of 0.5 s at 0.01 s frames ends on the frame after it has run out.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(shownAt[i], 50 * static_cast<int>(i + 1), static_cast<int>(i + 1)) << i;
  EXPECT_EQ(endedAt, shownAt[2]) << "with the last star";
  EXPECT_FALSE(second[0]->Find("Bright")->Object()->ActiveSelf());
  EXPECT_TRUE(second[0]->Find("LessEffect")->Object()->ActiveSelf());

  // The end callback runs inside this call. A total of 2 also proves that the replaced reveal
  // never reported its end.
  reveal->InitData({}, 0.5f, false, end);
  EXPECT_EQ(ended, 2) << "no stars: at once";
}

}  // namespace
}  // namespace yarv::testing

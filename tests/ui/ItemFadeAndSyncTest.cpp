// The stepped item fade, the local placement sync and the collapsing group on stepped frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/animation/CollapsingGroup.h"
#include "ui/widgets/choosers/ItemFadeAndSync.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;

class ItemFadeAndSyncTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Raises the cap on a frame's time, so that the steps passed in below count in full and are
    // not cut short.
    E().Time().maximumDeltaTime = 10;
  }
  // Frames of dt until the alpha stops changing for a frame (at most `limit`); the frames in
  // which it changed.
  int StepsOf(engine::CanvasGroup* g, float dt, int limit = 500) {
    int changes = 0;
    // All `limit` frames run, even after the alpha has settled, so a late or extra change is
    // counted too. The limit must therefore exceed the number of steps expected.
    for (int i = 0; i < limit; ++i) {
      const float before = g->alpha;
      E().Step(dt);
      if (g->alpha != before) ++changes;
    }
    return changes;
  }
};

TEST_F(ItemFadeAndSyncTest, FadesStepOnGameTime) {
  auto* item = E().CreateObject("Item")->AddComponent<NewItemAlpha>();
  // The test adds no CanvasGroup; the item has one as soon as it is added.
  engine::CanvasGroup* g = item->mGroup.get();
  ASSERT_NE(g, nullptr);
  item->PlayAlpha();
  // From 1 to 0 in ten changes, 0.1 each on average. The other 20 of the 30 frames must change
  // nothing.
  EXPECT_EQ(StepsOf(g, 0.05f, 30), 10) << "ten steps of 0.05 s";
  EXPECT_EQ(g->alpha, 0);

  item->PlayAlpha();
  EXPECT_EQ(StepsOf(g, 0.05f, 5), 0) << "a fade-out from 0 does nothing";

  item->BackAlpha();
  // A frame of 1/60 s is shorter than the 0.05 s step of the fade-out. The way back to 1 takes 100
  // changes, 0.01 each on average, and the 50 frames left over add none.
  EXPECT_EQ(StepsOf(g, 1.0f / 60, 150), 100) << "one step a frame";
  EXPECT_EQ(g->alpha, 1);
}

TEST_F(ItemFadeAndSyncTest, PlacementFollowsPerFlagInLocalValues) {
  engine::Transform* parentA = E().CreateObject("A")->GetTransform();
  engine::Transform* parentB = E().CreateObject("B")->GetTransform();
  // Moves only the targets' parent, so that local and world values differ: t0 at local x 1 stands
  // at world x 101. A sync by world position would show up at once.
  parentB->SetPosition({100, 0, 0});
  auto make = [&](const char* name, engine::Transform* parent) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    t->SetParent(parent, false);
    return t;
  };
  engine::Transform* f0 = make("f0", parentA);
  engine::Transform* t0 = make("t0", parentB);
  engine::Transform* f1 = make("f1", parentA);
  engine::Transform* t1 = make("t1", parentB);
  auto* sync = E().CreateObject("Sync")->AddComponent<NewItemSynTransInfo>();
  sync->mSynItems = {f0, f1};
  sync->mTargtItems = {t0, t1};
  // The flag lists need not match the item lists in length: the surplus flag here has no pair and
  // must not log an error.
  sync->mSynPoss = {true, false, true};  // the third pair has no items
  sync->mSynRotations = {false, true};
  sync->mSynScales = {true, true};
  t0->SetLocalPosition({1, 2, 3});
  t1->SetLocalPosition({4, 5, 6});
  t1->SetLocalRotation(engine::Quat::Euler({0, 0, 90}));
  t0->SetLocalScale({2, 2, 2});
  t1->SetLocalScale({3, 3, 3});
  // Position is off for the second pair, so this value must outlast the sync, although its
  // rotation and scale are copied.
  f1->SetLocalPosition({7, 7, 7});
  E().Step(0.1f);
  EXPECT_EQ(f0->LocalPosition(), (engine::Vec3{1, 2, 3})) << "local, not world";
  EXPECT_EQ(f1->LocalPosition(), (engine::Vec3{7, 7, 7}));
  // Rotation is off for the first pair, so it keeps the identity.
  EXPECT_EQ(f0->LocalRotation(), engine::Quat{});
  EXPECT_EQ(f1->LocalRotation(), t1->LocalRotation());
  EXPECT_EQ(f0->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(f1->LocalScale(), (engine::Vec3{3, 3, 3}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ItemFadeAndSyncTest, GroupCollapsesStaggeredAndComesBack) {
  engine::Transform* group = E().CreateObject("Group")->GetTransform();
  engine::Transform* point = E().CreateObject("Point")->GetTransform();
  // The point the active children gather at; all of them start to its left.
  point->SetPosition({100, 0, 0});
  auto child = [&](const char* name, float x, bool active) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    t->SetParent(group, false);
    t->SetPosition({x, 5, 0});
    t->Object()->SetActive(active);
    return t;
  };
  engine::Transform* a = child("A", 0, true);
  // B is inactive when the widget is set up, so it takes no part: it stays at 20 and gets no fade
  // component.
  engine::Transform* b = child("B", 20, false);
  engine::Transform* c = child("C", 40, true);
  auto* widget = group->Object()->AddComponent<NewAutoHideOrSHowItem>();
  widget->point = point;
  // Init comes after the children are placed; the bring-back below returns them to these places.
  widget->Init();
  widget->SetTweenPlay(true);
  E().Step(0.05f);  // the tweens start in the next frame
  E().StepFrames(2, 0.05f);
  EXPECT_FLOAT_EQ(a->Position().x, 100) << "A over 0.1 s";
  // The same two frames make 0.1 s, which is enough for A but not for C. This shows that the
  // second active child takes longer.
  EXPECT_LT(c->Position().x, 100);
  E().StepFrames(2, 0.05f);
  EXPECT_FLOAT_EQ(c->Position().x, 100) << "C over 0.2 s";
  EXPECT_FLOAT_EQ(b->Position().x, 20);
  EXPECT_EQ(b->Object()->GetComponent<NewItemAlpha>(), nullptr);
  // One more second, ample time for the fade to end at 0.
  E().StepFrames(20, 0.05f);
  EXPECT_EQ(a->Object()->GetComponent<engine::CanvasGroup>()->alpha, 0);

  widget->SetTweenPlay(false);
  // 0.3 s brings both children home, to 0 and 40, while the fade-in may still be under way.
  E().StepFrames(6, 0.05f);
  EXPECT_FLOAT_EQ(a->Position().x, 0);
  EXPECT_FLOAT_EQ(c->Position().x, 40);
  EXPECT_GT(c->Object()->GetComponent<engine::CanvasGroup>()->alpha, 0) << "fading in";
  // The group is already out, so this call must not start the tweens again.
  widget->SetTweenPlay(false);
  E().StepFrames(2, 0.05f);
  EXPECT_FLOAT_EQ(a->Position().x, 0) << "a second bring-back does nothing";
}

}  // namespace
}  // namespace yarv::testing

// Nodes acting on one actor: moves along straight and curved paths, animator steps, attaching,
// scaling, one-step pose setting and the hero's flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Asset.h"
#include "fightview/ActorTasks.h"
#include "fightview/HeroBattleController.h"
#include "frame/XLuaGenConfig.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using engine::Quat;
using engine::Vec3;
using Curves = ActorMoveTask::AnimationCurveData;
using Mode = ActorMoveTask::TangentMode;

// The tolerance applies to each axis alone, not to the distance between the points. Paths that run
// through an approximated arc length need a wider one, so the retimed curve test passes 0.01.
void ExpectNearVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The lengths matter to the speed tests: "attack" lasts 1 and does not loop, so a node of 2 has to
// slow it down, while "slam" at 2.02 is only just longer than such a node.
const char* const kController = R"({
  "layers": [{"name": "Base", "default": "idle",
    "states": [{"name": "idle", "length": 1, "wrap": "loop"}, {"name": "attack", "length": 1},
               {"name": "slam", "length": 2.02}, {"name": "run", "length": 1, "wrap": "loop"}]}]})";

// Counts the jet calls instead of playing anything. It derives from HeroBattleController because
// HeroFlyTask plays the jet for such an actor but not for a plain Game::Gorun, as the flight test
// shows.
class TaskHero : public HeroBattleController {
 public:
  void PlayJetEffect() override { ++plays; }
  void StopJetEffect() override { ++stops; }
  int plays = 0, stops = 0;
};

// The tests drive their nodes by calling Enter, Execute and Exit themselves, so each step has
// exactly the length the test passes. The stage serves as the owner of the actor list and as a
// frame for positions.
class ActorTasksTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = Stage(10);
  }
  // Adds a parallel child that starts at 0. Given an actor, it replaces the stage's whole actor
  // list with that one and points the node at slot 0, so an earlier node of the same test no
  // longer finds its own actor there. With null, the list and the node's index stay untouched, for
  // tests that need no actor or set several themselves.
  template <class T>
  T* Node(Game::Creature* actor, float playTime = 3) {
    T* node = Child<T>(stage, false, 0, playTime, "node");
    node->stage = stage;
    if (actor) {
      stage->set_actors({actor});
      node->actorIndex = 0;
    }
    return node;
  }
  engine::Animator* Animate(Game::Creature* actor) {
    std::string error;
    auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(
        engine::AssetTypes::Read(engine::AnimatorController::kTag, {"ctrl", kController}, error));
    // EXPECT and not ASSERT, since a fatal gtest assertion returns without a value and so cannot
    // stand in a function that returns a pointer.
    EXPECT_TRUE(controller) << error;
    auto* a = actor->Object()->AddComponent<engine::Animator>();
    a->SetController(controller);
    // A speed that no node sets by itself, so finding 0.75 again after Exit proves that the old
    // value was put back and not merely reset to 1.
    a->speed = 0.75f;
    return a;
  }
  static Vec3 Pos(Game::Creature* c) { return c->Object()->GetTransform()->Position(); }

  ActorTimeLineStage* stage = nullptr;
};

// ---- straight moves ----

TEST_F(ActorTasksTest, DefaultMovePutsTheMoverOnTheSecondNodeFromTheFirstTick) {
  // The hero starts off the path at x = 3. Enter alone brings it to the path's first node at the
  // origin, and a tick of 0.033 is enough to reach the second one at z = 1, although the life time
  // is 1.
  Game::Creature* hero = Actor("hero", {}, {3, 0, 0});
  auto* move = Node<ActorMoveTask>(hero);
  EXPECT_FLOAT_EQ(move->lifeTime(), 1);
  ASSERT_TRUE(move->Enter());
  ExpectNearVec(Pos(hero), {0, 0, 0});
  move->Execute(0.033f);
  ExpectNearVec(Pos(hero), {0, 0, 1});
  // The node's own object follows the mover.
  ExpectNearVec(move->Object()->GetTransform()->Position(), {0, 0, 1});
  move->Exit();
  EXPECT_FALSE(move->m_startMove);
}

TEST_F(ActorTasksTest, StraightPathTimesAroundTheNodes) {
  struct Case {
    const char* name;
    std::vector<TimeLineKeyFrame> nodes;
    // Lengths of successive ticks, not points in time: {0.5, 0.5, 0.1} ends at 1.1.
    std::vector<float> steps;
    Vec3 expected;
  };
  // The node times count as seconds and are not stretched to moveTime 5. In the first case the
  // tick that reaches exactly 1 leaves the actor at z = 1, where the tick before had put it.
  // Before the first node's time the actor waits on that node: 0.2 is less than 0.5, so z stays 1.
  // At 1.5 it is halfway from (0,0,2) to (4,0,2), which is (2,0,2).
  const Case cases[] = {
      // Exactly at the last node's time the tick does not move; the next one lands on it.
      {"at last node", {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 2}, {}, 1}}, {0.5f, 0.5f}, {0, 0, 1}},
      {"after last node", {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 2}, {}, 1}}, {0.5f, 0.5f, 0.1f}, {0, 0, 2}},
      {"before first node", {{Vec3{0, 0, 1}, {}, 0.5f}, {Vec3{0, 0, 3}, {}, 1}}, {0.2f}, {0, 0, 1}},
      {"between nodes", {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 2}, {}, 1}, {Vec3{4, 0, 2}, {}, 2}}, {1.5f}, {2, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::Creature* hero = Actor("hero");
    auto* move = Node<ActorMoveTask>(hero);
    move->moveType = ActorMoveTask::MoveType::FixedTime;
    move->moveTime = 5;
    move->pathNodes = c.nodes;
    ASSERT_TRUE(move->Enter());
    for (float s : c.steps) move->Execute(s);
    ExpectNearVec(Pos(hero), c.expected);
    move->Exit();
  }
}

TEST_F(ActorTasksTest, DirectionModes) {
  // Climbing path: 2D turns only about the vertical axis, 3D pitches up.
  for (auto type : {ActorMoveTask::DirectionType::FollowPath_2D, ActorMoveTask::DirectionType::FollowPath_3D}) {
    Game::Creature* hero = Actor("hero");
    auto* move = Node<ActorMoveTask>(hero);
    move->directionType = type;
    move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{10, 10, 0}, {}, 1}};
    ASSERT_TRUE(move->Enter());
    move->Execute(0.5f);
    // Turning the local forward axis gives the facing direction, which is easier to compare than
    // quaternions, where q and -q mean the same rotation. The path climbs at 45 degrees along x,
    // so dropping the height leaves (1,0,0), and keeping it gives (1,1,0) scaled to length 1.
    const Vec3 fwd = hero->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1};
    if (type == ActorMoveTask::DirectionType::FollowPath_2D) {
      ExpectNearVec(fwd, {1, 0, 0});
    } else {
      ExpectNearVec(fwd, Vec3{1, 1, 0} / std::sqrt(2.0f));
    }
    move->Exit();
  }
  // Follow_Rotate without curve keys keeps the rotation.
  Game::Creature* hero = Actor("turner");
  // A yaw of 30 differs from both nodes' 0 and 90 and from their middle, 45, so a kept rotation
  // cannot be mistaken for a turned one.
  const Quat start = Quat::Euler({0, 30, 0});
  hero->Object()->GetTransform()->SetRotation(start);
  auto* move = Node<ActorMoveTask>(hero);
  move->directionType = ActorMoveTask::DirectionType::Follow_Rotate;
  move->pathNodes = {{Vec3{0, 0, 0}, Vec3{0, 0, 0}, 0}, {Vec3{0, 0, 5}, Vec3{0, 90, 0}, 1}};
  ASSERT_TRUE(move->Enter());
  move->Execute(0.5f);
  ExpectNearVec(hero->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1}, start * Vec3{0, 0, 1});
  // With the keys pushed it turns halfway between the nodes' rotations.
  move->ApplyToAnimationCurve();
  // A step of 0 applies the pose again without moving time on. The node is still at 0.5 of 1, so
  // the yaw halfway from 0 to 90 is 45.
  move->Execute(0.0f);
  ExpectNearVec(hero->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1}, Quat::Euler({0, 45, 0}) * Vec3{0, 0, 1});
}

TEST_F(ActorTasksTest, FreezeKeepsThePathWhereItLayInTheWorld) {
  Game::Creature* hero = Actor("hero");
  auto* move = Node<ActorMoveTask>(hero);
  move->timeLineType = TimeLineType::Stage;
  // The path follows the stage until this countdown ends. The first step of 0.2 leaves 0.1 of it,
  // and the second step uses that up.
  move->outOfControlTime = 0.3f;
  move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 10}, {}, 1}};
  ASSERT_TRUE(move->Enter());
  move->Execute(0.2f);
  ExpectNearVec(Pos(hero), {0, 0, 2});
  stage->Object()->GetTransform()->SetPosition({100, 0, 0});
  move->Execute(0.2f);  // the countdown runs out: frozen with the stage at 100
  ExpectNearVec(Pos(hero), {100, 0, 4});
  // Moving the stage after the freeze must have no effect: x stays 100, while z goes on from 4 to
  // 6 along the path.
  stage->Object()->GetTransform()->SetPosition({200, 0, 0});
  move->Execute(0.2f);
  ExpectNearVec(Pos(hero), {100, 0, 6});
  move->Exit();
  // The frozen copy belongs to one play. If it outlived Exit, the next play could start on a path
  // lying where the stage once stood.
  EXPECT_FALSE(move->m_noControlCurve);
}

TEST_F(ActorTasksTest, CurrentPositionOverrideLeavesTheAuthoredPathAlone) {
  Game::Creature* hero = Actor("hero", {}, {4, 0, 0});
  auto* move = Node<ActorMoveTask>(hero);
  move->UseActorCurPosOverrideNode0 = true;
  move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 10}, {}, 1}};
  // Two plays from different places on the same node. Halfway, the actor must be in the middle
  // between its own start and the last node: (2,0,5) for the first start and (-3,0,5) for the
  // second.
  for (Vec3 start : {Vec3{4, 0, 0}, Vec3{-6, 0, 0}}) {
    hero->Object()->GetTransform()->SetPosition(start);
    ASSERT_TRUE(move->Enter());
    ExpectNearVec(Pos(hero), start);  // no jump at entry
    move->Execute(0.5f);
    ExpectNearVec(Pos(hero), (start + Vec3{0, 0, 10}) * 0.5f);
    move->Exit();
    // The override may change only what the running play uses. Written into pathNodes, it would
    // replace the authored start for good.
    ExpectNearVec(move->pathNodes[0].position, {0, 0, 0});
  }
}

TEST_F(ActorTasksTest, DurationByMoveType) {
  struct Case {
    const char* name;
    ActorMoveTask::MoveType type;
    ActorMoveTask::PathWalkType walk;
    float speed;
    std::vector<TimeLineKeyFrame> nodes;
    float expected;
  };
  // The legs are 6 and 8 long, 14 together, so a speed of 7 takes 2 seconds. The node times are
  // all 0 and play no part in the durations expected here.
  const std::vector<TimeLineKeyFrame> line{{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 6}, {}, 0}, {Vec3{8, 0, 6}, {}, 0}};
  // By time, the speed of 10 is ignored. A speed of 0, a path without length and a path without
  // nodes must each give 0, never infinity, NaN or a read from an empty list.
  const Case cases[] = {
      {"by time", ActorMoveTask::MoveType::ByTime, ActorMoveTask::PathWalkType::Stright, 10, line, 1},
      {"by speed", ActorMoveTask::MoveType::BySpeed, ActorMoveTask::PathWalkType::Stright, 7, line, 2},
      {"speed 0", ActorMoveTask::MoveType::BySpeed, ActorMoveTask::PathWalkType::Stright, 0, line, 0},
      {"zero length", ActorMoveTask::MoveType::BySpeed, ActorMoveTask::PathWalkType::Stright, 5,
       {{Vec3{1, 1, 1}, {}, 0}, {Vec3{1, 1, 1}, {}, 0}}, 0},
      {"empty path", ActorMoveTask::MoveType::BySpeed, ActorMoveTask::PathWalkType::Curve, 5, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The life time is asked without entering the node, so no actor is needed.
    auto* move = Node<ActorMoveTask>(nullptr);
    move->moveType = c.type;
    move->pathWalkType = c.walk;
    move->moveSpeed = c.speed;
    move->pathNodes = c.nodes;
    EXPECT_FLOAT_EQ(move->lifeTime(), c.expected);
  }
}

TEST_F(ActorTasksTest, RetimedCurvePathPassesItsNodesAtTheirTimes) {
  Game::Creature* hero = Actor("hero");
  auto* move = Node<ActorMoveTask>(hero);
  move->pathWalkType = ActorMoveTask::PathWalkType::Curve;
  move->moveType = ActorMoveTask::MoveType::BySpeed;
  move->moveSpeed = 5;
  move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 5}, {}, 1}, {Vec3{0, 0, 10}, {}, 3}};
  // This call replaces the authored times with ones that fit the speed, so it has to come before
  // the reads below. The path is 10 long at speed 5: the middle node, 5 along, comes at 1 second,
  // and the last one at 2 instead of its authored 3. The tolerances allow for a length that is
  // only approximated.
  move->CaculateRelativeAnimationCurve();
  EXPECT_NEAR(move->approximateLength(), 10, 0.05f);
  EXPECT_NEAR(move->pathNodes[1].timePoint, 1, 0.02f);
  EXPECT_NEAR(move->pathNodes[2].timePoint, 2, 0.02f);
  EXPECT_NEAR(move->lifeTime(), 2, 0.02f);
  ASSERT_TRUE(move->Enter());
  // Steps by the computed time and not by a literal 1, so that the small error of the retiming
  // does not count against the position.
  move->Execute(move->pathNodes[1].timePoint);
  ExpectNearVec(Pos(hero), {0, 0, 5}, 0.01f);
  move->Execute(5);  // past the end: the last key is held
  ExpectNearVec(Pos(hero), {0, 0, 10}, 0.01f);
}

TEST_F(ActorTasksTest, BuildingTriggerLivesOnlyWhileMoving) {
  Game::Creature* hero = Actor("hero");
  auto* move = Node<ActorMoveTask>(hero);
  move->set_useBuildTransparent(true);
  // The transparency option is set and intied cleared before DoAwake, which is expected to leave a
  // trigger of the base size that is still switched off.
  move->intied = false;
  move->DoAwake();
  ASSERT_TRUE(move->m_viewCheckCollider);
  EXPECT_FALSE(move->m_viewCheckCollider->Enabled());
  ExpectNearVec(move->m_viewCheckCollider->size, ActorMoveTask::ms_baseTriggerSize);
  ASSERT_TRUE(move->Enter());
  EXPECT_TRUE(move->m_viewCheckCollider->Enabled());
  EXPECT_TRUE(move->m_viewCheckCollider->isTrigger);
  // The Rigidbody comes with Enter and is gone right after Exit, while the collider stays and is
  // only switched off, ready for another play.
  EXPECT_TRUE(move->Object()->GetComponent<engine::Rigidbody>());
  move->Exit();
  EXPECT_FALSE(move->m_viewCheckCollider->Enabled());
  EXPECT_FALSE(move->Object()->GetComponent<engine::Rigidbody>());
}

// ---- curve container ----

TEST_F(ActorTasksTest, CurveDataKeysTangentsAndRanges) {
  const std::vector<TimeLineKeyFrame> nodes{{Vec3{0, 0, 0}, {}, 0}, {Vec3{1, 0, 0}, {}, 1}, {Vec3{2, 0, 0}, {}, 2}};
  Curves flat, smooth;
  flat.PushDatas(&nodes, Mode::Flat);
  // Auto gives the inner key the slope between its neighbours, (2 - 0) / (2 - 0) = 1, and the
  // outer keys slope 0. A cubic's middle lies at the mean of its end values plus an eighth of
  // start slope minus end slope, times the key distance. So 0.5 becomes 0.5 - 0.125 = 0.375 in the
  // first half, and 1.5 becomes 1.625 in the second. Flat has slope 0 at each key and passes
  // through the plain mean.
  smooth.PushDatas(&nodes, Mode::Auto);
  EXPECT_NEAR(flat.Evaluate(0.5f).x, 0.5f, 1e-4f);
  EXPECT_NEAR(smooth.Evaluate(0.5f).x, 0.375f, 1e-4f);  // the inner key's slope 1
  EXPECT_NEAR(smooth.Evaluate(1.5f).x, 1.625f, 1e-4f);
  // End values held on both sides.
  EXPECT_FLOAT_EQ(smooth.Evaluate(-3).x, 0);
  EXPECT_FLOAT_EQ(smooth.Evaluate(9).x, 2);

  EXPECT_EQ(smooth.Count(), 3);
  EXPECT_FLOAT_EQ(smooth.lifeTime(), 2);
  EXPECT_EQ(smooth.GetNextIndexViaTime(0.5f), 1);
  // A time past the last key gives the last index, not one beyond it, so the result can be used as
  // an index as long as there are keys.
  EXPECT_EQ(smooth.GetNextIndexViaTime(7), 2);
  // Indices outside the keys give an empty result on both sides, which callers must test before
  // they dereference it.
  EXPECT_FALSE(smooth.GetValue(3));
  EXPECT_FALSE(smooth.GetValue(-1));

  auto copy = Curves::Copy(&smooth);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->currentMode, Mode::Auto);
  // The same 0.375 as the source shows that the copy took over the tangents too, since flat keys
  // would give 0.5.
  EXPECT_NEAR(copy->Evaluate(0.5f).x, 0.375f, 1e-4f);
  EXPECT_FALSE(Curves::Copy(nullptr));

  // Divides the key times by the life time of 2, so 1 becomes 0.5 and 2 becomes 1. The values stay
  // as they were.
  smooth.LinearNormalizedTime(Mode::Auto);
  EXPECT_FLOAT_EQ(*smooth.GetTime(1), 0.5f);
  EXPECT_FLOAT_EQ(*smooth.GetTime(2), 1);
  ExpectNearVec(*smooth.GetValue(2), {2, 0, 0});

  Curves::RemoveRange(&smooth.curveY, 5, 1);  // past the end: nothing
  EXPECT_EQ(smooth.Count(), 3);
  // Asks for 10 keys where only 2 follow, and the surplus is ignored. Only curveY is cut, yet
  // Count drops to 1, so it must take that curve into account and cannot rest on curveX alone.
  Curves::RemoveRange(&smooth.curveY, 1, 10);
  EXPECT_EQ(smooth.Count(), 1);
  smooth.RemoveFrom(0);
  EXPECT_EQ(smooth.Count(), 0);
  // Without keys there is no index to give, so the answer is -1, which must not be used as an
  // index unchecked.
  EXPECT_EQ(smooth.GetNextIndexViaTime(0), -1);
  EXPECT_FLOAT_EQ(smooth.lifeTime(), 0);
}

// ---- animation ----

TEST_F(ActorTasksTest, NonLoopingStateFitsItsSpeedToTheNodeLife) {
  struct Case {
    const char* state;
    float expectedSpeed;
  };
  // The speed is the state's length divided by the node's life of 2: "attack" gives 1 / 2 = 0.5.
  // For "slam" the quotient is 1.01, but the node is expected to play it at exactly 1.
  for (const Case& c : {Case{"attack", 0.5f}, Case{"slam", 1}}) {
    SCOPED_TRACE(c.state);
    Game::Creature* hero = Actor("hero");
    engine::Animator* anim = Animate(hero);
    auto* node = Node<ActorAnimationTask>(hero, 2);
    node->animatorName = c.state;
    node->playAnimationRepeat = false;
    ASSERT_TRUE(node->Enter());
    EXPECT_FLOAT_EQ(node->m_runTimePlaySpeed, c.expectedSpeed);
    EXPECT_FLOAT_EQ(anim->speed, 0);  // only the node advances it
    node->Execute(0.5f);
    // After 0.5 seconds "attack" stands at 0.5 * 0.5 / 1 = 0.25 and "slam" at 0.5 * 1 / 2.02,
    // about 0.248. If the animator's own speed were not 0, the engine's update could add to this.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime,
                0.5f * c.expectedSpeed / anim->GetCurrentAnimatorStateInfo(0).length, 1e-4f);
    node->Exit();
    EXPECT_FLOAT_EQ(anim->speed, 0.75f);
  }
}

TEST_F(ActorTasksTest, LoopingStateRunsAtPlaySpeedAfterItsFirstStepAndRestarts) {
  Game::Creature* hero = Actor("hero");
  engine::Animator* anim = Animate(hero);
  auto* node = Node<ActorAnimationTask>(hero, 5);
  node->animatorName = "attack";  // a clip that does not loop by itself
  node->playSpeed = 2;
  node->doCrossFade = false;
  node->crossFadeTime = 0.3f;
  ASSERT_TRUE(node->Enter());
  // With cross fading off, Enter clears the fade time on the node itself, so the 0.3 set above is
  // lost.
  EXPECT_FLOAT_EQ(node->crossFadeTime, 0);
  EXPECT_FLOAT_EQ(node->m_runTimePlaySpeed, 1);
  node->Execute(0.3f);
  EXPECT_FLOAT_EQ(node->m_runTimePlaySpeed, 2);
  // The whole first step already runs at the play speed: 0.3 * 2 = 0.6, although the speed still
  // read 1 after Enter.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
  node->Execute(0.3f);  // runs out (1.2)
  node->Execute(0.1f);  // restarted, then advanced
  // The restart begins from 0 and drops the overshoot. The last step adds 0.1 * 2 = 0.2, whereas
  // carrying over the 0.2 beyond the end would give 0.4.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("attack"));
}

// ---- attach, scale, settings, flight ----

TEST_F(ActorTasksTest, AttachRestoresOnlyWhatItsOwnPlayChanged) {
  Game::Creature* hero = Actor("hero", {}, {1, 0, 0});
  Game::Creature* giant = Actor("giant", {}, {10, 0, 0});
  auto* node = Node<ActorAttatchTask>(nullptr);
  // Set by hand because the helper puts only one actor in the list, and the anchor needs a second
  // one at index 1.
  stage->set_actors({hero, giant});
  node->actorIndex = 0;
  // The hero has no Animator here, so the node is left with no state to play and only attaches.
  node->animatorName.clear();
  node->anchorPoint.anchorType = TimeLineType::Actor;
  node->anchorPoint.anchorTargetIndex = 1;
  node->anchorPoint.position = {0, 2, 0};
  ASSERT_TRUE(node->Enter());
  EXPECT_EQ(hero->Object()->GetTransform()->Parent(), giant->Object()->GetTransform());
  // The anchor position is an offset from the target: (10,0,0) plus (0,2,0).
  ExpectNearVec(Pos(hero), {10, 2, 0});
  node->Exit();
  EXPECT_EQ(hero->Object()->GetTransform()->Parent(), nullptr);
  ExpectNearVec(Pos(hero), {1, 0, 0});

  // A later play without a target neither moves nor restores.
  hero->Object()->GetTransform()->SetPosition({5, 0, 5});
  // Index 7 lies beyond the two actors. Enter still succeeds, so a missing target does not keep
  // the node from playing.
  node->anchorPoint.anchorTargetIndex = 7;
  ASSERT_TRUE(node->Enter());
  ExpectNearVec(Pos(hero), {5, 0, 5});
  // Moved once more while the node plays, so a wrong restore would show whether it used this
  // play's start (5,0,5) or the first play's saved (1,0,0).
  hero->Object()->GetTransform()->SetPosition({6, 0, 6});
  node->Exit();
  ExpectNearVec(Pos(hero), {6, 0, 6});
}

TEST_F(ActorTasksTest, ScaleZeroHidesAndGivesTheScaleBack) {
  Game::Creature* hero = Actor("hero");
  // Three different factors prove that each axis is given back. The old scale must have been
  // saved, as nothing could be worked out from a scale of 0.
  hero->Object()->GetTransform()->SetLocalScale({2, 3, 4});
  auto* node = Node<ActorScaleTask>(hero);
  node->scale = 0;
  ASSERT_TRUE(node->Enter());
  ExpectNearVec(hero->Object()->GetTransform()->LocalScale(), {0, 0, 0});
  node->Exit();
  ExpectNearVec(hero->Object()->GetTransform()->LocalScale(), {2, 3, 4});
}

TEST_F(ActorTasksTest, InfoSettingAppliesOnceInTheNodeFrameAndEndsOnItsFirstTick) {
  stage->Object()->GetTransform()->SetPosition({10, 0, 0});
  Game::Creature* hero = Actor("hero");
  auto* node = Node<ActorInfoSettingTask>(hero, 5);
  node->timeLineType = TimeLineType::Stage;
  node->setPosition = Vec3{1, 0, 0};
  node->setRotation = Vec3{0, 90, 0};
  // Only the position is asked for. If the rotation were applied as well, the actor would face
  // (1,0,0).
  node->applyList = static_cast<int32_t>(ActorInfoSettingTask::ApplyList::Position);
  EXPECT_FLOAT_EQ(node->lifeTime(), 0.11f);
  ASSERT_TRUE(node->Enter());
  ExpectNearVec(Pos(hero), {11, 0, 0});
  ExpectNearVec(hero->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1}, {0, 0, 1});  // rotation not asked
  // The node ends by its own result after 0.033, well before its life time of 0.11. That life time
  // does not depend on the 5 given as play time.
  EXPECT_EQ(node->Execute(0.033f), TaskState::End);
}

TEST_F(ActorTasksTest, HeroFlyPlaysTheJetOnlyOnAHero) {
  auto* hero = E().CreateObject("hero")->AddComponent<TaskHero>();
  auto* fly = Node<HeroFlyTask>(hero);
  ASSERT_TRUE(fly->Enter());
  fly->Execute(0.1f);
  fly->Exit();
  EXPECT_EQ(hero->plays, 1);
  EXPECT_EQ(hero->stops, 1);

  auto* giant = E().CreateObject("giant")->AddComponent<Game::Gorun>();
  auto* giantFly = Node<HeroFlyTask>(giant);
  ASSERT_TRUE(giantFly->Enter());
  giantFly->Execute(0.1f);
  // An actor without a jet still flies the default path; only the effect is left out.
  ExpectNearVec(giant->Object()->GetTransform()->Position(), {0, 0, 1});
  EXPECT_FALSE(giantFly->m_hero);
  giantFly->Exit();
  EXPECT_EQ(hero->plays, 1);
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

// Authored nodes come from templates with their paths, curves and anchors, and scripts reach them.
TEST_F(ActorTasksTest, NodesLoadFromTemplatesAndAreScriptable) {
  std::string error;
  auto t = engine::ObjectTemplate::FromJson("nodes", R"({"name": "Nodes", "children": [
    {"name": "Fly", "components": [{"type": "HeroFlyTask", "fields": {
       "moveType": 2, "moveTime": 2, "pathWalkType": 0, "directionType": 0,
       "pathNodes": [{"position": [0, 0, 0], "timePoint": 0}, {"position": [0, 4, 8], "timePoint": 2}],
       "animationCurveData": {"curveX": {"keys": [[0, 0], [2, 0]]}, "curveY": {"keys": [[0, 0], [2, 4]]},
                              "curveZ": {"keys": [[0, 0], [2, 8]]}}}}]},
    {"name": "Hang", "components": [{"type": "ActorAttatchTask", "fields": {
       "anchorPoint": {"position": [0, 1, 0], "anchorType": 4, "anchorTargetIndex": 1, "anchorTargetNode": "Hand"}}}]},
    {"name": "Set", "components": [{"type": "ActorInfoSettingTask", "fields": {
       "setPosition": [1, 2, 3], "applyList": 3}}]}]})", error);
  ASSERT_TRUE(t) << error;
  engine::SceneObject* root = engine::Instantiate(*t);
  ASSERT_TRUE(root);
  auto* fly = root->GetTransform()->Find("Fly")->Object()->GetComponent<HeroFlyTask>();
  ASSERT_TRUE(fly);
  EXPECT_FLOAT_EQ(fly->lifeTime(), 2);
  ASSERT_EQ(fly->pathNodes.size(), 2u);
  // The keys are given as time and value alone, so the wide tolerance leaves room for the shape of
  // the curve between them. The key itself is checked closely on the next line.
  ExpectNearVec(fly->animationCurveData.Evaluate(1), {0, 2, 4}, 0.6f);
  ExpectNearVec(*fly->animationCurveData.GetValue(1), {0, 4, 8});
  auto* hang = root->GetTransform()->Find("Hang")->Object()->GetComponent<ActorAttatchTask>();
  ASSERT_TRUE(hang);
  EXPECT_EQ(hang->anchorPoint.anchorType, TimeLineType::Actor);
  EXPECT_EQ(hang->anchorPoint.anchorTargetNode, "Hand");
  auto* set = root->GetTransform()->Find("Set")->Object()->GetComponent<ActorInfoSettingTask>();
  ASSERT_TRUE(set);
  ExpectNearVec(set->setPosition, {1, 2, 3});

  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // Handed over as the base type, whose properties the script uses. The object is still the
  // HeroFlyTask owned by the scene.
  env.Global().Set(std::string("fly"), static_cast<ActorMoveTask*>(fly));
  auto got = env.DoString<Value>(R"(
      fly.moveType = yarv.ActorMoveTask.MoveType.BySpeed
      fly.moveSpeed = 4
      fly.pathWalkType = yarv.ActorMoveTask.PathWalkType.Stright
      return fly.moveLifeTime
  )", "nodes");
  ASSERT_EQ(got.size(), 1u);
  // The life time follows the script's changes at once: the path from (0,0,0) to (0,4,8) is
  // sqrt(80) long, and at speed 4 it takes about 2.236 instead of the 2 read before. A result that
  // is not a number becomes -1 and fails the comparison.
  EXPECT_NEAR(got[0].AsNumber().value_or(-1), std::sqrt(80.0) / 4, 1e-4);
}

}  // namespace
}  // namespace yarv::testing

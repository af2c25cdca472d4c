// The race runner in the physics world at a fixed step: lane changes and their snap, reversal,
// a stun in mid-change, the jump and its landing, the falls, the obstacles' grace period, the
// finish line, and a timed call that outlives its runner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AiParkourTriggerRelease.h"
#include "tests/runner/RacePhysicsFixture.h"

namespace yarv {
namespace {

using testing::RacePhysicsTest;
using State = ParkerObject::ParkourState;
using Type = TriggerObject::TriggerType;

class RunnerMotionTest : public RacePhysicsTest {};

TEST_F(RunnerMotionTest, LaneChangeToTheRightLandsExactlyOnTheLaneOnThe13thStep) {
  ParkerObject* r = MakeRunner(false, 0, 0, 30);
  const float x0 = r->Center().x;
  r->EnterJumpState("right");
  EXPECT_TRUE(r->HasState(State::MoveRight));
  for (int step = 1; step <= 12; ++step) {
    Steps(1);
    EXPECT_FLOAT_EQ(r->Center().z, 0.75f * step) << step;
    EXPECT_NE(r->turnSpeed, 0) << step;
  }
  Steps(1);
  EXPECT_EQ(r->Center().z, 10.0f);
  EXPECT_EQ(r->turnSpeed, 0);
  Steps(5);  // standing in a lane never snaps anywhere
  EXPECT_EQ(r->Center().z, 10.0f);
  EXPECT_NEAR(r->Center().x, x0 - 18 * 0.02f * 30, 1e-3);  // forward along -x at 30 a second
  EXPECT_NEAR(r->Center().y, 0, 1e-4);                     // the race's gravity holds it on the ground
  r->HandlerEvent("endParkourJumpR");
  EXPECT_FALSE(r->HasState(State::MoveRight));
}

TEST_F(RunnerMotionTest, SecondLeftIsIgnoredAndRightReversesTheMove) {
  ParkerObject* r = MakeRunner(false, 0, 0, 30);
  r->EnterJumpState("left");
  Steps(4);
  EXPECT_FLOAT_EQ(r->Center().z, -3);
  r->EnterJumpState("left");
  EXPECT_EQ(r->CountState(State::MoveLeft), 1);
  EXPECT_FLOAT_EQ(r->turnSpeed, -0.75f);
  r->EnterJumpState("right");
  EXPECT_FLOAT_EQ(r->turnSpeed, 0.75f);
  Steps(4);
  // Back at 0, the first lane it reaches: -3 + 4 x 0.75 = 0 snaps there.
  EXPECT_EQ(r->Center().z, 0.0f);
  EXPECT_EQ(r->turnSpeed, 0);
}

TEST_F(RunnerMotionTest, StunInTheMiddleOfALaneChangeLeavesTheRunnerBetweenLanes) {
  ParkerObject* r = MakeRunner(false, 0, 0, 30);
  r->EnterJumpState("right");
  Steps(5);
  r->EnterVertigoState();
  const engine::Vec3 at = r->Center();
  Steps(10);
  EXPECT_FLOAT_EQ(r->Center().z, 3.75f);
  EXPECT_FLOAT_EQ(r->Center().x, at.x);  // speed 0
  EXPECT_TRUE(r->die);
  EXPECT_FALSE(r->CanOperat());
  EXPECT_EQ(r->animator->GetInteger("isStrike"), 1);
  r->RestoreSpeed();  // a runner that is down is never sped up again
  EXPECT_EQ(r->speed, 0);
}

TEST_F(RunnerMotionTest, JumpLandsAfterEndParkourJumpOnceTheVerticalSpeedIsBelowOne) {
  ParkerObject* r = MakeRunner(false, 0, 0, 30);
  r->EnterJumpState("middle");
  r->EnterJumpState("middle");  // no second jump
  Steps(1);
  // 20 x attribute 2 up, less one step of gravity 40.
  EXPECT_FLOAT_EQ(r->selfRigidBody->velocity.y, 40 - 40 * 0.02f);
  Steps(9);
  r->HandlerEvent("endParkourJump");
  EXPECT_TRUE(r->HasState(State::JumpFall));
  int landed = -1;
  float peak = 0;
  for (int step = 10; step < 120 && landed < 0; ++step) {
    const float vyBefore = r->selfRigidBody->velocity.y;
    Steps(1);
    peak = std::max(peak, r->Center().y);
    if (!r->HasState(State::Jump)) {
      landed = step;
      EXPECT_LT(std::fabs(r->selfRigidBody->velocity.y), 1);
      EXPECT_GE(std::fabs(vyBefore), 0.8f);
    }
  }
  EXPECT_GT(landed, 40);  // near the top of the arc, where the speed passes 0
  EXPECT_FALSE(r->HasState(State::JumpFall));
  EXPECT_GT(peak, 19);  // 40^2 / (2 x 40) = 20
  Steps(100);
  EXPECT_NEAR(r->Center().y, 0, 1e-4);  // back on the ground
  r->EnterJumpState("middle");
  EXPECT_TRUE(r->HasState(State::Jump));
}

TEST_F(RunnerMotionTest, ObstaclesRespectTheGracePeriodWhileFallsDoNot) {
  struct Case {
    Type type;
    bool graced;
    float z;
    State expect;      // the state the runner ends in; None: untouched
    const char* fall;  // the fall value set, if any
    bool drop;         // AIParkourDrop sent
  };
  const Case cases[] = {
      {Type::Stone, true, 0, State::None, nullptr, false},
      {Type::Cannon, false, 0, State::Vertigo, nullptr, false},
      {Type::DropPoint, true, 0, State::Drop, "parkourFallM", false},
      {Type::OutSide, true, 12, State::Drop, "parkourFallR", true},
      {Type::OutSide, false, -12, State::Drop, "parkourFallL", true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    keys.clear();
    ParkerObject* r = MakeRunner(false, x, c.z);
    r->cannotTriggerTime = 100;
    if (c.graced) r->SetCannotTrigger();
    MakeTrigger(c.type, {x, 1, c.z}, 0, {4, 4, 4});
    Steps(2);
    if (c.expect == State::None) {
      EXPECT_FALSE(r->die);
      EXPECT_EQ(Count(EEventKey::ChangeActor), 0);
    } else {
      EXPECT_TRUE(r->HasState(c.expect));
      EXPECT_TRUE(r->die);
      ASSERT_EQ(Count(EEventKey::ChangeActor), 1);
      EXPECT_TRUE(IsRunner(ArgsOf(EEventKey::ChangeActor).back()[0], r));
    }
    if (c.fall) {
      EXPECT_EQ(r->animator->GetInteger(c.fall), 1);
      EXPECT_EQ(r->animator->GetInteger("ismove"), 0);
    }
    EXPECT_EQ(Count(EEventKey::AIParkourDrop), c.drop ? 1 : 0);
    x -= 100;
  }
}

// A stone's quarter turn turns its box volume too. The obstacle template's box lies along the
// template's x with its centre 10 behind it; turned, it lies across the lanes with its centre in
// the lane at z = 10: it stuns the runner standing there, and not the one at z = -10. The unturned
// box would touch neither.
TEST_F(RunnerMotionTest, AStonesBoxTurnsWithTheStone) {
  engine::SceneObject* stone = E().CreateObject("stone");
  auto* authored = stone->AddComponent<engine::Collider>();
  authored->shape = engine::Collider::Shape::Box;
  authored->size = {24, 1, 1};
  authored->center = {-10, 0, 0};
  stone->SetActive(false);
  ParkerObject* hit = MakeRunner(false, 0, 10);
  ParkerObject* missed = MakeRunner(true, 0, -10);
  auto t = TriggerObject::Create();
  t->mInitData.mTriggerType = Type::Stone;
  t->mInitData.mPosY = 1;
  ASSERT_TRUE(t->Init(nullptr, stone, nullptr));
  const engine::Collider* box = t->mCacheData.boxCollider.get();
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->size.x, 1, 1e-4);
  EXPECT_NEAR(box->size.y, 1, 1e-4);
  EXPECT_NEAR(box->size.z, 24, 1e-4);
  Steps(2);
  EXPECT_TRUE(hit->HasState(State::Vertigo));
  EXPECT_TRUE(hit->die);
  EXPECT_FALSE(missed->die);
  ASSERT_EQ(Count(EEventKey::ChangeActor), 1);
  EXPECT_TRUE(IsRunner(ArgsOf(EEventKey::ChangeActor).back()[0], hit));
}

TEST_F(RunnerMotionTest, GracePeriodRunsOutOnGameTime) {
  ParkerObject* r = MakeRunner(false, 0, 0);
  r->cannotTriggerTime = 0.5f;
  r->SetCannotTrigger();
  Seconds(0.4f);
  EXPECT_TRUE(r->cannotTrigger);
  Seconds(0.2f);
  EXPECT_FALSE(r->cannotTrigger);
  EXPECT_EQ(r->cannotTriggerTimeUsed, 0);
}

TEST_F(RunnerMotionTest, TheFirstRunnerAtTheFinishEndsTheRaceAndTheRunnersStop) {
  ParkerObject* player = MakeRunner(false, 0, 0, 30);
  ParkerObject* ai = MakeRunner(true, 20, -10, 30);
  // The finish volume lies ahead of its object: 200 long, centred 100 further along -x.
  MakeTrigger(Type::End, {-10, 0, 0});
  for (int i = 0; i < 50 && !Race()->isGameOver; ++i) Steps(1);
  ASSERT_TRUE(Race()->isGameOver);
  ASSERT_EQ(Count(EEventKey::AIParkourArriveEnd), 1);
  EXPECT_TRUE(IsRunner(ArgsOf(EEventKey::AIParkourArriveEnd)[0][0], player));
  EXPECT_EQ(player->speed, 0);
  EXPECT_EQ(ai->speed, 0);
  const engine::Vec3 aiAt = ai->Center();
  Steps(100);
  EXPECT_EQ(Count(EEventKey::AIParkourArriveEnd), 1);  // the other runner never arrives
  EXPECT_FLOAT_EQ(ai->Center().x, aiAt.x);
  // Over: steps, input, events and props are ignored.
  ai->HandlerEvent("endBorn");
  EXPECT_EQ(ai->animator->GetInteger("isBorn"), 1);
  EXPECT_FALSE(player->CanOperat());
}

TEST_F(RunnerMotionTest, GameOverStopMoveNeedsAValueAndPutsTheBodiesToSleep) {
  ParkerObject* player = MakeRunner(false, 0, 0, 30);
  ParkerObject* ai = MakeRunner(true, 0, -10, 30);
  Bus(EEventKey::AIParkourGameover_StopMove);  // without a value: nothing
  EXPECT_FALSE(player->selfRigidBody->IsSleeping());
  Bus(EEventKey::AIParkourGameover_StopMove, {Value(true)});
  EXPECT_TRUE(player->selfRigidBody->IsSleeping());
  EXPECT_TRUE(ai->selfRigidBody->IsSleeping());
}

TEST_F(RunnerMotionTest, AnimationEventsAreRelayedAndTheQueuedSecondMoveRuns) {
  ParkerObject* ai = MakeRunner(true, 0, 0, 30);
  std::vector<std::string> relayed;
  ai->transmitHandlerEvent.Add(
      ParkerObject::TransmitHandlerEvent::Handler::Lambda([&](const std::string& s) { relayed.push_back(s); }));
  const Value right[] = {Value("right")};
  ai->OnAIJump(Values(right));
  ai->DoubleJump(Values(right));
  Steps(13);
  EXPECT_EQ(ai->Center().z, 10.0f);
  engine::AnimationEvent e;
  e.functionName = "HandlerEvent";
  e.stringParameter = "endParkourJumpR";
  engine::AnimationEvents::Send(*ai->Object(), e);  // as the clip would
  EXPECT_TRUE(ai->doubleJump.empty());
  EXPECT_TRUE(ai->HasState(State::MoveRight));
  Steps(13);
  EXPECT_FLOAT_EQ(ai->Center().z, 16.75f);  // no lane beyond 10: it stops once past |z| 16
  e.stringParameter = "toland";
  engine::AnimationEvents::Send(*ai->Object(), e);
  e.stringParameter = "something";
  engine::AnimationEvents::Send(*ai->Object(), e);
  EXPECT_EQ(relayed, (std::vector<std::string>{"endParkourJumpR", "toland", "something"}));
  ASSERT_EQ(Count(EEventKey::NotifyActorAction), 1);
  EXPECT_EQ(ArgsOf(EEventKey::NotifyActorAction)[0][3].Get<int32_t>(), 4);
}

TEST_F(RunnerMotionTest, StartRunSetsOffAfterTheWaitsAndArrivalStopsIt) {
  ParkerObject* r = MakeRunner(false, 0, 0);
  r->EnterReadyState();
  r->RunStartRun(2, true);
  Seconds(1.4f);
  EXPECT_EQ(Count(EEventKey::AIParkourShowBegin), 0);
  Seconds(0.2f);
  EXPECT_EQ(Count(EEventKey::AIParkourShowBegin), 1);
  EXPECT_TRUE(r->HasState(State::Ready));
  Seconds(0.6f);
  EXPECT_FALSE(r->HasState(State::Ready));
  EXPECT_EQ(r->speed, 30);
  EXPECT_EQ(r->animator->GetInteger("ismove"), 1);

  ParkerObject* other = MakeRunner(true, 0, -10);
  other->EnterReadyState();
  Bus(EEventKey::AIParkourStart);
  const Value arrived[] = {Value(engine::Ref<ParkerObject>(r))};
  Seconds(0.2f);
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourArriveEnd, Values(arrived));
  Seconds(1);
  EXPECT_TRUE(other->HasState(State::Ready));  // its start was stopped by name
  EXPECT_EQ(other->speed, 0);
}

TEST_F(RunnerMotionTest, ATimedCallThatFindsItsRunnerDestroyedDoesNothing) {
  ParkerObject* player = MakeRunner(false, 0, 0, 30);
  MakeRunner(true, 0, -10, 30);
  Bus(EEventKey::AIParkourUseProp, {Value(int32_t{104}), Value(int32_t{-1}), Value(true)});  // the AI's flash bomb
  EXPECT_EQ(Count(EEventKey::AIParkourUsePropForOther), 1);
  E().Destroy(player->Object());
  Seconds(3);  // the player's blindness timer fires on nothing
  EXPECT_EQ(Count(EEventKey::AIParkourShowFlashBoom), 0);
}

}  // namespace
}  // namespace yarv

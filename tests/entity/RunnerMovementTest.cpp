/*
 * Drives a runner through key presses, direct controller calls and hand-fed FSM updates, then
 * reads the outcome from the FSM's sub-states, the transform and the animator's integers. The
 * fixture grounds the scene and joins the runner to parkour, which gives it the controller that
 * the key presses reach. Control hangs on two marker states: a jump swaps Controllable for
 * OutOfControl, and landing swaps them back. Tests about timing run whole frames, while tests that
 * need a chosen step length call the FSM's Update themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "entity/CharacterStates.h"
#include "entity/Entity.h"
#include "entity/PlayerController.h"
#include "tests/containers/AllocCounter.h"
#include "tests/entity/ActorFixture.h"

namespace yarv::testing {
namespace {

using Game::FSM::CharacterMoveState;
using Game::FSM::EntityState;
using Game::FSM::MoveLogic;
using engine::Vec3;

class RunnerMovementTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    Ground();
    runner = Make<Game::Human>("runner");
    // Joining has to come first, because the controller pointer below is read from what the join
    // leaves on the runner.
    runner->JoinParkour2D(true);
    controller = dynamic_cast<Game::LocalPlayerController*>(runner->playerController.get());
    ASSERT_TRUE(controller);
  }
  // A key-down in one frame, released in the next.
  void Press(const char* key) {
    // A press costs two frames, so whatever it started has already advanced when Press returns.
    // Distances are therefore measured from a position read afterwards.
    E().Inputs().SetKey(key, true);
    Frames(1);
    E().Inputs().SetKey(key, false);
    Frames(1);
  }
  // Counts matches instead of looking one up, so a state entered twice shows as 2. Empty entries
  // in the list are skipped.
  int Count(EntityState id) const {
    int n = 0;
    for (const auto& s : runner->FSM->SubStates())
      if (s && s->Id() == id) ++n;
    return n;
  }
  Vec3 Pos() const { return runner->CachedTransform()->Position(); }
  // Local +z is the facing direction: a runner turned right gives about (1, 0, 0), one turned left
  // (-1, 0, 0).
  Vec3 Forward() const { return runner->CachedTransform()->Rotation() * Vec3{0, 0, 1}; }
  engine::Animator* Anim() { return runner->animator(); }
  int JumpParam() { return Anim()->GetInteger("Jump"); }

  Game::Human* runner = nullptr;
  Game::LocalPlayerController* controller = nullptr;
};

TEST_F(RunnerMovementTest, JoinSizesTheControllerAndMakesTheRunnerControllable) {
  EXPECT_FLOAT_EQ(runner->blackBoard->moveSpeed, 12);
  auto* cc = controller->characterController.get();
  ASSERT_TRUE(cc);
  EXPECT_EQ(cc->center, (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(cc->height, 2);
  EXPECT_NEAR(cc->radius, std::sqrt(0.5f) / 2, 1e-6f);
  EXPECT_FLOAT_EQ(cc->stepOffset, 0.8f);
  ASSERT_TRUE(runner->FSM);
  EXPECT_EQ(runner->FSM->Id(), EntityState::Alive);
  EXPECT_EQ(Count(EntityState::Controllable), 1);
  runner->JoinParkour2D(true);  // the controller is reused
  EXPECT_EQ(runner->Object()->GetComponentsInChildren<Game::LocalPlayerController>().size(), 1u);
}

TEST_F(RunnerMovementTest, ArrowsMoveTurnAndStop) {
  Press("right");
  EXPECT_EQ(Count(EntityState::Move), 1);
  EXPECT_EQ(Anim()->GetInteger("run"), 1);
  const Vec3 start = Pos();
  Frames(50);  // one second
  // 50 frames of 0.02 s at moveSpeed 12 make 12 units.
  EXPECT_NEAR(Pos().x - start.x, 12, 1e-3f);
  EXPECT_NEAR(Pos().y, 0, 1e-3f);  // stays on the ground
  EXPECT_NEAR(Forward().x, 1, 1e-4f);

  Press("right");  // the same arrow again: still one move
  EXPECT_EQ(Count(EntityState::Move), 1);

  // The opposite arrow ends the running move but starts none, so going the other way takes a
  // second press.
  Press("left");  // stops and turns
  EXPECT_EQ(Count(EntityState::Move), 0);
  EXPECT_EQ(Anim()->GetInteger("run"), 0);
  EXPECT_NEAR(Forward().x, -1, 1e-4f);
  const Vec3 stopped = Pos();
  Frames(10);
  EXPECT_NEAR(Pos().x, stopped.x, 1e-4f);

  Press("left");  // now it moves left
  EXPECT_EQ(Count(EntityState::Move), 1);
  const float x = Pos().x;
  Frames(25);
  // 25 frames are half a second, so 12 * 0.5 = 6 units towards negative x.
  EXPECT_NEAR(Pos().x - x, -6, 1e-3f);
}

TEST_F(RunnerMovementTest, JumpRisesFallsAndLandsControllable) {
  Press("space");
  ASSERT_EQ(Count(EntityState::Jump), 1);
  // 10 / 15 + 0.01 is 0.6767, and 0.273 / 0.6767 gives 0.4034. The second check pins the number
  // itself, in case the formula here is edited.
  EXPECT_NEAR(Anim()->speed, 0.273f / (10.0f / 15.0f + 0.01f), 1e-5f);  // about 0.4034
  EXPECT_NEAR(Anim()->speed, 0.4034f, 1e-4f);
  EXPECT_EQ(JumpParam(), 1);
  EXPECT_EQ(Count(EntityState::Controllable), 0);
  EXPECT_EQ(Count(EntityState::OutOfControl), 1);
  EXPECT_FALSE(runner->blackBoard->applyMoveGravity);

  Press("space");  // the keyboard is read only while controllable
  EXPECT_EQ(Count(EntityState::Jump), 1);
  EXPECT_EQ(Count(EntityState::AirHike), 0);
  // Calling GetInput directly goes past the keyboard's controllable check, so it reaches the air
  // hike that the space key above could not.
  controller->GetInput(Game::PlayerInput::Jump);  // not controllable, jumping: air hike
  EXPECT_EQ(Count(EntityState::Jump), 0);
  ASSERT_EQ(Count(EntityState::AirHike), 1);
  EXPECT_EQ(Count(EntityState::Controllable), 0);  // the jump's landing marker is gone again
  EXPECT_EQ(Count(EntityState::OutOfControl), 1);
  controller->GetInput(Game::PlayerInput::Jump);  // a third press does nothing
  EXPECT_EQ(Count(EntityState::AirHike), 1);

  float top = 0;
  bool falling = false;
  int frames = 0;
  // The frame limit turns a hike that never lands into a failed check instead of an endless loop.
  // Height and fall are sampled every frame because landing resets both, the Jump integer going
  // back to 0.
  for (; frames < 500 && Count(EntityState::AirHike) == 1; ++frames) {
    Frames(1);
    top = std::max(top, Pos().y);
    if (JumpParam() == 2) falling = true;
  }
  EXPECT_TRUE(falling);
  EXPECT_GT(top, 10.0f / 3);  // the hike rose again from the full jump speed (rise v^2 / 2g = 3.33)
  EXPECT_EQ(Count(EntityState::AirHike), 0);
  EXPECT_EQ(JumpParam(), 0);
  EXPECT_FLOAT_EQ(Anim()->speed, 1);
  EXPECT_NEAR(Pos().y, 0, 1e-3f);
  EXPECT_EQ(Count(EntityState::Controllable), 1);
  EXPECT_EQ(Count(EntityState::OutOfControl), 0);
  EXPECT_TRUE(runner->blackBoard->applyMoveGravity);
}

TEST_F(RunnerMovementTest, LandingStaysOutOfControlWhileAnotherMarkerRuns) {
  Press("space");
  // A second marker is put in by hand while the jump's own is running. Landing takes away one of
  // them, and as long as the other is there Controllable must not come back.
  runner->FSM->AddState(std::make_shared<Game::FSM::EntityFSM>(runner, EntityState::OutOfControl));
  for (int i = 0; i < 300 && Count(EntityState::Jump) == 1; ++i) Frames(1);
  EXPECT_EQ(Count(EntityState::Jump), 0);
  EXPECT_EQ(Count(EntityState::Controllable), 0);
  EXPECT_EQ(Count(EntityState::OutOfControl), 1);
}

TEST_F(RunnerMovementTest, StopActionEndsTheJumpASecondLaterAndDropDriftsForEver) {
  Press("right");
  Press("space");
  controller->StopAction();
  EXPECT_EQ(Count(EntityState::Move), 0);
  EXPECT_EQ(Count(EntityState::Controllable), 0);
  EXPECT_FALSE(controller->CanBeControl());
  // 25 frames are 0.5 s, so the jump is still there. With 26 more it is 1.02 s, one frame past the
  // second, which leaves room for rounding in the summed time.
  Frames(25);
  EXPECT_EQ(Count(EntityState::Jump), 1);
  Frames(26);
  EXPECT_EQ(Count(EntityState::Jump), 0);

  controller->Drop();
  ASSERT_EQ(Count(EntityState::Drop), 1);
  EXPECT_EQ(JumpParam(), 2);
  const Vec3 start = Pos();
  Frames(100);
  // 100 frames are 2 s, so the drift is 10 units per second along negative z. It is measured from
  // the start of the drop, since the runner's position at that point is not fixed by the test.
  EXPECT_NEAR(Pos().z - start.z, -20, 1e-3f);
  EXPECT_EQ(Count(EntityState::Drop), 1);
  Press("right");  // not controllable
  EXPECT_EQ(Count(EntityState::Move), 0);
}

TEST_F(RunnerMovementTest, SidewaysHitUndoesTheMoveAndFreezesIt) {
  auto* wall = E().CreateObject("wall");
  wall->GetTransform()->SetPosition({2, 1, 0});
  // Centred at x = 2 and 1 wide, the wall has its near face at x = 1.5, the limit checked below.
  wall->AddComponent<engine::Collider>()->size = {1, 4, 4};
  auto move = controller->MoveRight();
  ASSERT_TRUE(move);
  // At 0.24 units a frame, 20 frames would cover 4.8 units, more than enough to reach the wall.
  // The loop stops at the frame that blocks the move.
  for (int i = 0; i < 20 && move->Movable(); ++i) Frames(1);
  EXPECT_FALSE(move->Movable());
  const float x = Pos().x;
  EXPECT_LT(x, 1.5f);
  Frames(20);
  EXPECT_NEAR(Pos().x, x, 1e-4f);
  EXPECT_EQ(Count(EntityState::Move), 1);  // blocked, but still running
}

TEST_F(RunnerMovementTest, PathMovesPassSeveralPointsAndEndOnTheLast) {
  runner->FSM->EndState(EntityState::Controllable);
  // Puts the runner back at the origin before entering the state, so the x values of each case
  // count from 0.
  auto path = [&](std::vector<Vec3> points) {
    auto move = std::make_shared<CharacterMoveState>(runner, MoveLogic::ByPathNode, false, std::nullopt);
    move->SetMoveToPoints(points);
    runner->set_position({0, 0, 0});
    EXPECT_TRUE(runner->FSM->EnterState(move));
    return move;
  };
  // 12 units per second: one 0.5 s step covers 6 units.
  auto move = path({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {8, 0, 0}});
  // The 6 units use up 3 on the points at 1, 2 and 3; the other 3 lead from x = 3 to x = 6, on the
  // way to index 3.
  runner->FSM->Update(0.5f);
  EXPECT_EQ(move->CurIndex(), 3);
  EXPECT_NEAR(Pos().x, 6, 1e-4f);
  runner->FSM->Update(0.5f);  // 2 left to the last point, 4 to spare: on it and ended
  EXPECT_EQ(Pos(), (Vec3{8, 0, 0}));
  EXPECT_EQ(Count(EntityState::Move), 0);

  move = path({{3, 0, 0}, {6, 0, 0}});
  // Nothing of the step is left over after reaching x = 6, so the end is noticed by the next
  // Update, unlike the case above with 4 units to spare.
  runner->FSM->Update(0.5f);  // exactly on the last point: ends next frame
  EXPECT_NEAR(Pos().x, 6, 1e-4f);
  EXPECT_EQ(Count(EntityState::Move), 1);
  runner->FSM->Update(0.5f);
  EXPECT_EQ(Count(EntityState::Move), 0);

  move = path({});
  runner->FSM->Update(0.5f);  // no path: ends at once
  EXPECT_EQ(Count(EntityState::Move), 0);
}

TEST_F(RunnerMovementTest, StatesBoundAfterTheControllerWentMoveNothing) {
  // The fixture's raw controller pointer must not be used after this. The states below are built
  // afterwards, so they find no controller to bind to.
  E().DestroyImmediate(controller);
  EXPECT_FALSE(runner->playerController);
  auto move = std::make_shared<CharacterMoveState>(runner, MoveLogic::ByPathNode, false, std::nullopt);
  move->SetMoveToPoint({5, 0, 0});
  ASSERT_TRUE(runner->FSM->EnterState(move));
  runner->FSM->Update(0.1f);  // no controller: the move ends at once
  EXPECT_EQ(Count(EntityState::Move), 0);
  EXPECT_EQ(Pos(), (Vec3{0, 0, 0}));
  auto jump = std::make_shared<Game::FSM::CharacterJumpState>(runner);
  ASSERT_TRUE(runner->FSM->EnterState(jump));
  runner->FSM->Update(kDt);  // no controller: the jump ends at its first step
  EXPECT_EQ(Count(EntityState::Jump), 0);
}

TEST_F(RunnerMovementTest, WarmMovesJumpsAndAirHikesAllocateNothing) {
  // Ends both states again, so the next round starts from the same controllable runner and takes
  // the same path.
  auto cycle = [&] {
    controller->MoveRight();
    controller->Jump();
    controller->Jump();  // air hike
    runner->FSM->Update(kDt);
    runner->FSM->EndState(EntityState::AirHike);
    runner->FSM->EndState(EntityState::Move);
  };
  for (int i = 0; i < 3; ++i) cycle();
  // The first rounds may allocate while buffers grow, so counting starts after them. If control
  // had been lost, the later rounds would do nothing and a count of 0 would prove nothing.
  ASSERT_TRUE(controller->CanBeControl());
  AllocationCounter counter;
  for (int i = 0; i < 50; ++i) cycle();
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_TRUE(controller->CanBeControl());
}

}  // namespace
}  // namespace yarv::testing

/*
 * Runs the patrol, stun, battle, idle and dead states on real actors and checks what they do to
 * the host: its movement, animation, effects and callbacks. A test builds an actor with its own
 * state machine, pushes or enters a state, steps frames until a condition holds, then often ends
 * the state and checks that nothing goes on working. Loops over frames have an upper limit, so a
 * state that gets stuck fails an assertion instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/ObjectTemplate.h"
#include "frame/EventCenter.h"
#include "entity/BehaviourStates.h"
#include "tests/entity/ActorFixture.h"

namespace yarv::testing {
namespace {

using Game::FSM::EntityFSM;
using Game::FSM::EntityState;
using engine::Quat;
using engine::Vec3;

// Counts the jet calls in place of playing anything, so a test can tell from the numbers when a
// state starts and stops the effect.
class JetHero : public Game::Human {
 public:
  void PlayJetEffect() override { ++jetPlays; }
  void StopJetEffect() override { ++jetStops; }
  int jetPlays = 0, jetStops = 0;
};

// Stores the callbacks it is given instead of running a death sequence, so the test decides when
// the death is reported. The anchor is null until a test sets it.
class DyingGiant : public Game::Gorun {
 public:
  void SetDeadCallBacks(DeadCallBack dead, DeadCallBack smoke) override {
    deadCallBack = std::move(dead);
    smokeCallBack = std::move(smoke);
  }
  engine::Transform* DeadCameraAnchor() override { return anchor; }
  DeadCallBack deadCallBack, smokeCallBack;
  engine::Transform* anchor = nullptr;
};

class BehaviourStatesTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // Shared random draws repeat from run to run with a fixed seed, which keeps chosen targets and
    // frame counts stable.
    engine::Random::Shared().Seed(7);
  }
  template <class T>
  T* Actor(const std::string& name, Vec3 pos = {}) {
    T* actor = Make<T>(name, pos);
    // The machine needs its host, so it is made after the component. Its root id Alive lets the
    // patrol, stun and battle states in.
    actor->FSM = std::make_shared<EntityFSM>(actor, EntityState::Alive);
    return actor;
  }
  engine::Collider* Bounds(Vec3 pos, Vec3 size) {
    auto* box = E().CreateObject("bounds")->AddComponent<engine::Collider>();
    box->Object()->GetTransform()->SetPosition(pos);
    // The size is the full edge length around the centre: {20, 1, 20} at the origin reaches from
    // -10 to 10 in x and z.
    box->size = size;
    box->isTrigger = true;  // the walk area itself stops no ray
    box->Object()->SetLayer(engine::Physics::kIgnoreRaycastLayer);
    return box;
  }
  static engine::Quat Rot(Game::Creature* c) { return c->CachedTransform()->Rotation(); }
};

TEST_F(BehaviourStatesTest, HeroPatrolNeverRepeatsAPointAndNeverStartsWithTheFirst) {
  auto* hero = Actor<JetHero>("hero");
  auto points = std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{0, 0, 10}, {10, 0, 0}, {-10, 0, 0}});
  auto patrol = std::make_shared<Game::FSM::HeroPatrolState>(hero, points, 50, 180);
  ASSERT_TRUE(hero->FSM->TryPushState(patrol));

  // The index chosen on entry is the first sample; after that a sample is added when the index
  // changes. The loop ends at 12 samples or after 3000 frames, which is 60 seconds of game time.
  std::vector<int32_t> targets{patrol->CurIndex()};
  int plays = 0;
  for (int i = 0; i < 3000 && targets.size() < 12; ++i) {
    Frames(1);
    plays = hero->jetPlays;  // one per walk, after its turn
    if (patrol->CurIndex() != targets.back()) targets.push_back(patrol->CurIndex());
  }
  ASSERT_GE(targets.size(), 6u);
  EXPECT_NE(targets[0], 0);
  for (size_t i = 1; i < targets.size(); ++i) EXPECT_NE(targets[i], targets[i - 1]);
  EXPECT_GE(plays, 5);

  // The count is taken right before the end, so the difference of one belongs to the exit alone
  // and not to earlier walks.
  const int stops = hero->jetStops;
  hero->FSM->EndState(EntityState::Patrol);
  EXPECT_EQ(hero->jetStops, stops + 1);
  const Vec3 at = hero->position();
  Frames(200);
  EXPECT_EQ(hero->position(), at);  // no tween left running
}

TEST_F(BehaviourStatesTest, GiantOvershootingIsPutOnItsTarget) {
  auto* giant = Actor<Game::Gorun>("giant");
  // 3000 units a second times 0.02 is 60 units, while a target inside the bounds is at most about
  // 14.1 units from the centre, so the first step must pass it.
  giant->animator()->SetStateVelocity("patrol", {0, 0, 3000});  // 60 units in one frame
  auto patrol = std::make_shared<Game::FSM::GorunPatrolState>(giant, Bounds({0, 0, 0}, {20, 1, 20}), 3.5f, 65);
  ASSERT_TRUE(giant->FSM->TryPushState(patrol));
  const Vec3 target = patrol->mTargetPos;
  EXPECT_LE(std::abs(target.x), 10);
  EXPECT_LE(std::abs(target.z), 10);
  // The giant turns before it walks; _MoveState becomes true when the walk begins.
  for (int i = 0; i < 500 && !patrol->_MoveState; ++i) Frames(1);
  ASSERT_TRUE(patrol->_MoveState);
  for (int i = 0; i < 5 && patrol->_MoveState; ++i) Frames(1);
  EXPECT_FALSE(patrol->_MoveState);
  EXPECT_NEAR((giant->position() - target).Magnitude(), 0, 1e-3f);
}

TEST_F(BehaviourStatesTest, GiantBlockedByABoxStopsAndPatrolsAgain) {
  auto* giant = Actor<Game::Gorun>("giant");
  // This speed gives 0.04 units a frame. The 100 frames allowed below cover up to 4 units, enough
  // to meet a wall 2 units away.
  giant->animator()->SetStateVelocity("patrol", {0, 0, 2});
  auto patrol = std::make_shared<Game::FSM::GorunPatrolState>(giant, Bounds({0, 0, 0}, {40, 1, 40}), 3.5f, 65);
  ASSERT_TRUE(giant->FSM->TryPushState(patrol));
  for (int i = 0; i < 500 && !patrol->_MoveState; ++i) Frames(1);
  ASSERT_TRUE(patrol->_MoveState);
  // A wall 2 units ahead of the giant's head, across its path.
  const Vec3 forward = giant->rotation() * Vec3{0, 0, 1};
  auto* wall = E().CreateObject("wall");
  wall->GetTransform()->SetPosition(giant->position() + Vec3{0, 4, 0} + forward * 2.5f);
  wall->AddComponent<engine::Collider>()->size = {1, 1, 1};
  for (int i = 0; i < 100 && patrol->_MoveState; ++i) Frames(1);
  EXPECT_FALSE(patrol->_MoveState);
  EXPECT_TRUE(patrol->hitForward.has_value());
  // Arrival would put the giant on its target, so a remaining distance shows that the wall ended
  // the walk.
  EXPECT_GT((giant->position() - patrol->mTargetPos).Magnitude(), 0.5f);  // stopped short
  // The wall has to be gone at once, or it could block the next walk too.
  E().DestroyImmediate(wall);
  bool walksAgain = false;
  for (int i = 0; i < 1000 && !walksAgain; ++i) {
    Frames(1);
    walksAgain = patrol->_MoveState;
  }
  EXPECT_TRUE(walksAgain);
}

TEST_F(BehaviourStatesTest, PauseFreezesTheGiantsTurnUntilContinue) {
  auto* giant = Actor<Game::Gorun>("giant");
  auto patrol = std::make_shared<Game::FSM::GorunPatrolState>(giant, Bounds({0, 0, 30}, {4, 1, 4}), 3.5f, 65);
  // Facing the target gives the longest turn: the angle is taken against the way back.
  ASSERT_TRUE(giant->FSM->TryPushState(patrol));
  // 0.2 seconds leave the giant in the middle of its turn, where a pause has something to freeze.
  Frames(10);
  EventCenter::Instance()->SendNotify(EEventKey::PauseGame);
  const Quat paused = Rot(giant);
  Frames(200);
  EXPECT_EQ(Rot(giant), paused);
  EXPECT_FALSE(patrol->_MoveState);
  EventCenter::Instance()->SendNotify(EEventKey::ContinueGame);
  Frames(5);
  EXPECT_NE(Rot(giant), paused);

  giant->FSM->EndState(EntityState::Patrol);  // the handlers go with the state
  const Quat left = Rot(giant);
  // With the patrol ended, this event must not restart the turn.
  EventCenter::Instance()->SendNotify(EEventKey::ContinueGame);
  Frames(50);
  EXPECT_EQ(Rot(giant), left);
}

TEST_F(BehaviourStatesTest, LeavingAnIdleCancelsTheNextWalk) {
  auto* giant = Actor<Game::Gorun>("giant");
  // Walks end almost as soon as they start at this speed, so the loop below gets to an idle in
  // fewer frames.
  giant->animator()->SetStateVelocity("patrol", {0, 0, 3000});
  auto patrol = std::make_shared<Game::FSM::GorunPatrolState>(giant, Bounds({0, 0, 0}, {20, 1, 20}), 3.5f, 65);
  ASSERT_TRUE(giant->FSM->TryPushState(patrol));
  bool idling = false;
  for (int i = 0; i < 5000 && !idling; ++i) {
    Frames(1);
    idling = giant->animator()->GetCurrentAnimatorStateInfo(0).IsName("idle01");
  }
  ASSERT_TRUE(idling);
  Frames(2);  // the idle timer is set on the frame after the idle started
  ASSERT_TRUE(patrol->_IdleAnimationTime);
  giant->FSM->EndState(EntityState::Patrol);
  EXPECT_FALSE(patrol->_IdleAnimationTime);
  const Quat rot = Rot(giant);
  const Vec3 pos = giant->position();
  // 6 seconds are well past the 1.5 second idle01 clip, so a walk still scheduled would show up as
  // a move or a turn.
  Frames(300);
  EXPECT_EQ(Rot(giant), rot);
  EXPECT_EQ(giant->position(), pos);
  EXPECT_TRUE(giant->animator()->GetCurrentAnimatorStateInfo(0).IsName("stand"));
}

TEST_F(BehaviourStatesTest, HeroStunEffectStartsOnTheHeadAndStopsOnExit) {
  auto* hero = Actor<JetHero>("hero");
  engine::Transform* parent = hero->CachedTransform();
  // Each bone becomes the child of the one before it, which gives a single chain from the hero
  // down to the head.
  for (const char* part : {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Spine2", "Bip001 Neck",
                           "Bip001 Head"}) {
    engine::SceneObject* bone = E().CreateObject(part);
    bone->GetTransform()->SetParent(parent, false);
    parent = bone->GetTransform();
  }
  auto* effects = CommonEffect::CommonEffectManager::Instance();
  std::string error;
  // An empty component list is enough, since the test asks just whether the effect exists. It is
  // registered before the state is entered, because the effect is played on entry.
  auto effect = engine::ObjectTemplate::FromJson("Hurt_hunmi", R"({"components": []})", error);
  ASSERT_TRUE(effect) << error;
  YarvGame::ResourceLoadManager::Instance()
      ->GetTargetPool(CommonEffect::CommonEffectManager::EffectPoolName)
      ->Register(effect, "effects/hurt_hunmi:Hurt_hunmi");

  auto stun = std::make_shared<Game::FSM::HeroStunState>(hero);
  ASSERT_TRUE(hero->FSM->EnterState(stun));
  ASSERT_NE(stun->playedEffecId, -1);
  EXPECT_TRUE(effects->GetEffect(stun->playedEffecId));
  // The id is copied because the exit sets the field back to -1, the value for no effect.
  const int id = stun->playedEffecId;
  hero->FSM->EndState(EntityState::Stun);
  EXPECT_EQ(stun->playedEffecId, -1);
  Frames(2);
  // The effect is looked up again after the manager's late update, which is called by hand here.
  effects->ModuleLateUpdate(kDt, kDt);
  EXPECT_FALSE(effects->GetEffect(id));

  // Without the head bone nothing is played.
  auto* bare = Actor<JetHero>("bare");
  auto other = std::make_shared<Game::FSM::HeroStunState>(bare);
  ASSERT_TRUE(bare->FSM->EnterState(other));
  EXPECT_EQ(other->playedEffecId, -1);
}

TEST_F(BehaviourStatesTest, BattleDeadAndIdleStates) {
  auto* hero = Actor<JetHero>("hero");
  ASSERT_TRUE(hero->FSM->EnterState(std::make_shared<Game::FSM::EntityBattleState>(hero)));
  // An update of zero seconds lets the animator be queried without moving the clip on.
  hero->animator()->Update(0);
  EXPECT_TRUE(hero->animator()->GetCurrentAnimatorStateInfo(0).IsName("Battle"));
  EXPECT_EQ(hero->jetStops, 1);

  auto* giant = Actor<DyingGiant>("giant");
  ASSERT_TRUE(giant->FSM->EnterState(std::make_shared<Game::FSM::GorunIdleState>(giant)));
  auto* anchor = E().CreateObject("deadAnchor")->GetTransform();
  giant->anchor = anchor;
  engine::Transform* pointed = nullptr;
  auto saved = Game::EntitySlots::Get().setFirstExCamera;
  Game::EntitySlots::Get().setFirstExCamera = [&](engine::Transform* t) { pointed = t; };
  int deaths = 0;
  ASSERT_TRUE(giant->FSM->EnterState(
      std::make_shared<Game::FSM::GorunDeadState>(giant, [&](Game::Gorun*) { ++deaths; }, nullptr)));
  // The slot is shared by the whole process and the lambda refers to a local variable, so the
  // former value goes back before the checks.
  Game::EntitySlots::Get().setFirstExCamera = saved;
  EXPECT_EQ(pointed, anchor);
  ASSERT_TRUE(giant->deadCallBack);
  // The state passed its callback to the giant on entry; calling it by hand proves that the
  // caller's function is reached.
  giant->deadCallBack(giant);
  EXPECT_EQ(deaths, 1);
  giant->animator()->Update(0);
  EXPECT_TRUE(giant->animator()->GetCurrentAnimatorStateInfo(0).IsName("dead"));
  EXPECT_FALSE(giant->FSM->Update(kDt));  // nothing of a dead giant runs any more

  // A state on a host of the wrong kind does nothing.
  auto* fake = Actor<Game::FakeCreature>("fake");
  EXPECT_TRUE(fake->FSM->EnterState(std::make_shared<Game::FSM::GorunDeadState>(fake, nullptr, nullptr)));
}

}  // namespace
}  // namespace yarv::testing

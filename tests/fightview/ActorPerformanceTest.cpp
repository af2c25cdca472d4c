// The runner hero's movement: the shell and its model, the kinematics of the fixed step, the
// jet effect, the moves, the ropes, the animation events and the jump arc on real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpawnPool.h"
#include "engine/lua/Lua.h"
#include "fight/ActorData.h"
#include "fightview/ActorPerformance.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using engine::Vec3;

// Flags are integers, as runonwall takes more than 0 and 1. Idle and the two fly states loop, and
// no transitions are listed. Land is tested against idle and fly.
const char* const kShellController = R"({
  "parameters": [{"name": "ismove", "type": "int"}, {"name": "isfly", "type": "int"}, {"name": "isjump", "type": "int"},
                 {"name": "isjumpdown", "type": "int"}, {"name": "isaccelerate", "type": "int"},
                 {"name": "shoot", "type": "int"}, {"name": "runonwall", "type": "int"}, {"name": "attack", "type": "int"}],
  "layers": [{"name": "Base Layer", "default": "idle",
    "states": [{"name": "idle", "length": 1, "wrap": "loop"}, {"name": "fly", "length": 1, "wrap": "loop"},
               {"name": "fly_accelerate", "length": 1, "wrap": "loop"}, {"name": "hit_04", "length": 1},
               {"name": "shoot_1", "length": 1}]}]})";

// Compares each component within a tolerance, for results that went through float arithmetic.
// Values that are assigned outright are compared exactly with EXPECT_EQ.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Builds a shell with an animator, two rope anchors and the movement component, then drives that
// component by direct calls. Time comes from a clock the test sets, and actions are logged as
// short strings.
class ActorPerformanceTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    std::string error;
    // The cast gives null both when reading fails and when the asset has another type, so the one
    // assertion below covers both.
    auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(
        engine::AssetTypes::Read(engine::AnimatorController::kTag, {"shell", kShellController}, error));
    ASSERT_TRUE(controller) << error;
    shell = E().CreateObject("ParkourBase");
    anim = shell->AddComponent<engine::Animator>();
    anim->SetController(controller);
    // These are the default anchor names. The fixture sets no anchor fields, so the component
    // finds its anchors by these names.
    for (const char* name : {"LeftRopeAnchor", "RightRopeAnchor"})
      E().CreateObject(name)->GetTransform()->SetParent(shell->GetTransform(), false);
    p = shell->AddComponent<ActorPerformance>();
    // The jump arc reads this function, so it advances only when a test changes clock, however
    // many frames are stepped.
    p->realTime = [this] { return clock; };
    // The path is read from the component, so this has to come after AddComponent.
    RegisterEffect(p->jetEffectPath);
    RegisterEffect(std::string(ActorPerformance::kRopePath));
    EventCenter::Instance()->Register(EEventKey::NotifyActorAction, EventCenter::EventHandler::Lambda([this](Values v) {
      // Writes the second value, a sign for the bool and the fourth value: 1, true, 3 becomes
      // "1+3", and 1, false, 2 becomes "1-2". The first value is ignored.
      actions.push_back(std::to_string(*v[1].Get<int32_t>()) + (*v[2].Get<bool>() ? "+" : "-") +
                        std::to_string(*v[3].Get<int32_t>()));
    }));
  }
  // An effect template in the effect pool under the unique name of its load path.
  void RegisterEffect(const std::string& path) {
    std::string bundle, asset, error;
    ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset));
    // The pool is keyed by this derived name, not by the load path, so registering under the raw
    // path would leave the effect unfound.
    const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(bundle, asset);
    auto t = engine::ObjectTemplate::FromJson(unique, R"({"name": "fx"})", error);
    ASSERT_TRUE(t) << error;
    YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName)->Register(t, unique);
  }
  // A model with the bones the shell looks for.
  engine::SceneObject* Model() {
    engine::SceneObject* model = E().CreateObject("Hero");
    // Creates each named object under the one before it and returns the last, so a further chain
    // can branch from there.
    auto chain = [&](engine::Transform* parent, std::initializer_list<const char*> names) {
      for (const char* n : names) {
        engine::Transform* t = E().CreateObject(n)->GetTransform();
        t->SetParent(parent, false);
        parent = t;
      }
      return parent;
    };
    engine::Transform* m01 = chain(model->GetTransform(), {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "qigang_M01"});
    // The bone name occurs twice in a row: this makes a second qigang_M01 inside the first, with
    // the jet node below it. Paths such as kJetNodePath must match the doubled level.
    chain(m01, {"qigang_M01", "Ardu_drag_01"});
    chain(m01, {"qigang_L01", "qigang_L01"});
    chain(m01, {"qigang_R01", "qigang_R01"});
    return model;
  }
  int Param(const char* name) { return anim->GetInteger(name); }

  engine::SceneObject* shell = nullptr;
  engine::Animator* anim = nullptr;
  ActorPerformance* p = nullptr;
  double clock = 0;
  std::vector<std::string> actions;
};

TEST_F(ActorPerformanceTest, SetActorDissolvesTheModelIntoTheShell) {
  // Held through a Ref because SetActor destroys the model. The Ref then tests false, where a raw
  // pointer would dangle.
  engine::Ref<engine::SceneObject> model(Model());
  p->SetActor(model.get());
  EXPECT_FALSE(model);
  engine::Transform* root = shell->GetTransform();
  // The skeleton now hangs directly under the shell, with no model level between, which is what
  // lets the bone paths start at the shell's root.
  ASSERT_TRUE(root->Find("Bip001"));
  ASSERT_TRUE(p->jetEffect);
  EXPECT_EQ(p->jetEffect->GetTransform(), root->Find(ActorPerformance::kJetNodePath));
  EXPECT_EQ(p->leftRopeAnchor->Parent(), root->Find(ActorPerformance::kLeftRopePath));
  EXPECT_EQ(p->rightRopeAnchor->Parent(), root->Find(ActorPerformance::kRightRopePath));
  // The anchor takes the bone's place exactly, with no offset carried over from its old parent.
  EXPECT_EQ(p->leftRopeAnchor->LocalPosition(), Vec3{});

  // Without the jet node one is made under its parent bone.
  ActorPerformance* other = E().CreateObject("Shell2")->AddComponent<ActorPerformance>();
  engine::SceneObject* bare = Model();
  // Removed immediately, because a deferred destroy could leave the node in place for SetActor to
  // find.
  E().DestroyImmediate(bare->GetTransform()->Find(ActorPerformance::kJetNodePath)->Object());
  other->SetActor(bare);
  ASSERT_TRUE(other->jetEffect);
  EXPECT_EQ(other->jetEffect->Name(), "Ardu_drag_01");
  EXPECT_EQ(other->jetEffect->GetTransform()->Parent(), other->CachedTransform()->Find(ActorPerformance::kJetParentPath));
}

TEST_F(ActorPerformanceTest, ACopyOfALiveShellMovesItselfNotTheOriginal) {
  p->SetCenter({1, 2, 3});  // fills the original's caches
  engine::SceneObject* copyObject = E().Instantiate(*shell);
  ASSERT_TRUE(copyObject);
  auto* copy = copyObject->GetComponent<ActorPerformance>();
  ASSERT_TRUE(copy);
  // A cache copied along with the other fields would still point at the original, and moving the
  // copy would then move the wrong object.
  EXPECT_EQ(copy->CachedGameObject(), copyObject);
  EXPECT_EQ(copy->CachedTransform(), copyObject->GetTransform());
  EXPECT_EQ(copy->InstanceID(), copyObject->InstanceId());
  copy->SetCenter({7, 8, 9});
  ExpectVec(copyObject->GetTransform()->Position(), {7, 8, 9});
  // The original stays where it was put before the copy was made, which shows that the two share
  // no transform.
  ExpectVec(p->Center(), {1, 2, 3});
  EXPECT_EQ(p->InstanceID(), shell->InstanceId());
}

TEST_F(ActorPerformanceTest, TheShellTemplateNamesTheAnimatorAndTheRopeAnchors) {
  // The anchor fields name Ropes/L and Ropes/R, while children with the default names exist as
  // well. Only the fields may decide which pair is used.
  const std::string source = R"({"name": "Shell", "components": [
      {"type": "ActorPerformance", "fields": {"animator": {"object": "Body"},
        "leftRopeAnchor": {"object": "Ropes/L"}, "rightRopeAnchor": {"object": "Ropes/R"}}}],
    "children": [{"name": "Body", "components": [{"type": "engine.Animator"}]},
                 {"name": "Ropes", "children": [{"name": "L"}, {"name": "R"}]},
                 {"name": "LeftRopeAnchor"}, {"name": "RightRopeAnchor"}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Shell", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  auto* shellPerformance = made->GetComponent<ActorPerformance>();
  engine::Transform* root = made->GetTransform();
  // The template names an object, but the field holds a component, so the reference resolves to
  // the Animator on Body.
  ASSERT_TRUE(shellPerformance->animator);
  EXPECT_EQ(shellPerformance->animator->Object(), root->Find("Body")->Object());

  // A copy points into itself.
  engine::SceneObject* copyObject = E().Instantiate(*made);
  auto* copy = copyObject->GetComponent<ActorPerformance>();
  EXPECT_EQ(copy->leftRopeAnchor.get(), copyObject->GetTransform()->Find("Ropes/L"));
  EXPECT_EQ(copy->animator->Object(), copyObject->GetTransform()->Find("Body")->Object());

  // The template's anchors, not the children of the default names, go onto the bones.
  engine::Transform* left = root->Find("Ropes/L");
  // Both anchors are looked up before SetActor moves them. Afterwards they hang on the bones, and
  // "Ropes/L" would find nothing.
  engine::Transform* right = root->Find("Ropes/R");
  shellPerformance->SetActor(Model());
  EXPECT_EQ(shellPerformance->leftRopeAnchor.get(), left);
  EXPECT_EQ(left->Parent(), root->Find(ActorPerformance::kLeftRopePath));
  EXPECT_EQ(right->Parent(), root->Find(ActorPerformance::kRightRopePath));
  EXPECT_EQ(root->Find("LeftRopeAnchor")->Parent(), root) << "the default names are not used";
}

TEST_F(ActorPerformanceTest, TheFixedStepIntegratesSpeedAccelerationAndAirResistance) {
  // Start speed and acceleration, with the speed expected one second later. An after of 0 isn't an
  // expected speed: it selects the braking checks.
  struct Case {
    float speed, acceleration, after;
  };
  // In the first case speed climbs from 40 to 70 and acceleration never drops below zero. In the
  // second, 100 is too fast to hold without thrust, so resistance makes acceleration negative and
  // speed falls below 80.
  for (const Case& k : {Case{40, 60, 70}, Case{100, 0, 0}}) {
    p->speed = k.speed;
    p->acceleration = k.acceleration;
    p->direction = {0, 0, 1};
    p->CachedTransform()->SetPosition({});
    bool wentNegative = false;
    // A thousand steps of 0.001 make one second. Acceleration is checked after each step, since a
    // negative value in between would be gone by the end.
    for (int i = 0; i < 1000; ++i) {
      p->UpdateCall(0.001f);
      wentNegative |= p->acceleration < 0;
    }
    if (k.after > 0) {
      EXPECT_NEAR(p->speed, k.after, 0.1f);
      EXPECT_FALSE(wentNegative);
    } else {
      EXPECT_TRUE(wentNegative);
      EXPECT_LT(p->speed, 80);
    }
    // Both cases settle at exactly zero, whether acceleration came down from thrust or up from
    // braking.
    EXPECT_FLOAT_EQ(p->acceleration, 0);
  }
  // The step's ray and distance, and putting the actor back.
  p->CachedTransform()->SetPosition({});
  p->speed = 10;
  p->UpdateCall(0.5f);
  // Speed 10 for 0.5 seconds gives 5 units. Acceleration is zero after the loop, so it adds
  // nothing to the distance.
  EXPECT_NEAR(p->GetMoveDistance(), 5, 1e-4f);
  ExpectVec(p->GetMoveRay().direction, {0, 0, 1});
  p->RealMove();
  ExpectVec(p->Center(), {});
}

TEST_F(ActorPerformanceTest, TheJetShowsAbove30WhileRisingAndIsPlayedOnce) {
  p->SetActor(Model());
  engine::SceneObject* jet = p->jetEffect.get();
  // Hidden first, so that a visible jet can only come from AccelerationEffect.
  jet->SetActive(false);
  p->direction = {0, 1, 0};
  // The limit is exclusive: 30 shows nothing and allocates no effect, while 30.01 does both. An id
  // of -1 means that no effect is held.
  p->acceleration = 30;
  p->AccelerationEffect();
  EXPECT_FALSE(jet->ActiveSelf());
  EXPECT_EQ(p->jetEffectID, -1);
  p->acceleration = 30.01f;
  p->AccelerationEffect();
  EXPECT_TRUE(jet->ActiveSelf());
  ASSERT_NE(p->jetEffectID, -1);
  const int id = p->jetEffectID;
  // The list covers both calls so far, so the one at 30 reported no action.
  EXPECT_EQ(actions, (std::vector<std::string>{"1+3", "1+2"}));  // gas shoot, then fly
  // Level moves keep whatever the jet shows.
  p->direction = {1, 0, 0};
  p->acceleration = 0;
  p->AccelerationEffect();
  EXPECT_TRUE(jet->ActiveSelf());
  // A suspended move hides the node and the effect, which stays allocated.
  actions.clear();
  p->isPauseCommonMove = true;
  p->AccelerationEffect();
  EXPECT_FALSE(jet->ActiveSelf());
  // The effect can still be looked up by its id, so it was only deactivated, not returned.
  EXPECT_FALSE(CommonEffectManager::Instance()->GetEffect(id)->ActiveSelf());
  EXPECT_EQ(actions, std::vector<std::string>{"1-2"});
  p->isPauseCommonMove = false;
  p->direction = {0, 1, 0};
  p->acceleration = 50;
  p->AccelerationEffect();
  // The same id comes back, so resuming shows the held effect again instead of allocating a second
  // one.
  EXPECT_EQ(p->jetEffectID, id);
  EXPECT_TRUE(CommonEffectManager::Instance()->GetEffect(id)->ActiveSelf());
  p->StopMove();
  // Unlike a pause, StopMove gives up the effect id, so a later rise has to allocate anew.
  EXPECT_EQ(p->jetEffectID, -1);
  EXPECT_FLOAT_EQ(p->speed, 0);
}

TEST_F(ActorPerformanceTest, MovesSetDirectionSpeedAndParameters) {
  p->CachedTransform()->SetPosition({});
  // A target 1.9 units away is too close and leaves the direction unchanged, while one at 2 sets
  // it. This keeps a nearly reached target from turning the actor.
  p->ResetDirection({0, 0, 1.9f});
  EXPECT_EQ(p->direction, Vec3{});
  p->ResetDirection({0, 0, 2});
  ExpectVec(p->direction, {0, 0, 1});
  p->RunTo({10, 0, 0});
  ExpectVec(p->direction, {1, 0, 0});
  EXPECT_FLOAT_EQ(p->speed, 40);
  EXPECT_EQ(Param("ismove"), 1);
  // The side is stored in the value: Left gives 1 and Right gives 2, with 0 left for not running
  // on a wall.
  p->RunToOnWall({0, 0, 5}, QuickTimeEventDefine::EDirection::Left);
  EXPECT_EQ(Param("runonwall"), 1);
  p->RunToOnWall({0, 0, 5}, QuickTimeEventDefine::EDirection::Right);
  EXPECT_EQ(Param("runonwall"), 2);
  p->ShootAndFlyTo({0, 10, 0});
  EXPECT_EQ(Param("shoot"), 1);
  EXPECT_EQ(Param("isfly"), 1);
  EXPECT_EQ(Param("isaccelerate"), 1);
  EXPECT_FLOAT_EQ(p->speed, 30);
  // The target is kept as the point passed in, not as a direction, and speed has gone from 40 to
  // 30.
  ExpectVec(p->shootTarget, {0, 10, 0});
  p->StopAndStruggle();
  // The other two parameters, isjumpdown and attack, are not covered by this check.
  for (const char* name : {"ismove", "isfly", "isjump", "isaccelerate", "shoot", "runonwall"}) EXPECT_EQ(Param(name), 0) << name;
}

TEST_F(ActorPerformanceTest, EndShootFliesShootsBothRopesAndAcceleratesInOneCall) {
  p->SetActor(Model());
  std::vector<std::string> heard;
  p->transmitHandlerEvent.Add(ActorPerformance::TransmitHandlerEvent::Lambda([&](std::string n) { heard.push_back(n); }));
  p->Shoot(2, {0, 20, 30});
  // The animation event, not Shoot, starts the flight: this single call clears shoot, sets isfly,
  // applies the acceleration and fires the ropes.
  p->HandlerEvent("endshoot");
  EXPECT_EQ(Param("shoot"), 0);
  EXPECT_EQ(Param("isfly"), 1);
  EXPECT_FLOAT_EQ(p->acceleration, 60);
  // The target divided by its length of about 36.06 gives roughly (0, 0.555, 0.832), as the actor
  // stands at the origin.
  ExpectVec(p->direction, Vec3{0, 20, 30} / Vec3{0, 20, 30}.Magnitude());
  ASSERT_TRUE(p->m_ropeL && p->m_ropeR);
  EXPECT_EQ(CommonEffectManager::Instance()->RopeCount(), 2);
  p->HandlerEvent("startrun");
  p->HandlerEvent("unknown");
  // Listeners hear every one of these names in order, including one that the component has no use
  // for.
  EXPECT_EQ(heard, (std::vector<std::string>{"endshoot", "startrun", "unknown"}));
  EXPECT_EQ(actions, std::vector<std::string>{"1+1"});
}

TEST_F(ActorPerformanceTest, LandSuspendsTheMoveOnlyFromAFlyState) {
  // A zero step settles the animator in its current state without advancing time, so that Land has
  // a state to read.
  anim->Update(0);
  EXPECT_FALSE(p->Land(false));
  EXPECT_FALSE(p->IsPauseMove());
  // Starts a flight directly, with no shot. Land then returns true, suspends the move and clears
  // isfly.
  p->FlyToImmediately({0, 0, 10}, 20, false);
  anim->Update(0);
  EXPECT_TRUE(p->Land(false));
  EXPECT_TRUE(p->IsPauseMove());
  EXPECT_EQ(Param("isfly"), 0);
  // Land only suspends the move. The endland event resumes it, so a landing clip without that
  // event would leave the actor paused.
  p->HandlerEvent("endland");
  EXPECT_FALSE(p->IsPauseMove());
}

TEST_F(ActorPerformanceTest, ALevelJumpPeaksAt60PercentOfItsTimeOnTheRealTimeClock) {
  p->CachedTransform()->SetPosition({0, 0, 0});
  p->speed = 10;
  E().Time().timeScale = 0.1f;  // slow motion does not slow the arc
  p->JumpTo({0, 0, 10}, {0, 5, 0});  // one second
  EXPECT_TRUE(p->IsPauseMove());
  // Sets the clock, then runs one frame so the arc is evaluated. The frame's 0.05 seconds play no
  // part in the expected positions.
  auto at = [&](double t) {
    clock = t;
    Step(1, 0.05f);
    return p->Center();
  };
  // Forward motion is even, 10 units times 0.3. Height climbs evenly to 5 over the first 0.6
  // seconds, so halfway up it is 2.5.
  ExpectVec(at(0.3), {0, 2.5f, 3});
  ExpectVec(at(0.6), {0, 5, 6});
  EXPECT_EQ(Param("isjumpdown"), 0);
  // The fall takes the remaining 0.4 seconds. At 0.75 there is 0.25 left, and 5 * 0.25 / 0.4 =
  // 3.125.
  ExpectVec(at(0.75), {0, 3.125f, 7.5f});
  EXPECT_EQ(Param("isjumpdown"), 0);
  ExpectVec(at(0.9), {0, 1.25f, 9});
  // The descent flag comes late in the fall, not at the peak: it is still 0 at 0.75 and set by
  // 0.9, when the height is 5 * 0.1 / 0.4 = 1.25.
  EXPECT_EQ(Param("isjumpdown"), 1);
  EXPECT_TRUE(p->IsPauseMove());
  // Reaching the full time ends the jump and lifts the pause without another position update.
  at(1.0);
  EXPECT_FALSE(p->IsPauseMove());
  ExpectVec(p->Center(), {0, 1.25f, 9});  // stays where the last step put it

  // At speed 0 the arc would never end: the actor lands on the target at once.
  p->speed = 0;
  p->JumpTo({4, 0, 0}, {0, 5, 0});
  // The position is right without a frame being stepped or the clock moving, and the move isn't
  // left suspended.
  ExpectVec(p->Center(), {4, 0, 0});
  EXPECT_FALSE(p->IsPauseMove());
  EXPECT_TRUE(ErrorContains("JumpTo at speed 0"));
}

TEST_F(ActorPerformanceTest, ScriptsHearAnimationEventsAndKeepTheActorsData) {
  auto data = std::make_shared<ActorData>();
  data->ID = 1001;
  engine::lua::Env env;
  // Has to run before the script is loaded, because the chunk reads yarv.ActorPerformance and
  // members of the objects passed to it.
  YarvXLuaGenConfig::Expose(env);
  // The chunk takes both objects as its arguments, subscribes, writes the fields and returns a
  // closure. Calling that closure later reads the state after the events below have fired, with
  // heard kept alive as its upvalue.
  auto report = env.Load(R"(
      local p, data = ...
      local heard = {}
      p.transmitHandlerEvent:Add(function(name) heard[#heard + 1] = name end)
      p.actorData = data
      p.oldPostion = {x = 1, y = 2, z = 3}
      p:SpeedChange(99, 99)
      return function()
        return table.concat(heard, ","), p.actorData.ID, #yarv.ActorPerformance.LeftRandomDir, p.jetEffectPath,
               p.speed, p.isPauseCommonMove
      end
  )", "performance").Invoke<engine::lua::Function>(p, data);
  p->HandlerEvent("startfly");
  p->HandlerEvent("nosuchevent");
  auto got = report.CallMulti<Value>();
  // Checked with an assertion because the lines below index all six results.
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(ValueCast<std::string>(got[0]), "startfly,nosuchevent");
  EXPECT_EQ(ValueCast<int32_t>(got[1]), 1001);
  EXPECT_EQ(ValueCast<int32_t>(got[2]), 3);
  EXPECT_EQ(ValueCast<std::string>(got[3]), "effects/Ardu_drag_01");
  // 40 is the speed the component starts with, as nothing in this test sets it. The fallback of 0
  // turns a failed conversion into a failed check.
  EXPECT_NEAR(ValueCast<double>(got[4]).value_or(0), 40, 1e-6);  // SpeedChange does nothing
  // Compares the pointers: the script stored the same shared object, not a copy with equal
  // contents.
  EXPECT_EQ(p->actorData, data);
  // A plain Lua table with x, y and z was converted to a vector on assignment.
  ExpectVec(p->oldPostion, {1, 2, 3});
}

}  // namespace
}  // namespace yarv::testing

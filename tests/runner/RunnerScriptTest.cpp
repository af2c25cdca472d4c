// Scripts on the real bridge against the runner's trigger components, the race runner and a
// stretch's level, scene player and actions: the names each feature gives scripts, and scripts
// reading, setting and calling them on live objects.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/lua/Lua.h"
#include "fightview/ActorPerformance.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "runner/ParkourActions.h"
#include "runner/ParkourGorunCatch.h"
#include "runner/ParkourScene.h"
#include "runner/QTETrigger.h"
#include "runner/TriggerScripts.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/runner/RacePhysicsFixture.h"
#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

using State = ParkerObject::ParkourState;

// Each entry is a dotted path from a type to a member, and a nested type adds one more step, as in
// TriggerTransmit.TriggerCommonEvent.Invoke. The bare type names are listed too, so a type that
// cannot be reached shows up under its own name as well as through its members.
TEST(RunnerScriptNames, TriggerComponents) {
  const std::vector<std::string> names = {
      "TriggerScripts", "TriggerScripts.ContactEnterEvent", "TriggerScripts.ContactStayEvent",
      "TriggerScripts.ContactExitEvent", "TriggerScripts.ContactEnter", "TriggerScripts.ContactStay",
      "TriggerScripts.ContactExit", "TriggerScripts.CollisionEnter", "TriggerScripts.CollisionStay",
      "TriggerScripts.CollisionExit", "TriggerObjectTransformChange", "TriggerObjectTransformChange.mMoveDir",
      "TriggerObjectTransformChange.mMoveSpeed", "TriggerObjectTransformChange.mRotationDir",
      "TriggerObjectTransformChange.mRotationSpeed", "TriggerTransmit", "TriggerTransmit.enterEvent",
      "TriggerTransmit.exitEvent", "TriggerTransmit.stayEvent", "TriggerTransmit.onContactEnterEvents",
      "TriggerTransmit.TriggerCommonEvent", "TriggerTransmit.TriggerCommonEvent.Invoke",
      "TriggerTransmit.TriggerCommonEvent.eventKey", "TriggerTransmit.TriggerCommonEvent.m_parsedKey",
      "TriggerTransmit.TriggerCommonEvent.m_parsed", "TriggerTransmit.TriggerCommonEvent.m_parseSuccessed"};
  // Comparing the returned list with an empty one, instead of testing a flag, makes a failure
  // print the very names that scripts cannot reach.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

TEST(RunnerScriptNames, Runner) {
  // Seeded with the type itself; the loop then appends one dotted name per member, so "speed"
  // becomes "ParkerObject.speed".
  std::vector<std::string> names = {"ParkerObject"};
  for (const char* m :
       {"CanOperat", "Center", "ChangeAnimationParam", "ChangeSpeed", "CheckXPostion", "ClearPlayClipSoundState",
        "DoubleJump", "EnterBlindnessState", "EnterChainGunState", "EnterDropState", "EnterJumpState",
        "EnterReadyState", "EnterShootState", "EnterSlowState", "EnterVertigoState", "ExitBlindnessState",
        "ExitJumpState", "ExitSlowState", "HandlerEvent", "OnAIJump", "PlayChainGunShoot", "PlayClipSound",
        "PlayFlashBoomShoot", "RemoveProtectionCover", "RestoreSpeed", "SetActor", "SetCannotTrigger",
        "ShowFlashBoom1", "ShowFlashBoom2", "StartRun", "TimeInvokeUnRegister", "UnInit", "UnInitService", "animator",
        "cannotTrigger", "cannotTriggerTime", "cannotTriggerTimeUsed", "die", "direction", "doubleJump", "dropSpeed",
        "isAi", "isRegEvent", "mProbability", "oldSpeed", "parkourState", "propFromAI", "propFromAIlist",
        "selfRigidBody", "speed", "transmitHandlerEvent", "turnSpeed"})
    names.push_back(std::string("ParkerObject.") + m);
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The spellings are part of the check: DeserializeObjstacleInfo, DeserializeAsyn and _ParkourModle
// are looked up exactly as written, so tidying one here would ask for a different name.
TEST(RunnerScriptNames, LevelScenePlayerMonstersAndEntryFlight) {
  const std::vector<std::string> names = {
      "ParkourMapBuild", "ParkourMapBuild.Serialize", "ParkourMapBuild.Deserialize", "ParkourMapBuild.DeserializeAsyn",
      "ParkourMapBuild.SerializeTransform", "ParkourMapBuild.LoadParkourMapRunTime", "ParkourMapBuild.mapName",
      "ParkourMapBuild.obstacles", "ParkourMapBuild.parkourID", "ParkourMapBuild.sceneCamera",
      "ParkourMapBuild.startPoint", "ParkourItem.Serialize", "ParkourObstacles.Serialize",
      "ParkourObstacles.SerializeObstaclesInfo", "ParkourObstacles.DeserializeObjstacleInfo", "SceneCamera.Serialize", "ParkourScene", "ParkourScene.Serialize",
      "ParkourScene.Deserialize", "ParkourScene.DeserializeAsyn", "ParkourScene.LoadActionPrefab",
      "ParkourScene.LoadActionPrefabAsync", "ParkourScene.FightResult", "ParkourScene.HandlerActionEnd",
      "ParkourScene.OnFixedUpdate", "ParkourScene.OnParkourEnd", "ParkourScene.RecordQTEResult",
      "ParkourScene.actionList", "ParkourScene.actor", "ParkourScene.eventResult", "ParkourScene.isStart",
      "ParkourScene.monsterList", "ParkourSimulation", "ParkourSimulation.GameInited",
      "ParkourSimulation._ParkourBase", "ParkourSimulation._ParkourModle", "ParkourSimulation._quickTimeEventUI",
      "ParkourSimulation._sceneCamera", "ParkourSimulation.parkourScene", "QTETrigger", "QTETrigger.Serialize",
      "QTETrigger.Action", "QTETrigger.CalculateDistance", "QTETrigger.Close", "QTETrigger.CollisionDetection",
      "QTETrigger.Interactable", "QTETrigger.SetQuickTimeEventResult", "QTETrigger.actor", "QTETrigger.isPlaying",
      "QTETrigger.isRun", "QTETrigger.parkourAction", "QTETrigger.setResult", "ParkourSceneMonster",
      "ParkourSceneMonster.Init", "ParkourSceneMonster.m_init", "ParkourSceneMonster.prefabName",
      "ParkourSceneMonster.SerializeBase", "ParkourSceneMonster.DeserializeBase", "ParkourSceneGorunMove",
      "ParkourSceneGorunMove.OnPlayerEnter", "ParkourSceneGorunMove.MoveTo", "ParkourSceneGorunMove.StandUp",
      "ParkourSceneGorunMove.direction", "ParkourSceneGorunMove.doType", "ParkourSceneGorunMove.monster",
      "ParkourSceneGorunMove.newSize", "ParkourSceneGorunMove.oldSpeed", "ParkourSceneGorunMove.speed",
      "ParkourSceneGorunMove.sphere", "ParkourSceneGorunMove.startPoint", "ParkourSceneGorunMove.target",
      "PrepareAction", "PrepareAction.Play", "PrepareAction.anime", "PrepareAction.orginAnime", "PrepareAction.career",
      "PrepareAction.delayAction", "PrepareAction.orginPos", "PrepareAction.startPos"};
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

TEST(RunnerScriptNames, ActionsMovementsAndTheGiantCatch) {
  std::vector<std::string> names = {"ParkourAction", "RunToHere", "JumpObstacle", "WallRunToHero", "FlyToHere",
                                    "FlyAndAttack", "ParkourEnd", "ParkourGorunCatch"};
  // Prefixes every member with its class, so add("WallRunToHero", {"wallSide"}) appends
  // "WallRunToHero.wallSide". The list's type is spelled out because a braced list cannot be
  // deduced for an auto parameter. The bare class names are already in the list it appends to.
  auto add = [&](const char* cls, std::initializer_list<const char*> members) {
    for (const char* m : members) names.push_back(std::string(cls) + "." + m);
  };
  add("ParkourAction", {"Action", "CollisionDetection", "DeserializeBase", "DeserializeQTETrigger", "EndAction",
                        "HandlerEvent", "IsRun", "LoadItemPrefab", "OnArrived", "RegisterCallBack", "SerializeBase",
                        "SerializeQTETrigger", "SetQuickTimeEventResult", "UpdateCall", "actor", "isActorEnter",
                        "isArrived", "isRun", "parkourScene", "qteData", "qteResult", "sphereCollider", "startPoint"});
  add("RunToHere", {"CheckRunOnEarth", "Action"});
  add("JumpObstacle", {"CheckRunOnEarth", "obstacle", "isJumped", "jumpEndPoint", "jumpHighestPoint"});
  add("WallRunToHero", {"wallSide"});
  add("FlyToHere", {"CheckEnd", "isDown", "isWaitLand"});
  // CheckEnd, isDown and isWaitLand repeat what is listed for FlyToHere and come again for
  // ParkourGorunCatch: each class must answer for the name itself, whichever class in its
  // hierarchy declares it.
  add("FlyAndAttack", {"CheckEnd", "isDown", "isWaitLand", "attackDelay", "attackParam", "attackSpeed",
                       "bloodEffectPath", "bloodEffectPos", "firstMoveTarget", "isAttacked", "isSecondStep",
                       "secondBeginTime"});
  add("ParkourGorunCatch",
      {"Action", "ActorMoveTo", "CaughtPosition", "ChangeState", "CheckAndBeginGorunAction", "CheckEnd",
       "CheckRunOnEarth", "EscapeFromHand", "GorunAction", "HandlerMonsterEvent", "MoveCheck",
       "SS_Gorun_Wait_To_Hit", "SS_Gorun_Wait_To_Miss", "ToDead", "ToFinalPosition", "attackDelay", "attackParam",
       "attackPlayTime", "bloodEffectPath", "bloodEffectPos", "caughtActorOffset", "caughtAnimaName",
       "caughtAnimaSpeeds", "caughtPoints", "caughtType", "caughtqteData", "currentState",
       "distanceFromFirstmoveToActiveGorun", "escapeFromHand", "escapeTargets", "firstMoveTarget", "firstResult",
       "isDown", "isGorunAction", "isWaitLand", "monster", "moveType"});
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// Adds a script environment with the game's types exposed to the race physics fixture. As a
// member, the environment lives until the fixture is destroyed, so it still holds its globals and
// callbacks while TearDown runs.
class RaceScriptTest : public RacePhysicsTest {
 protected:
  void SetUp() override {
    RacePhysicsTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  engine::lua::Env env;
};

// Moves back and forth between the two sides: a script changes both runners, C++ checks the fields
// before any step has run, physics then carries the jump out, and a second script reads the
// outcome. The second script relies on r, ai and relayed being globals left behind by the first.
TEST_F(RaceScriptTest, AScriptReadsAndSetsTheRunnersStateDuringARace) {
  ParkerObject* r = MakeRunner(false, 0, 0, 30);
  ParkerObject* ai = MakeRunner(true, 0, -10, 30);
  // The two runners arrive as the chunk's arguments. They are assigned without "local" on purpose:
  // later chunks run separately and could not see locals of this one. A failed assert inside the
  // chunk surfaces as a script error before the checks below.
  env.Load(R"(
    r, ai = ...
    assert(not r.isAi and ai.isAi and r.speed == 30 and r:CanOperat())
    relayed = {}
    r.transmitHandlerEvent:Add(function(text) relayed[#relayed + 1] = text end)
    r:EnterJumpState("right")
    ai:OnAIJump({"right"})
    ai:DoubleJump({"left"})
    r:ChangeSpeed(12)
    r.cannotTrigger = true
    r.cannotTriggerTime = 100
    r.propFromAIlist = {true, false}
  )", "runner").Call(r, ai);
  EXPECT_TRUE(r->HasState(State::MoveRight));
  EXPECT_FLOAT_EQ(r->speed, 12);
  // ChangeSpeed keeps the pace it replaces: after ChangeSpeed(12) on a runner at 30, speed is 12
  // and oldSpeed is 30.
  EXPECT_FLOAT_EQ(r->oldSpeed, 30);
  EXPECT_TRUE(r->cannotTrigger);
  EXPECT_EQ(r->propFromAIlist, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(ai->turnSpeed, 0.75f);
  // No step has run between OnAIJump and DoubleJump, so the AI's jump to the right has not been
  // carried out yet; the second direction is held as text in doubleJump.
  EXPECT_EQ(ai->doubleJump, "left");
  Steps(13);
  // Exact equality is intended: the sideways move must end on the lane's centre at z 10, not
  // merely close to it.
  EXPECT_EQ(r->Center().z, 10.0f);
  // The event that ends the jump is sent by hand. Afterwards the state list is empty and turnSpeed
  // is 0, and relayed holds this one text, so the steps before it relayed nothing.
  r->HandlerEvent("endParkourJumpR");
  // Each returned value becomes one element of the vector, hence the tostring calls around numbers
  // and flags. CheckXPostion gives two results: 9.75 is 0.25 short of 10, inside the 0.375 passed
  // with it, so it answers true and 10.0. An empty state list joins to an empty string.
  const auto seen = env.DoString<std::string>(R"(
    local snapped, at = yarv.ParkerObject.CheckXPostion(10, 0.375, 9.75)
    local states = {}
    for _, s in ipairs(r.parkourState) do states[#states + 1] = tostring(s) end
    local flags = r.propFromAIlist
    return table.concat(relayed, ","), tostring(r.Center.z), table.concat(states, ","),
           tostring(snapped) .. " " .. tostring(at), tostring(flags[1]) .. " " .. tostring(flags[2]),
           tostring(r.turnSpeed)
  )");
  EXPECT_EQ(seen, (std::vector<std::string>{"endParkourJumpR", "10.0", "", "true 10.0", "true false", "0.0"}));
  // A stun set by the script stops the runner for good.
  EXPECT_EQ(env.DoString<bool>("r:EnterVertigoState() r:RestoreSpeed() return r:CanOperat(), r.die"),
            (std::vector<bool>{false, true}));
  EXPECT_TRUE(r->die);
  // RestoreSpeed was called after the stun, so the zero shows that it does not set a dead runner
  // moving again.
  EXPECT_EQ(r->speed, 0);
}

TEST_F(RaceScriptTest, AScriptSubscribesToATransmitterAndARelayAndARealContactRaisesThem) {
  auto* gate = E().CreateObject("gate");
  // The mover is later placed at this same point, so the two colliders overlap from the first step
  // after it appears.
  gate->GetTransform()->SetPosition({-200, 1, 0});
  gate->AddComponent<engine::Collider>()->isTrigger = true;
  auto* transmit = gate->AddComponent<TriggerTransmit>();
  auto* relay = gate->AddComponent<TriggerScripts>();
  auto entry = std::make_shared<TriggerTransmit::TriggerCommonEvent>();
  entry->eventKey = "CSE_EVENT_TEST";
  // The null second entry checks how gaps reach scripts: it reads as nil, so the script's length
  // operator gives 1 for this list of two.
  transmit->onContactEnterEvents = {entry, nullptr};
  // The counting function is kept in the global "count" because removing a delegate later needs
  // the same function value; an inline function, as used for enterEvent, could not be named again.
  // "entry" is global so it can be read after the contact and after the gate is gone.
  env.Load(R"(
    t, relay = ...
    entered, contacts = {}, 0
    t.enterEvent:Add(function(o) entered[#entered + 1] = o.name end)
    count = function(c) contacts = contacts + 1 end
    relay.ContactEnterEvent:Add(count)
    entry = t.onContactEnterEvents[1]
    assert(entry.eventKey == "CSE_EVENT_TEST" and not entry.m_parsed and #t.onContactEnterEvents == 1)
  )", "transmit").Call(transmit, relay);
  ASSERT_TRUE(transmit->enterEvent.has_value());
  // Scripts subscribe through ContactEnterEvent, but the delegate lands in the relay's own
  // ContactEnter, the list that C++ counts here.
  EXPECT_EQ(relay->ContactEnter.Count(), 1u);
  // Created only after the script has subscribed, so the first contact already finds its
  // listeners.
  auto* mover = E().CreateObject("mover");
  mover->GetTransform()->SetPosition({-200, 1, 0});
  mover->AddComponent<engine::Collider>();
  Steps(2);
  const auto seen = env.DoString<std::string>(R"(
    return table.concat(entered, ","), tostring(contacts), tostring(entry.m_parsed),
           tostring(entry.m_parseSuccessed), tostring(entry.m_parsedKey)
  )");
  // The name received is "gate", so enterEvent hands over the transmitter's side of the contact,
  // not the mover. The key was still unparsed when the script first looked; the contact parsed the
  // text and stored the matching enum number.
  EXPECT_EQ(seen, (std::vector<std::string>{"gate", "1", "true", "true",
                                            std::to_string(static_cast<int>(EEventKey::CSE_EVENT_TEST))}));
  // One event on the bus: the valid entry raised it once and the null entry was passed over.
  EXPECT_EQ(Count(EEventKey::CSE_EVENT_TEST), 1);
  // The script's own handle removes its delegate; once the relay is gone the handle refuses use.
  env.DoString<int>("relay.ContactEnterEvent:Remove(count)");
  EXPECT_EQ(relay->ContactEnter.Count(), 0u);
  // The handle is fetched while the relay still exists, since afterwards there would be no relay
  // to ask for it.
  env.DoString<int>("handle = relay.ContactEnterEvent");
  E().DestroyImmediate(gate);
  EXPECT_ANY_THROW(env.DoString<int>("handle:Add(count)"));
  // The entry the script holds outlives its transmitter.
  EXPECT_EQ(env.DoString<std::string>("return entry.eventKey"), std::vector<std::string>{"CSE_EVENT_TEST"});
}

// The sample action templates behind a real bundle manager, a scene player with a runner, and
// the sample level read by a script.
class StretchScriptTest : public AssetsTest {
 protected:
  // Packs one sample bundle, starts the bundle manager on it, then builds the scene player with a
  // performer as its actor. A fatal failure in here makes gtest skip the test body, so the tests
  // may rely on scene being set.
  void SetUp() override {
    AssetsTest::SetUp();
    std::vector<engine::PackedBundle> all;
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::ReadSourceFolder(SampleBundleSource(), all, error)) << error;
    std::vector<engine::PackedBundle> used;
    for (auto& b : all)
      if (b.name == "parkouraction") used.push_back(b);
    // Reading the folder can succeed without this bundle being in it, so its presence is checked
    // separately before packing.
    ASSERT_EQ(used.size(), 1u);
    Pack(used);
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    (void)YarvGame::ResourceLoadManager::Instance();
    engine::SceneObject* start = E().CreateObject("StartPoint");
    scene = start->AddComponent<ParkourScene>();
    engine::SceneObject* runner = E().CreateObject("ParkourBase");
    runner->GetTransform()->SetParent(start->GetTransform(), false);
    scene->actor = runner->AddComponent<ActorPerformance>();
    scene->levelName = "script";
    YarvXLuaGenConfig::Expose(env);
  }
  // Opened in binary so the text reaches the script byte for byte. A file that cannot be opened
  // gives an empty string, in which the script's pattern finds nothing.
  static std::string SampleLevel() {
    std::ifstream in(SampleBundleSource() + "/parkourmap/parkour_001.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ParkourScene* scene = nullptr;
  engine::lua::Env env;
};

TEST_F(StretchScriptTest, AScriptReadsALevelIntoTheScenePlayerAndReadsItsActionsAndCheckpoint) {
  // The %b{} pattern takes the balanced braces after "startPoint", nested objects included, and
  // only that part is deserialized. An action failing its check puts false into types, which
  // table.concat refuses, so the script stops with an error. scene and first_q stay global for the
  // later chunks.
  const auto seen = env.Load(R"(
    scene, level = ...
    local text = level:match('"startPoint"%s*:%s*(%b{})')
    assert(scene:Deserialize(text))
    local types = {}
    for _, a in ipairs(scene.actionList) do types[#types + 1] = a:SerializeBase() ~= "" and a.isRun == false and "ok" end
    local first = scene.actionList[1]
    local q = first.qteData
    local fly = scene.actionList[5]
    first_q = q
    q.startDistance = 80
    return tostring(#scene.actionList), table.concat(types, ","),
           string.format("%d %g %g %g %d", q.eventType, q.perfectDistance, q.faildDistance, q.timeScale, q.needDirection),
           tostring(q.isRun) .. " " .. tostring(q:Interactable()),
           string.format("%g %d %s %s", fly.attackDelay, fly.attackParam, tostring(fly.isDown), fly.bloodEffectPath),
           tostring(scene.actionList[2].isJumped) .. " " .. tostring(scene.actionList[3].wallSide),
           scene.monsterList[1].prefabName, tostring(scene.isStart), tostring(scene.FightResult)
  )", "stretch").CallMulti<std::string>(scene, SampleLevel());
  ASSERT_EQ(scene->actionList.size(), 6u);
  // The third value reads eventType 1, perfectDistance 6, faildDistance 1, timeScale 0.2 and
  // needDirection 1; %g drops trailing zeros.
  EXPECT_EQ(seen, (std::vector<std::string>{"6", "ok,ok,ok,ok,ok,ok", "1 6 1 0.2 1", "false false",
                                            "0.5 1 true effects/Ardu_Blood_SJ", "false 2",
                                            "ParkourSceneGorunMove", "false", "1"}));
  QTETrigger* q = scene->actionList[0]->qteData.get();
  ASSERT_NE(q, nullptr);
  // The script's write of 80 is visible here because it holds the action's live trigger data, not
  // a copy.
  EXPECT_FLOAT_EQ(q->startDistance, 80);
  // Started by the script, the scene player drives its first action on the next frame.
  env.DoString<int>("scene.isStart = true scene:OnFixedUpdate()");
  EXPECT_TRUE(scene->isStart);
  EXPECT_TRUE(scene->actionList[0]->IsRun());
  EXPECT_EQ(env.DoString<std::string>(
                "return tostring(scene.actionList[1]:IsRun()) .. ' ' .. tostring(first_q.parkourAction ~= nil)"),
            std::vector<std::string>{"true true"});
  // Running the action links its trigger data back to it, and the link must lead to the very same
  // action object.
  EXPECT_EQ(q->parkourAction.get(), scene->actionList[0].get());
  // What the script writes back reads as the same scene.
  const auto again = env.DoString<std::string>("return scene:Serialize()");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0].find("\"Actions\""), std::string::npos);
  // Unreadable text is reported by the return value, not by a script error.
  EXPECT_EQ(env.DoString<bool>("return scene:Deserialize('not json')"), std::vector<bool>{false});
  EXPECT_EQ(scene->actionList.size(), 6u) << "a text that is no JSON leaves the scene as it was";
}

// Works on a catch component created alone, with no level loaded and no player, so what the script
// does not set still has its starting value: the state reads as 0, the unset move target as nil,
// and IsRun is false.
TEST_F(StretchScriptTest, TheGiantCatchsFlightMembersAndOwnFieldsReachScripts) {
  auto* c = E().CreateObject("catch")->AddComponent<ParkourGorunCatch>();
  c->caughtAnimaName = {"grabHigh", "grabLow"};
  const auto seen = env.Load(R"(
    local c = ...
    c.isDown = true
    c.isWaitLand = true
    c.caughtActorOffset = {x = 0, y = -5, z = 0}
    c.attackPlayTime = 1.5
    return tostring(c.isDown), tostring(c.currentState), table.concat(c.caughtAnimaName, ","),
           tostring(c.firstMoveTarget == nil), tostring(c:IsRun())
  )", "catch").CallMulti<std::string>(c);
  EXPECT_EQ(seen, (std::vector<std::string>{"true", "0", "grabHigh,grabLow", "true", "false"}));
  EXPECT_TRUE(c->isDown);
  EXPECT_TRUE(c->isWaitLand);
  // The offset was given as a plain table with x, y and z, which is converted to the engine's
  // vector on assignment.
  EXPECT_FLOAT_EQ(c->caughtActorOffset.y, -5);
  EXPECT_FLOAT_EQ(c->attackPlayTime, 1.5f);
}

}  // namespace
}  // namespace yarv::testing

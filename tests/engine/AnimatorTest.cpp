// The animator with controller data: states, parameters and transitions, behaviours, animation
// events and root motion, and the refusal of bad controller data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

using engine::Animator;
using engine::AnimatorStateInfo;

// The controller shared by the fixture's tests. JumpUp leaves for JumpDown only when its clip has
// run to the end and Jump equals 2; JumpDown goes back to idle on time alone. The step from idle
// to run blends for 0.25 s, and its condition names no mode, so it asks for true. The hit trigger
// leads to JumpUp from any state.
const char* const kController = R"({
  "parameters": [{"name": "Jump", "type": "int"}, {"name": "run", "type": "bool"},
                 {"name": "hit", "type": "trigger"}, {"name": "blend", "type": "float", "default": 0.5}],
  "layers": [{"name": "Base", "default": "idle01",
    "states": [
      {"name": "idle01", "clip": "idle_a", "length": 2, "wrap": "loop",
       "events": [{"time": 1, "function": "OnFoot", "int": 7}]},
      {"name": "JumpUp", "clip": "jump_up", "length": 0.5, "wrap": "once"},
      {"name": "JumpDown", "clip": "jump_down", "length": 0.5, "wrap": "once"},
      {"name": "run", "clip": "run", "length": 1, "wrap": "loop"}],
    "transitions": [
      {"from": "JumpUp", "to": "JumpDown", "exitTime": 1, "conditions": [{"parameter": "Jump", "mode": "equals", "value": 2}]},
      {"from": "JumpDown", "to": "idle01", "exitTime": 1},
      {"from": "idle01", "to": "run", "duration": 0.25, "conditions": [{"parameter": "run"}]},
      {"from": "any", "to": "JumpUp", "conditions": [{"parameter": "hit"}]}]}]})";

// Reads the text through the asset type registry under the fixed name hero_ctrl, which the refusal
// test looks for in messages. A refused read gives a null pointer here too, with the reason in
// error.
std::shared_ptr<engine::AnimatorController> Load(const std::string& text, std::string& error) {
  auto asset = engine::AssetTypes::Read(engine::AnimatorController::kTag, {"hero_ctrl", text}, error);
  return std::dynamic_pointer_cast<engine::AnimatorController>(asset);
}

// Writes one line per callback so that a test can compare their order and the state data they saw.
// The log is borrowed and must outlive the updates of the animator that holds the recorder.
class Recorder : public engine::StateMachineBehaviour {
 public:
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Add("enter", s); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { Add("update", s); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Add("exit", s); }
  void Add(const char* what, const AnimatorStateInfo& s) {
    // The numbers are cut, not rounded: "0.500000" becomes "0.50" for the time and "0.5" for the
    // length.
    log->push_back(std::string(what) + (s.IsName("JumpUp") ? " up" : s.IsName("JumpDown") ? " down" : " ?") +
                   " t=" + std::to_string(s.normalizedTime).substr(0, 4) + " len=" + std::to_string(s.length).substr(0, 3) +
                   (s.loop ? " loop" : ""));
  }
};

// Target of the animation event: it collects the event's integer, so the list's size is the number
// of calls.
class Footstep : public engine::Component {
 public:
  std::vector<int> calls;
  void OnFoot(const engine::AnimationEvent& e) { calls.push_back(e.intParameter); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no test runs with an
  // empty controller.
  void SetUp() override {
    std::string error;
    controller = Load(kController, error);
    ASSERT_TRUE(controller) << error;
    anim = obj->AddComponent<Animator>();
    anim->SetController(controller);
  }
  // Event methods are registered through a static call and not on this fixture's engine, so they
  // are removed after each test.
  void TearDown() override { engine::AnimationEvents::Clear(); }
  std::string Current() const {
    auto clips = anim->GetCurrentAnimatorClipInfo(0);
    return clips.empty() ? "" : clips[0].clip->name;
  }
  engine::Engine e;
  // The initializer uses e, so the engine must stay declared above this member.
  engine::SceneObject* obj = e.CreateObject("hero");
  std::shared_ptr<engine::AnimatorController> controller;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, BehavioursSeeEnterUpdateAndExitWithTheStateHash) {
  std::vector<std::string> log;
  auto rec = std::make_shared<Recorder>(&log);
  anim->AddBehaviour("JumpUp", rec);
  anim->AddBehaviour("JumpDown", rec);
  anim->Play("JumpUp");
  anim->SetInteger("Jump", 2);
  anim->Update(0);
  // Even a step of zero enters the state and then updates it, with no time passed.
  EXPECT_EQ(log, (std::vector<std::string>{"enter up t=0.00 len=0.5", "update up t=0.00 len=0.5"}));
  log.clear();
  anim->Update(0.25f);
  anim->Update(0.25f);
  // Each 0.25 s is half of the 0.5 s clip. At 1.00 the exit time is reached and Jump is 2, so one
  // update reports the old state's last update, its exit and the new state's entry. JumpDown gets
  // no update of its own until the next call.
  EXPECT_EQ(log, (std::vector<std::string>{"update up t=0.50 len=0.5", "update up t=1.00 len=0.5",
                                           "exit up t=1.00 len=0.5", "enter down t=0.00 len=0.5"}));
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::StringToHash("JumpDown"));
  // Pinned to a number because a changed hash would break hashes stored outside the program.
  EXPECT_EQ(engine::StringToHash("JumpUp"), -240611768) << "32-bit FNV-1a, fixed for the program";
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditionsAndReportClips) {
  anim->Update(0);
  EXPECT_EQ(Current(), "idle_a");
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorClipInfo(0)[0].clip->length, 2);
  anim->Update(1);
  EXPECT_EQ(Current(), "idle_a");  // "run" is false
  anim->SetBool("run", true);
  anim->Update(0.1f);
  // 0.1 s is less than the 0.25 s blend, so the old state is still current and run is reported as
  // next.
  ASSERT_TRUE(anim->IsInTransition(0));
  ASSERT_EQ(anim->GetNextAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(anim->GetNextAnimatorClipInfo(0)[0].clip->name, "run");
  EXPECT_EQ(anim->GetNextAnimatorClipInfo(0)[0].clip->wrapMode, engine::WrapMode::Loop);
  // Another 0.25 s finishes the blend, however much of the first step counted toward it.
  anim->Update(0.25f);
  EXPECT_EQ(Current(), "run");
  EXPECT_TRUE(anim->GetNextAnimatorClipInfo(0).empty());

  anim->SetTrigger("hit");
  anim->Update(0);
  // The transition from any state has no duration, so it completes within a step of zero.
  EXPECT_EQ(Current(), "jump_up");
  anim->Update(1);  // Jump is not 2: it stays, and the trigger was used up
  EXPECT_EQ(Current(), "jump_up");

  // Missing or mistyped names change nothing.
  anim->SetInteger("Jump", 1);
  anim->SetFloat("Jump", 4);
  anim->SetInteger("nope", 3);
  anim->Play("nope");
  anim->Update(0);
  EXPECT_EQ(anim->GetInteger("Jump"), 1);
  EXPECT_FLOAT_EQ(anim->GetFloat("blend"), 0.5f);
  EXPECT_EQ(Current(), "jump_up");
  // One error each for setting the int Jump as a float, the unknown parameter and the unknown
  // state.
  EXPECT_EQ(e.Log().Texts(engine::LogLevel::Error).size(), 3u);
  EXPECT_TRUE(anim->HasState(0, engine::StringToHash("idle01")));
  // The controller has a single layer, so index 1 is out of range and the answer is false rather
  // than a failure.
  EXPECT_FALSE(anim->HasState(1, engine::StringToHash("idle01")));
}

// The idle clip loops every 2 s with its event at 1 s, so the event falls due at 1, 3, 5 s and so
// on.
TEST_F(AnimatorTest, AnEventAtHalfTheClipCallsItsMethodOncePerPass) {
  auto* foot = obj->AddComponent<Footstep>();
  engine::AnimationEvents::Register<Footstep>("OnFoot", &Footstep::OnFoot);
  anim->Update(0);
  for (int i = 0; i < 7; ++i) anim->Update(0.5f);  // 3.5 s: passes at 1 s and 3 s
  EXPECT_EQ(foot->calls, (std::vector<int>{7, 7}));
  // From 3.5 s to 5.3 s the step crosses the loop point at 4 s and the event at 5 s, which must
  // fire once.
  anim->Update(1.8f);  // across 5 s in one step
  EXPECT_EQ(foot->calls.size(), 3u);
  // A step of zero right after must not fire the same event again.
  anim->Update(0);
  EXPECT_EQ(foot->calls.size(), 3u);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectWhileItsStatePlays) {
  anim->SetStateVelocity("run", {0, 0, 2});
  anim->applyRootMotion = true;
  anim->Play("run");
  e.StepFrames(10, 0.125f);
  // Ten frames of 0.125 s are 1.25 s, at 2 units a second 2.5 units.
  EXPECT_FLOAT_EQ(obj->GetTransform()->Position().z, 2.5f);
  anim->Play("idle01");
  e.StepFrames(4, 0.125f);
  // The velocity belongs to run, so the object stands still in idle01; below, run plays with root
  // motion off and moves nothing either.
  EXPECT_FLOAT_EQ(obj->GetTransform()->Position().z, 2.5f);
  anim->applyRootMotion = false;
  anim->Play("run");
  e.StepFrames(4, 0.125f);
  EXPECT_FLOAT_EQ(obj->GetTransform()->Position().z, 2.5f);
}

TEST(AnimatorControllerData, BadDataIsRefusedNamingTheAsset) {
  // Each of the twenty layers is valid by itself, so what gets refused is their number.
  const std::string layers20 = [] {
    std::string s = R"({"layers": [)";
    for (int i = 0; i < 20; ++i) s += std::string(i ? "," : "") + R"({"name": "L", "states": [{"name": "s"}]})";
    return s + "]}";
  }();
  // The faults in order: a root that is no object, no layers, a negative length, a length given as
  // text, two states of one name, a transition to an unknown state, an unknown default state,
  // "greater" on a bool, an unknown parameter type, an event after its clip's end, too many
  // layers, and broken JSON.
  const std::string cases[] = {
      R"([1, 2])",
      R"({"layers": []})",
      R"({"layers": [{"name": "B", "states": [{"name": "a", "length": -1}]}]})",
      R"({"layers": [{"name": "B", "states": [{"name": "a", "length": "long"}]}]})",
      R"({"layers": [{"name": "B", "states": [{"name": "a"}, {"name": "a"}]}]})",
      R"({"layers": [{"name": "B", "states": [{"name": "a"}], "transitions": [{"from": "a", "to": "zz"}]}]})",
      R"({"layers": [{"name": "B", "default": "zz", "states": [{"name": "a"}]}]})",
      R"({"parameters": [{"name": "p", "type": "bool"}], "layers": [{"name": "B", "states": [{"name": "a"}],
          "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "p", "mode": "greater"}]}]}]})",
      R"({"parameters": [{"name": "p", "type": "colour"}], "layers": [{"name": "B", "states": [{"name": "a"}]}]})",
      R"({"layers": [{"name": "B", "states": [{"name": "a", "length": 1, "events": [{"time": 2, "function": "f"}]}]}]})",
      layers20,
      "{not json",
  };
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(Load(text, error)) << text;
    EXPECT_NE(error.find("'hero_ctrl'"), std::string::npos) << error;
  }
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeBlendsForItsSecondsAndFullPathsNameStates) {
  anim->Update(0);
  ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("idle01"));
  anim->CrossFadeInFixedTime("JumpUp", 0.2f);
  // The zero step starts the blend without using any of its 0.2 s; the old state stays current and
  // the target is visible as next.
  anim->Update(0);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("idle01"));
  const AnimatorStateInfo next = anim->GetNextAnimatorStateInfo(0);
  // A full path is the layer's name, a dot and the state's name; IsName accepts it as well as the
  // short name.
  EXPECT_EQ(next.fullPathHash, engine::StringToHash("Base.JumpUp"));
  EXPECT_TRUE(next.IsName("Base.JumpUp"));
  anim->Update(0.1f);
  EXPECT_TRUE(anim->IsInTransition(0));
  // 0.1 + 0.11 = 0.21 s, just past 0.2, so that float rounding cannot leave the blend unfinished.
  anim->Update(0.11f);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("JumpUp"));

  // Zero seconds switches at once; a full-path hash plays like the short one.
  anim->CrossFadeInFixedTime("run", 0);
  anim->Update(0);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("run"));
  anim->Play(engine::StringToHash("Base.JumpDown"));
  anim->Update(0);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("JumpDown"));
}

}  // namespace

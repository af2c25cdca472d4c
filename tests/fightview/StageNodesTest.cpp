// Nodes inside a stage: their frames of reference, the actor a node acts on, and the flow nodes
// that end a stage or switch to another one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::Quat;
using engine::Vec3;

// Does nothing when stepped, so the test can call the inherited frame conversions directly.
class FrameNode : public RunTimeNode {
 public:
  TaskState InternalExecute(float) override { return taskState(); }
};

// Has no step of its own; what is tested is how the base class finds its main actor on entering.
class ActorNode : public ActorTimeLine {
 public:
  TaskState InternalExecute(float) override { return taskState(); }
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The expected values follow from the setup. A yaw of 90 degrees turns the offset (1, 0, 0) into
// (0, 0, -1), which puts it at (10, 0, -1) from the stage, or at (10, 0, -2) once the scale of 2
// counts. The bone sits one above the hero at height 5, so the same offset from it ends at (1, 6,
// 0).
TEST_F(StageTest, RelativeFramesFollowTheirAnchorAndTheScaleRule) {
  ActorTimeLineStage* stage = Stage();
  engine::Transform* st = stage->Object()->GetTransform();
  st->SetPosition({10, 0, 0});
  st->SetRotation(Quat::Euler({0, 90, 0}));
  st->SetLocalScale({2, 2, 2});
  Game::Creature* hero = Actor("hero", {}, {0, 5, 0});
  engine::SceneObject* bone = E().CreateObject("Bone");
  bone->GetTransform()->SetParent(hero->Object()->GetTransform());
  bone->GetTransform()->SetLocalPosition({0, 1, 0});
  // Fills slot 0 only, which leaves slot 1 as the empty one.
  stage->set_actors({hero});
  auto* node = Child<FrameNode>(stage, false, 0, 1);
  // The stage is not played in this test, so the node is given its stage by hand.
  node->stage = stage;

  struct Case {
    TimeLineType type;
    bool applyScale;
    int32_t slot;
    std::string anchor;
    Vec3 expected;
  };
  const Vec3 offset{1, 0, 0};
  const Case cases[] = {
      {TimeLineType::Stage, false, -1, "", {10, 0, -1}},  // one unit whatever the stage's scale
      {TimeLineType::Stage, true, -1, "", {10, 0, -2}},
      {TimeLineType::Actor, false, 0, "", {1, 5, 0}},
      {TimeLineType::Actor, false, 0, "Bone", {1, 6, 0}},
      {TimeLineType::Actor, false, 0, "Nope/Bone", {1, 5, 0}},  // no such descendant: the actor
      {TimeLineType::Actor, false, 1, "", offset},              // an empty slot
      {TimeLineType::World, false, 0, "", offset},
      {TimeLineType::Others, true, 0, "", offset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " slot " + std::to_string(c.slot) + " " + c.anchor +
                 (c.applyScale ? " scaled" : ""));
    // The same node serves all cases; the position calls must read these settings afresh each time
    // and not reuse an anchor found for an earlier case.
    node->applyScale = c.applyScale;
    node->relativeIndex = c.slot;
    node->relativeAnchor = c.anchor;
    const Vec3 world = node->GetRelativePosition(c.type, offset);
    ExpectNear(world, c.expected);
    // The way back must undo the way out under the same settings, scaled cases included.
    ExpectNear(node->InverseRelativePosition(c.type, world), offset);
  }

  // Angles turn with the anchor and back.
  const Vec3 turned = node->GetRelativeEuler(TimeLineType::Stage, {0, 10, 0});
  ExpectNear(turned, {0, 100, 0});
  ExpectNear(node->InverseRelativeEuler(TimeLineType::Stage, turned), {0, 10, 0});
  ExpectNear(node->GetRelativeEuler(TimeLineType::World, {0, 10, 0}), {0, 10, 0});

  // The node's own frame is found once and kept until Exit.
  node->timeLineType = TimeLineType::Stage;
  EXPECT_EQ(node->GetRelativeTargetTrans(), st);
  node->timeLineType = TimeLineType::Actor;
  // The type now says actor, and slot 0 holds the hero, yet the stage's transform comes back
  // because the first lookup was kept.
  EXPECT_EQ(node->GetRelativeTargetTrans(), st);
  node->Exit();
  // The last case left the same slot and anchor; setting them here keeps this check independent of
  // the order of the cases.
  node->relativeIndex = 0;
  node->relativeAnchor = "";
  EXPECT_EQ(node->GetRelativeTargetTrans(), hero->Object()->GetTransform());
}

TEST_F(StageTest, APlaceholderActorIsSwappedForALoadedOneWhenItsNodeEnters) {
  PackTemplates({{"actors/golem", JsonValue{{"name", "golem"}}}});
  ActorTimeLineStage* stage = Stage();
  stage->actorEnterCacheInfos.resize(1);
  stage->actorEnterCacheInfos[0].actorLoadPath = "actors/golem";
  Game::Creature* fake = stage->TryCreateActor(0, true);
  ASSERT_TRUE(fake);
  EXPECT_EQ(fake->Object()->Name(), "FakeActor_0");
  // A Ref can tell that its object was destroyed, which a raw pointer could not.
  engine::Ref<engine::SceneObject> fakeObject(fake->Object());
  auto* node = Child<ActorNode>(stage, false, 0, 1);
  node->actorIndex = 0;

  Play(stage, {fake});
  // One frame for the stage to enter and one for its node.
  Frames(2);
  ASSERT_TRUE(node->entered());
  Game::Creature* loaded = node->mainActor();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(dynamic_cast<Game::FakeCreature*>(loaded), nullptr);
  EXPECT_EQ(stage->GetActorByIndex(0, false), loaded);
  EXPECT_TRUE(fakeObject.IsNull());
  engine::SpawnPool* pool = YarvGame::ResourceLoadManager::Instance()->GetTargetPool("CreateActor");
  EXPECT_TRUE(pool->IsSpawned(loaded->Object()->GetTransform()));

  Frames(40);  // the stage ends with its one-second child
  EXPECT_EQ(journal.back(), "end");
  // The creature can still be asked for its transform here because the pool keeps a returned
  // object instead of destroying it.
  EXPECT_FALSE(pool->IsSpawned(loaded->Object()->GetTransform())) << "the loaded actor went back to its pool";
}

// The node has a play time of 0 but still takes a first step without ending anything; the stage
// ends one frame later. With manualStage set and no targets given, the node ends no stage at all,
// not even its own.
TEST_F(StageTest, EndThisStageTaskEndsItsStageAtItsSecondStep) {
  struct Case {
    bool manualStage;
    bool ends;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.manualStage ? "manual, no targets" : "own stage");
    journal.clear();
    ActorTimeLineStage* stage = Stage();
    auto* end = Child<EndThisStageTask>(stage, false, 0, 0);
    end->manualStage = c.manualStage;
    // Lasts three seconds, so the stage cannot run out by itself within the three frames stepped.
    // Its single exit shows that ending the stage also exits the siblings.
    StepTask* other = Child(stage, false, 0, 3);
    Play(stage);
    Frames(2);  // the stage enters, then the node enters and takes its first step
    EXPECT_FLOAT_EQ(end->ElapsedTime(), 0.066f);
    EXPECT_EQ(journal, (std::vector<std::string>{"prologue", "coming"}));
    Frames(1);
    if (c.ends) {
      EXPECT_EQ(journal, (std::vector<std::string>{"prologue", "coming", "end"}));
      EXPECT_EQ(other->exits, 1);
      EXPECT_FALSE(TimeLineController::Instance()->IsRunning(stage));
    } else {
      EXPECT_TRUE(TimeLineController::Instance()->IsRunning(stage));
      // Nothing ended this stage, so it is stopped here; otherwise the controller would go on
      // stepping it.
      TimeLineController::Instance()->StopAllTasks();
    }
  }
}

TEST_F(StageTest, ASwitchPlaysTheNewStageInsideTheCurrentOneAndEndsItWithIt) {
  const JsonValue next = JsonValue::parse(R"({"name": "next",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 2,
      "actorParallelActions": [{"object": "Hold", "component": "Test.StepTask"}]}}],
    "children": [{"name": "Hold", "components": [{"type": "Test.StepTask", "fields": {"playTime": 2}}]}]})");
  PackTemplates({{"stages/next", next}});
  ActorTimeLineStage* stage = Stage(3);
  auto* sw = Child<SwitchToNewStage>(stage, false, 0.05f, 3);
  sw->newStageLoadPath = "stages/next";
  StepTask* running = Child(stage, false, 0, 3);
  StepTask* later = Child(stage, false, 0.5f, 3);
  Play(stage);
  Frames(3);  // the stage enters, `running` enters, then the switch
  // The three children plus the new stage, which is appended as the last parallel task.
  ASSERT_EQ(stage->parallelTasks().size(), 4u);
  auto* nested = dynamic_cast<ActorTimeLineStage*>(stage->parallelTasks().back().get());
  ASSERT_TRUE(nested);
  EXPECT_FLOAT_EQ(nested->lifeTime(), 2);
  // The switch's authored play time of 3 is replaced by the new stage's 2 seconds plus 0.1, and
  // the current stage's life grows by the same 2.1.
  EXPECT_FLOAT_EQ(sw->playTime, 2.1f);
  EXPECT_FLOAT_EQ(stage->lifeTime(), 3 + 2.1f);
  EXPECT_EQ(running->taskState(), TaskState::Pause);
  EXPECT_EQ(nested->actors_runtime(), stage->actors_runtime()) << "one slot list for both";

  Frames(40);
  // The new stage still runs, so neither the coming call nor the end call has been made.
  EXPECT_EQ(journal, (std::vector<std::string>{"prologue"}));
  Frames(30);  // the new stage's two seconds end the current stage
  EXPECT_EQ(journal, (std::vector<std::string>{"prologue", "coming", "end"}));
  EXPECT_EQ(later->executes, 0) << "a child not yet started when the switch came never runs";
  EXPECT_FALSE(TimeLineController::Instance()->IsRunning(stage));
  EXPECT_TRUE(stage->exited());
  // Further frames must not call the end callback a second time.
  Frames(2);
  EXPECT_EQ(journal.size(), 3u);
}

TEST(TimeLineKeyFrameTest, CopiesKeepEveryValue) {
  const TimeLineKeyFrame k({1, 2, 3}, {4, 5, 6}, 0.5f);
  const TimeLineKeyFrame c = TimeLineKeyFrame::Copy(k);
  EXPECT_EQ(c.position, k.position);
  EXPECT_EQ(c.rotation, k.rotation);
  EXPECT_EQ(c.timePoint, k.timePoint);
  const TimeLineValueKeyFrame v = TimeLineValueKeyFrame::Copy({2.5f, 1});
  EXPECT_EQ(v.value, 2.5f);
  EXPECT_EQ(v.timePoint, 1);
  std::string error;
  TimeLineKeyFrame read;
  ASSERT_TRUE(TimeLineKeyFrame::FromJson(TimeLineKeyFrame::ToJson(k), read, error)) << error;
  EXPECT_EQ(read.rotation, k.rotation);
  EXPECT_EQ(read.timePoint, k.timePoint);
  // A position with two numbers instead of three is refused, and the error has to name the field.
  EXPECT_FALSE(TimeLineKeyFrame::FromJson(JsonValue{{"position", {1, 2}}}, read, error));
  EXPECT_NE(error.find("position"), std::string::npos) << error;
}

}  // namespace
}  // namespace yarv::testing

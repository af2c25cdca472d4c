// Authored stage templates: the vector, rotation and curve fields of nodes, enter conditions read
// from templates, and the check that refuses a broken stage before it plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "fightview/TimeLineFields.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;

// A node with one field of each kind.
class FieldsTask : public TimeLineTask {
 public:
  static constexpr std::string_view kTypeName = "Test.FieldsTask";
  TaskState InternalExecute(float) override { return taskState(); }
  static constexpr auto JsonFields() {
    // The base task's fields are joined in, so playTime and the enter conditions are read from the
    // template along with the three fields added here.
    return std::tuple_cat(TimeLineTaskJsonFields(),
                          std::make_tuple(engine::JsonField("offset", &FieldsTask::offset),
                                          engine::JsonField("turn", &FieldsTask::turn),
                                          engine::JsonField("curve", &FieldsTask::curve)));
  }
  // A default other than zero, so a test can tell a kept default from a value that was reset.
  NodeVec3 offset{0, 1, 0};
  NodeQuat turn;
  engine::AnimationCurve curve;
};

// Makes the test components known to the factory by name, which has to happen before a template
// naming them is instantiated.
class StageTemplateTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    engine::ComponentFactory::Register<FieldsTask>(std::string(FieldsTask::kTypeName));
    engine::ComponentFactory::Register<Refuse>("Test.Refuse");
  }
  // Builds a one-object template whose node has the fields given.
  FieldsTask* Build(const JsonValue& fields) {
    const JsonValue root{{"name", "node"}, {"components", {{{"type", "Test.FieldsTask"}, {"fields", fields}}}}};
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("node", root.dump(), error);
    EXPECT_TRUE(tpl) << error;
    // EXPECT_TRUE records the failure but does not stop the test, so null is returned here and the
    // caller's ASSERT_TRUE does the stopping.
    if (!tpl) return nullptr;
    engine::SceneObject* obj = engine::Instantiate(*tpl);
    return obj ? obj->GetComponent<FieldsTask>() : nullptr;
  }
};

TEST_F(StageTemplateTest, VectorRotationAndCurveFieldsRead) {
  FieldsTask* t = Build(JsonValue::parse(R"({"playTime": 2, "offset": [1, 2, 3], "turn": [0, 2, 0, 0],
                                             "curve": {"keys": [[0, 1], [0.5, 2, 0, 1]]}})"));
  ASSERT_TRUE(t);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(t->playTime, 2);
  EXPECT_EQ(engine::Vec3(t->offset), (engine::Vec3{1, 2, 3}));
  // The authored turn (0, 2, 0, 0) has length 2 and is scaled to (0, 1, 0, 0) on reading.
  EXPECT_EQ(engine::Quat(t->turn), (engine::Quat{0, 1, 0, 0})) << "kept at unit length";
  ASSERT_EQ(t->curve.length(), 2);
  // Evaluated exactly at the second key's time, where the curve has that key's value whatever its
  // tangents are.
  EXPECT_FLOAT_EQ(t->curve.Evaluate(0.5f), 2);
}

// Loading a node is all or nothing: each case pairs a valid playTime of 2 with one bad field, and
// afterwards even playTime must be back at its default of 3.
TEST_F(StageTemplateTest, ABadFieldIsLoggedAndTheNodeKeepsItsDefaults) {
  struct Case {
    const char* fields;
    const char* logged;
  };
  // The value 1e39 is a valid JSON number and fits a double, but it is beyond the largest float,
  // about 3.4e38, so it counts as malformed too.
  const Case cases[] = {
      {R"({"playTime": 2, "offset": [1, 2]})", "'offset' should be an array of 3 numbers"},
      {R"({"playTime": 2, "offset": "up"})", "'offset' should be an array of 3 numbers"},
      {R"({"playTime": 2, "offset": [1e39, 0, 0]})", "'offset' should be an array of 3 numbers"},
      {R"({"playTime": 2, "turn": [0, 0, 1]})", "'turn' should be an array of 4 numbers"},
      {R"({"playTime": 2, "turn": [0, 0, 0, 0]})", "'turn' should be a rotation of non-zero length"},
      {R"({"playTime": 2, "curve": [[0, 1]]})", "'curve' should be a curve object"},
      {R"({"playTime": 2, "curve": {"keys": [[1, 0], [0.5, 1]]}})", "'curve' should be curve keys in rising time order"},
      {R"({"playTime": 2, "curve": {"keys": [[0, "a"]]}})", "'curve' should be curve keys of finite numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Without this, a message logged by an earlier case could satisfy the checks of a later one.
    ClearLog();
    FieldsTask* t = Build(JsonValue::parse(c.fields));
    ASSERT_TRUE(t) << "the node is still built";
    EXPECT_TRUE(ErrorContains(c.logged));
    EXPECT_TRUE(ErrorContains("Template 'node(Clone)', object 'node(Clone)'")) << "the template is named";
    EXPECT_EQ(t->playTime, 3) << "no field of a node that failed its load is taken";
    EXPECT_EQ(engine::Vec3(t->offset), (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(engine::Quat(t->turn), engine::Quat::Identity());
    EXPECT_EQ(t->curve.length(), 0);
  }
}

// Blocked waits on a condition that refuses every task. Inverted has the same gate but check type
// 2, which negates it, so it runs. Open refers to the plain condition on the same Gate object,
// which shows that a reference picks its component by type as well as by object name.
TEST_F(StageTemplateTest, EnterConditionsComeFromTheTemplate) {
  // Refused and open gates, a Not over a refusing gate, and a watch that ends a long child early.
  const JsonValue root = JsonValue::parse(R"({"name": "gated",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 2, "actorParallelActions": [
      {"object": "Blocked", "component": "Test.StepTask"}, {"object": "Inverted", "component": "Test.StepTask"},
      {"object": "Open", "component": "Test.StepTask"}, {"object": "Long", "component": "Test.StepTask"}]}}],
    "children": [
      {"name": "Gate", "components": [{"type": "Test.Refuse"}, {"type": "TimeLineCondition"}]},
      {"name": "Watch", "components": [{"type": "TimeLineCondition", "fields": {"conditionCheckType": 1,
        "timeLineNode": {"object": "Long", "component": "Test.StepTask"}, "triggerTime": 0.1}}]},
      {"name": "Blocked", "components": [{"type": "Test.StepTask", "fields": {"playTime": 1,
        "enterableConditions": [{"object": "Gate", "component": "Test.Refuse"}]}}]},
      {"name": "Inverted", "components": [{"type": "Test.StepTask", "fields": {"playTime": 1, "conditionCheckType": 2,
        "enterableConditions": [{"object": "Gate", "component": "Test.Refuse"}]}}]},
      {"name": "Open", "components": [{"type": "Test.StepTask", "fields": {"playTime": 1,
        "enterableConditions": [{"object": "Gate", "component": "TimeLineCondition"}]}}]},
      {"name": "Long", "components": [{"type": "Test.StepTask", "fields": {"playTime": 2}}]}]})");
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("gated", root.dump(), error);
  ASSERT_TRUE(tpl) << error;
  // Checks the references between objects before anything is built, so a mistake in the JSON above
  // fails here and not as a child that silently does not run.
  ASSERT_TRUE(engine::ValidateTemplate(tpl->Root(), error)) << error;
  engine::SceneObject* obj = engine::Instantiate(*tpl);
  ASSERT_TRUE(obj);
  auto* stage = obj->GetComponent<ActorTimeLineStage>();
  // Looks a child up by name under the root. Find's result is used unchecked, so the name must
  // exist in the template.
  auto child = [&](const char* name) { return obj->GetTransform()->Find(name)->Object()->GetComponent<StepTask>(); };
  auto* watch = obj->GetTransform()->Find("Watch")->Object()->GetComponent<TimeLineCondition>();
  EXPECT_EQ(watch->timeLineNode.get(), child("Long"));
  // The template gives this as the number 1, so the check also pins the enum's value.
  EXPECT_EQ(watch->conditionCheckType, TimeLineCondition::TimeLineConditionType::ForceExit);
  ASSERT_EQ(child("Blocked")->enterableConditions.size(), 1u);
  // The Gate object carries two conditions; the reference must resolve to the refusing one.
  EXPECT_TRUE(dynamic_cast<Refuse*>(child("Blocked")->enterableConditions[0].get()));

  // The template leaves this at its default, and the children are read after the play, so the
  // object has to stay.
  stage->autoDestroy = false;
  Play(stage);
  for (int i = 0; i < 20; ++i) {
    Step();
    Frames(1);
  }
  EXPECT_EQ(child("Blocked")->executes, 0);
  EXPECT_GT(child("Inverted")->executes, 0);
  EXPECT_GT(child("Open")->executes, 0);
  EXPECT_EQ(child("Long")->taskState(), TaskState::End) << "the watch ended it at 0.1 s";
  // Long is authored for two seconds; fewer than six steps means it was cut short by the watch and
  // did not run out.
  EXPECT_LT(child("Long")->executes, 6);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StageTemplateTest, ARefusedStageIsLoggedAndNeverBuilt) {
  // Wraps the given fields into a stage that has one child named Hit, so each case differs from a
  // loadable template only in the fault put into it.
  const auto broken = [](const char* field) {
    return JsonValue::parse(std::string(R"({"name": "x", "components": [{"type": "ActorTimeLineStage", "fields": )") + field +
                            R"(}], "children": [{"name": "Hit", "components": [{"type": "Test.StepTask"}]}]})");
  };
  struct Case {
    const char* battleType;
    const char* logged;
  };
  // One fault of each kind: a reference to an object that does not exist, a reference to an
  // existing component of the wrong type, and a value of the wrong shape. The expected text names
  // the template, the object, the component and the field, with an empty object name for the root.
  const Case cases[] = {
      {"missing", "Stage template 'missing' refused: object '', component 'ActorTimeLineStage': JSON member "
                  "'actorParallelActions[0]' should be a reference to a component the template has ('Gone'"},
      {"wrongtype", "Stage template 'wrongtype' refused: object 'Hit', component 'Test.StepTask': JSON member "
                    "'enterableConditions[0]' should be a reference to a component of the field's type"},
      {"badvalue", "Stage template 'badvalue' refused: object '', component 'ActorTimeLineStage': JSON member "
                   "'actorEnterCacheInfos[0]'"},
  };
  JsonValue missing = broken(R"({"actorParallelActions": [{"object": "Gone", "component": "Test.StepTask"}]})");
  JsonValue wrongType = broken(R"({})");
  // This fault sits in the child, so it is patched in after the wrapping. Hit names its own step
  // task as an enter condition; the component exists but is not a condition.
  wrongType["children"][0]["components"][0]["fields"] =
      JsonValue::parse(R"({"enterableConditions": [{"object": "Hit", "component": "Test.StepTask"}]})");
  JsonValue badValue = broken(R"({"actorEnterCacheInfos": [{"rotation": [0, 0, 1]}]})");
  // A stage that switches to a refused one plays on as it was.
  const JsonValue outer = JsonValue::parse(R"({"name": "outer",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 0.5,
      "actorParallelActions": [{"object": "Switch", "component": "SwitchToNewStage"}]}}],
    "children": [{"name": "Switch", "components": [{"type": "SwitchToNewStage",
      "fields": {"startTime": 0.05, "playTime": 0.1, "newStageLoadPath": "stages/missing"}}]}]})");
  JsonValue setting{{"stageNames", JsonValue::array()}, {"stageUsages", JsonValue::array()}};
  // Both arrays grow together, giving each stage path its own usage type, so that play can ask for
  // a template by that type.
  for (const char* type : {"missing", "wrongtype", "badvalue", "outer"}) {
    setting["stageNames"].push_back(std::string("stages/") + type);
    setting["stageUsages"].push_back({{"stageUsageTypes", {type}}, {"useToAllMap", true}});
  }
  PackTemplates({{"stages/missing", missing}, {"stages/wrongtype", wrongType}, {"stages/badvalue", badValue},
                 {"stages/outer", outer}},
                {Bundle("settings", {}, {engine::PackedAsset::Data("StageUsageSetting", "StageUsageSetting", setting)})});

  // Plays one usage type to its end and returns the log. A refused stage gives none alone, since
  // the end callback gets a null stage and the start callback is not called.
  auto play = [&](const char* type) {
    std::vector<std::string> j;
    ActorTimeLineStage::WrappedPlayStage(
        type, "ALL", nullptr, {}, engine::Quat::Identity(), std::make_shared<ActorTimeLineStage::ActorList>(),
        [&](ActorTimeLineStage*) { j.push_back("start"); }, nullptr,
        [&](ActorTimeLineStage* s) { j.push_back(s ? "end" : "none"); });
    // Leaves the loop at the first entry other than start; the 40 turns bound a play that does not
    // end.
    for (int i = 0; i < 40 && (j.empty() || j.back() == "start"); ++i) {
      Step();
      Frames(1);
    }
    return j;
  };
  for (const Case& c : cases)
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(std::string(c.battleType) + (attempt ? ", again from the pool" : ""));
      // Cleared for each attempt, so the second one has to log the refusal itself.
      ClearLog();
      EXPECT_EQ(play(c.battleType), std::vector<std::string>{"none"});
      EXPECT_TRUE(ErrorContains(c.logged)) << (Errors().empty() ? "" : Errors().front());
      EXPECT_FALSE(E().Find(c.battleType)) << "nothing was built";
      // Both counts must be zero, so the sum is zero only when no task is waiting and none is
      // running.
      EXPECT_EQ(TimeLineController::Instance()->TaskCount() + TimeLineController::Instance()->RunningTaskCount(), 0);
    }

  ClearLog();
  // The switch fails at about 0.05 seconds, and the outer stage must still reach its own end after
  // half a second, with the refusal logged.
  EXPECT_EQ(play("outer"), (std::vector<std::string>{"start", "end"}));
  EXPECT_TRUE(ErrorContains("Stage template 'missing' refused"));
}

}  // namespace
}  // namespace yarv::testing

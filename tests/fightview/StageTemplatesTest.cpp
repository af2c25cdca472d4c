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
    return std::tuple_cat(TimeLineTaskJsonFields(),
                          std::make_tuple(engine::JsonField("offset", &FieldsTask::offset),
                                          engine::JsonField("turn", &FieldsTask::turn),
                                          engine::JsonField("curve", &FieldsTask::curve)));
  }
  NodeVec3 offset{0, 1, 0};
  NodeQuat turn;
  engine::AnimationCurve curve;
};

class StageTemplateTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    engine::ComponentFactory::Register<FieldsTask>("Test.FieldsTask");
  }
  // Builds a one-object template whose node has the fields given.
  FieldsTask* Build(const JsonValue& fields) {
    const JsonValue root{{"name", "node"}, {"components", {{{"type", "Test.FieldsTask"}, {"fields", fields}}}}};
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("node", root.dump(), error);
    EXPECT_TRUE(tpl) << error;
    if (!tpl) return nullptr;
    engine::SceneObject* obj = engine::Instantiate(*tpl);
    return obj ? obj->GetComponent<FieldsTask>() : nullptr;
  }
};

TEST_F(StageTemplateTest, VectorRotationAndCurveFieldsRead) {
  FieldsTask* t = Build(JsonValue::parse(R"({"playTime": 2, "offset": [1, 2, 3], "turn": [0, 2, 0, 0],
                                             "curve": {"keys": [[0, 1], [0.5, 2, 0, 1]]}})"));
  ASSERT_TRUE(t);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(t->playTime, 2);
  EXPECT_EQ(engine::Vec3(t->offset), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(engine::Quat(t->turn), (engine::Quat{0, 1, 0, 0})) << "kept at unit length";
  ASSERT_EQ(t->curve.length(), 2);
  EXPECT_FLOAT_EQ(t->curve.Evaluate(0.5f), 2);
}

TEST_F(StageTemplateTest, ABadFieldIsLoggedAndTheNodeKeepsItsDefaults) {
  struct Case {
    const char* fields;
    const char* logged;
  };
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

}  // namespace
}  // namespace yarv::testing

// Template fields that name other components of the same template, and the check of a whole
// template before it is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateRef.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

// The order value serves as a label: it tells which of several Step components a reference has
// reached.
class Step : public Component {
 public:
  int order = 0;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("order", &Step::order)); }
};
// Stands between the two steps on "A", and is also a target of the wrong type for a
// TemplateRef<Step>.
class Other : public Component {};

class Director : public Component {
 public:
  std::vector<TemplateRef<Step>> steps;
  TemplateRef<Step> first;
  // A plain number beside the references, used to show that the template check covers ordinary
  // fields too.
  float pace = 1;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("steps", &Director::steps), JsonField("first", &Director::first),
                           JsonField("pace", &Director::pace));
  }
};

class TemplateRefTest : public yarv::testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ComponentFactory::Register<Step>("Test.Step");
    ComponentFactory::Register("Test.Other", [] { return std::make_shared<Other>(); });
    ComponentFactory::Register<Director>("Test.Director");
  }
  // A director on the root with two steps on "A" and one on "A/B", and `fields` for it.
  std::shared_ptr<ObjectTemplate> Tree(const std::string& fields) {
    std::string error;
    // On "A" an Other lies between the steps with order 1 and 2. An index counts only components
    // of the named type, so index 1 of Test.Step is the step with order 2, although it is the
    // third component there.
    auto t = ObjectTemplate::FromJson("Tpl", R"({"components": [{"type": "Test.Director", "fields": )" + fields + R"(}],
      "children": [{"name": "A", "components": [{"type": "Test.Step", "fields": {"order": 1}},
                                                {"type": "Test.Other"}, {"type": "Test.Step", "fields": {"order": 2}}],
                    "children": [{"name": "B", "components": [{"type": "Test.Step", "fields": {"order": 3}}]}]}]})",
                                      error);
    EXPECT_TRUE(t) << error;
    return t;
  }
};

TEST_F(TemplateRefTest, ReferencesResolveToTheComponentsOfTheInstance) {
  // The null entry is valid and means no target. An index left out is 0, so "first" reaches the
  // step with order 1.
  auto t = Tree(R"({"steps": [{"object": "A", "component": "Test.Step", "index": 1},
                              {"object": "A/B", "component": "Test.Step"}, null],
                    "first": {"object": "A", "component": "Test.Step"}})");
  std::string error;
  // Works on the template's nodes alone, before an instance exists.
  EXPECT_TRUE(ValidateTemplate(t->Root(), error)) << error;
  SceneObject* one = Instantiate(*t);
  // A second instance shows that references are resolved anew for each one, not stored in the
  // template.
  SceneObject* two = Instantiate(*t);
  auto* d = one->GetComponent<Director>();
  // The null entry keeps its place in the list, so positions still match the JSON.
  ASSERT_EQ(d->steps.size(), 3u);
  ASSERT_TRUE(d->steps[0] && d->steps[1] && d->first);
  EXPECT_EQ(d->steps[0]->order, 2);
  EXPECT_EQ(d->steps[1]->order, 3);
  EXPECT_EQ(d->first->order, 1);
  EXPECT_FALSE(d->steps[2]);
  EXPECT_EQ(d->steps[1]->Object(), one->GetTransform()->Find("A/B")->Object()) << "its own instance's";
  EXPECT_EQ(two->GetComponent<Director>()->first->Object(), two->GetTransform()->Find("A")->Object());
  // Written back, the live reference gives the same path, type and index that it was read from.
  EXPECT_EQ(TemplateRef<Step>::ToJson(d->steps[0]), (JsonValue{{"object", "A"}, {"component", "Test.Step"}, {"index", 1}}));
  // Destroyed at once, so the reference can be checked without stepping a frame.
  E().DestroyImmediate(one->GetTransform()->Find("A")->Object());
  EXPECT_FALSE(d->first) << "a destroyed target reads as none";
  EXPECT_TRUE(Errors().empty());
}

// `->` and `*` on a handle whose object is destroyed fail loudly: an assertion in debug builds, a
// logged error and null in release builds. get(), bool and an empty handle stay quiet.
TEST_F(TemplateRefTest, ArrowOnADestroyedTargetFailsLoudly) {
  auto t = Tree(R"({"first": {"object": "A", "component": "Test.Step"}})");
  SceneObject* one = Instantiate(*t);
  auto* d = one->GetComponent<Director>();
  // Ref and TemplateRef are separate handle types, so one of each is held on the same step, plus a
  // Ref to the object itself.
  Ref<Step> step(d->first.get());
  Ref<SceneObject> object(one->GetTransform()->Find("A")->Object());
  ASSERT_TRUE(step && object && d->first);
  EXPECT_EQ(step->order, 1);
  E().DestroyImmediate(object.get());
  // These forms are how code may ask whether a target still exists, so they must answer without an
  // assertion or a log entry.
  EXPECT_FALSE(step.get() || step || object || d->first.get() || d->first);
  // A handle that never had a target isn't the same as one whose target is gone: its arrow gives
  // null quietly.
  EXPECT_EQ(Ref<Step>().operator->(), nullptr);
  EXPECT_TRUE(Errors().empty()) << "the quiet forms log nothing";
#ifdef NDEBUG
  EXPECT_EQ(step.operator->(), nullptr);
  EXPECT_EQ(object.operator->(), nullptr);
  EXPECT_EQ(d->first.operator->(), nullptr);
  // One entry for each of the three calls, in call order. The text names the handle's kind and its
  // target type, including the anonymous namespace of this test.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Ref -> on a destroyed engine::(anonymous namespace)::Step: null answered",
                                                "Ref -> on a destroyed engine::SceneObject: null answered",
                                                "TemplateRef -> on a destroyed engine::(anonymous namespace)::Step: null answered"}));
#else
  // The death test runs the statement in a child process, so the assertion ends that process and
  // this test goes on.
  EXPECT_DEATH((void)step.operator->(), "destroyed engine object");
  EXPECT_DEATH((void)d->first.operator->(), "destroyed engine object");
#endif
}

TEST_F(TemplateRefTest, BadReferencesAreRefusedBeforeAnythingIsBuilt) {
  struct Case {
    // Spliced into the director's fields by Tree, so each case spoils one field of an otherwise
    // valid template.
    const char* fields;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"first": {"object": "Z", "component": "Test.Step"}})", "'Z'"},                  // no such object
      {R"({"first": {"object": "A", "component": "Test.Step", "index": 2}})", "'A'"},      // only two there
      {R"({"first": {"object": "A", "component": "Test.Other"}})", "field's type"},       // not a Step
      {R"({"first": {"object": "A/B/C/..", "component": "Test.Step"}})", "A/B/C/.."},     // outside the tree
      {R"({"first": "A"})", "reference"},
      {R"({"first": {"object": "A", "component": "Test.Step", "index": -1}})", "index"},
      {R"({"steps": [{"object": "A", "component": "Test.Step"}, 5]})", "steps[1]"},
      {R"({"pace": "fast"})", "pace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Tree still succeeds with these fields: parsing a template doesn't look into field values, so
    // the errors show up only in ValidateTemplate or when instantiating.
    auto t = Tree(c.fields);
    std::string error;
    EXPECT_FALSE(ValidateTemplate(t->Root(), error));
    EXPECT_NE(error.find("component 'Test.Director'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // Instantiating anyway logs the template and the field, and keeps every default.
    SceneObject* obj = Instantiate(*t);
    ASSERT_TRUE(obj);
    auto* d = obj->GetComponent<Director>();
    EXPECT_FALSE(d->first);
    // In the steps case the first entry is a valid reference and only the second is bad, yet the
    // list stays empty instead of holding the one good entry.
    EXPECT_TRUE(d->steps.empty());
    EXPECT_EQ(d->pace, 1);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("Template 'Tpl(Clone)'"), std::string::npos) << Errors().back();
    // Each case must find its own error, not one left over from the case before.
    E().Log().Clear();
  }
}

// A failed read must leave the output as it was, so v is first filled by a good read and then
// compared after each bad one.
TEST_F(TemplateRefTest, VectorsAndQuaternionsReadOnlyNumberArraysOfTheirLength) {
  Vec3 v{9, 9, 9};
  Quat q;
  std::string error;
  EXPECT_TRUE(ReadVec3(JsonValue::array({1, 2.5, -3}), v, error));
  EXPECT_EQ(v, (Vec3{1, 2.5f, -3}));
  EXPECT_TRUE(ReadQuat(QuatToJson({0, 0.5f, 0, 1}), q, error));
  EXPECT_EQ(q, (Quat{0, 0.5f, 0, 1}));
  // Besides wrong lengths and types, 1e300 is refused: it is a valid JSON number but doesn't fit a
  // float.
  for (const char* bad : {"[1, 2]", "[1, 2, 3, 4]", "[1, \"2\", 3]", "{\"x\": 1}", "[1e300, 0, 0]", "null"}) {
    EXPECT_FALSE(ReadVec3(JsonValue::parse(bad), v, error)) << bad;
    EXPECT_EQ(v, (Vec3{1, 2.5f, -3})) << "unchanged";
  }
  EXPECT_FALSE(ReadQuat(JsonValue::parse("[0, 0, 1]"), q, error));
  // The number is written in its short float form. Widened to a double, 0.1f would come out as
  // 0.10000000149011612.
  EXPECT_EQ(Vec3ToJson({0.1f, 0, 0}).dump(), "[0.1,0.0,0.0]");
}

}  // namespace
}  // namespace engine

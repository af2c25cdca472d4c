/*
 * Checks the way from template JSON to live scene objects, and back to JSON. Text is parsed into
 * template nodes, Instantiate builds objects and components from them, and the tests compare the
 * result, the logged errors and the order of the component hooks. That order is gathered in a
 * global list, which the fixture empties before each test along with swapping out the factory's
 * resolver. The last test takes a different route: it packs scenes into a bundle on disk and loads
 * them by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/TemplateReader.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

// Global because the component hooks have no access to the fixture. SetUp empties it, so a test
// sees only its own calls.
std::vector<std::string> g_calls;

// A component with fields that reports what it sees when it is created and enabled.
class Spinner : public Component {
 public:
  float speed = 1;
  std::string label;
  std::vector<int32_t> steps;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("speed", &Spinner::speed), JsonField("label", &Spinner::label),
                           JsonField("steps", &Spinner::steps));
  }

 protected:
  void OnCreate() override {
    // Fields and child count are read at the moment of creation, so the text shows what was
    // already in place by then. The cast drops the decimals: a speed of 5.0 is written as 5.
    g_calls.push_back("create " + Object()->Name() + " speed=" + std::to_string(static_cast<int>(speed)) + " children=" +
                      std::to_string(Object()->GetTransform()->ChildCount()));
  }
  void OnEnable() override {
    // The root is looked up at enable time: under a parent it is that parent, while a tree not yet
    // attached would give its own top object.
    const Transform* root = GetTransform()->Root();
    g_calls.push_back("enable " + Object()->Name() + " rootChildren=" + std::to_string(root->ChildCount()));
  }
};

// Has no fields of its own, so giving it any in a template is an error.
class Plain : public Component {};

class TemplateInstantiateTest : public yarv::testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    g_calls.clear();
    // The resolver is reached through static calls and outlives one test, so it is saved here and
    // put back in TearDown. Without clearing it, a type the tests expect to be unknown might be
    // resolved.
    m_resolver = ComponentFactory::CurrentResolver();
    ComponentFactory::SetResolver(nullptr);
    ComponentFactory::Register<Spinner>("Test.Spinner");
    // This form registers only a way to make the component, with no loader for fields, which the
    // test of bad fields relies on.
    ComponentFactory::Register("Test.Plain", [] { return std::make_shared<Plain>(); });
  }
  void TearDown() override {
    ComponentFactory::SetResolver(m_resolver);
    ClientTest::TearDown();
  }
  // Failure is recorded but does not stop the test, because a function that returns a value can't
  // use ASSERT_TRUE. The result may then be null.
  std::shared_ptr<ObjectTemplate> Parse(const std::string& text) {
    std::string error;
    auto t = ObjectTemplate::FromJson("Tpl", text, error);
    EXPECT_TRUE(t) << error;
    return t;
  }
  ComponentFactory::Resolver m_resolver;
};

TEST_F(TemplateInstantiateTest, BuildsTheTreeWithFieldsBeforeCreateAndEnableAfterTheTree) {
  auto t = Parse(R"({
    "name": "Hero", "layer": 8, "tag": "Player", "position": [1, 2, 3], "scale": [2, 2, 2],
    "components": [{"type": "Test.Spinner", "fields": {"speed": 5, "label": "root", "steps": [1, 2]}}],
    "children": [
      {"name": "Body", "rotation": [0, 0.7071068, 0, 0.7071068],
       "components": [{"type": "Test.Spinner", "fields": {"speed": 7}}, {"type": "Test.Plain", "enabled": false}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Test.Spinner"}]}
    ]})");
  ASSERT_TRUE(t);
  // The name passed to FromJson is the template's name, not the "Hero" in the JSON, and the
  // instance's name is made from it.
  EXPECT_EQ(t->Name(), "Tpl");
  SceneObject* parent = E().CreateObject("Parent");
  SceneObject* hero = Instantiate(*t, parent->GetTransform());
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->Name(), "Tpl(Clone)");
  EXPECT_EQ(hero->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(hero->Layer(), 8);
  EXPECT_EQ(hero->Tag(), "Player");
  EXPECT_EQ(hero->GetTransform()->LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(hero->GetTransform()->LocalScale(), (Vec3{2, 2, 2}));
  ASSERT_EQ(hero->GetTransform()->ChildCount(), 2u);
  SceneObject* body = hero->GetTransform()->Find("Body")->Object();
  SceneObject* hidden = hero->GetTransform()->Find("Hidden")->Object();
  // Rotations are listed as x, y, z, w, so the second number of the array is y.
  EXPECT_FLOAT_EQ(body->GetTransform()->LocalRotation().y, 0.7071068f);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_TRUE(hero->ActiveSelf());

  auto* spinner = hero->GetComponent<Spinner>();
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->label, "root");
  EXPECT_EQ(spinner->steps, (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(body->GetComponent<Plain>()->Enabled());
  // The root is created with its two children already there, and parents come before children. The
  // creates come first, then the enables. Both enables see one child at the root: that is
  // "Parent", which holds only the hero, whereas the hero itself would report two. "Hidden" is
  // created with the default speed of 1 but not enabled, since it is inactive.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"create Tpl(Clone) speed=5 children=2", "create Body speed=7 children=0",
                                               "create Hidden speed=1 children=0", "enable Tpl(Clone) rootChildren=1",
                                               "enable Body rootChildren=1"}))
      << "fields are set before OnCreate; OnEnable waits for the whole tree (the parent's root)";
  EXPECT_TRUE(Errors().empty());

  // Two instances are independent.
  SceneObject* second = Instantiate(*t);
  // The first instance must keep its 5, which shows that the two don't share component state.
  second->GetComponent<Spinner>()->speed = 9;
  EXPECT_FLOAT_EQ(spinner->speed, 5);
}

TEST_F(TemplateInstantiateTest, UnknownTypesAndBadFieldsAreLoggedAndSkipped) {
  // One component for each kind of trouble: a type nobody knows, a field of the wrong kind, and
  // fields for a type without a loader.
  auto t = Parse(R"({"components": [{"type": "Nope.Missing"}, {"type": "Test.Spinner", "fields": {"speed": "fast"}},
                                    {"type": "Test.Plain", "fields": {"x": 1}}]})");
  SceneObject* obj = Instantiate(*t);
  ASSERT_TRUE(obj);
  // A bad field doesn't cost the component: the Spinner and the Plain are both still added, and
  // only their fields are refused.
  EXPECT_EQ(obj->GetComponents<Component>().size(), 2u) << "the unknown component is skipped";
  const auto errors = Errors();
  // The errors come in the order of the components in the template, so they can be checked by
  // position.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Template 'Tpl(Clone)', object 'Tpl(Clone)': no component type 'Nope.Missing'");
  EXPECT_NE(errors[1].find("JSON member 'speed' should be a number"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("has no field loader"), std::string::npos) << errors[2];

  // A resolver serves the types nobody registered with the factory.
  ComponentFactory::SetResolver([](SceneObject& o, std::string_view type) -> Component* {
    // Answering null means that this resolver doesn't know the type either.
    return type == "Nope.Missing" ? o.AddComponent<Plain>() : nullptr;
  });
  ClearLog();
  SceneObject* again = Instantiate(*t);
  // One Plain comes from the factory and the other from the resolver, in place of the type that
  // was skipped before.
  EXPECT_EQ(again->GetComponents<Plain>().size(), 2u);
}

TEST_F(TemplateInstantiateTest, MalformedTemplatesAreRefused) {
  std::string deep = "{}";
  // Each pass wraps the text in one more parent, so 70 passes around the innermost {} give 71
  // nested objects, clearly past the limit of 64.
  for (int i = 0; i < 70; ++i) deep = R"({"children": [)" + deep + "]}";
  struct Case {
    std::string json;
    // Only a part of the expected message, matched with find, so the text around it may differ.
    // For nested nodes it includes the path, such as children[0].children[0].scale.
    const char* reason;
  } cases[] = {
      {"[1, 2]", "should be an object"},
      {"{oops", "Malformed JSON"},
      {R"({"name": 3})", "JSON member 'name' should be a text"},
      {R"({"active": "yes"})", "JSON member 'active' should be true or false"},
      {R"({"layer": 40})", "JSON member 'layer' should be an integer from 0 to 31"},
      {R"({"position": [1, 2]})", "JSON member 'position' should be an array of 3 numbers"},
      {R"({"rotation": [0, 0, 0, "w"]})", "JSON member 'rotation' should be an array of 4 numbers"},
      {R"({"components": {}})", "JSON member 'components' should be an array"},
      {R"({"components": [{"fields": {}}]})", "JSON member 'components[0].type' should be a non-empty text"},
      {R"({"children": [{"children": [{"scale": 1}]}]})", "JSON member 'children[0].children[0].scale'"},
      {deep, "nests deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ObjectTemplate::FromJson("x", c.json, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

// The direct reader accepts only what the generic one does, with the same nodes; what it
// declines (a byte order mark, numbers out of range) still loads through the generic one.
TEST_F(TemplateInstantiateTest, TheDirectReaderGivesTheGenericReadersNodes) {
  // The reference result: the text goes through a full JSON value first and only then into nodes.
  auto generic = [](const std::string& text) {
    JsonValue j;
    TemplateNode node;
    std::string error;
    EXPECT_TRUE(ParseJson(text, j, error) && ReadTemplateNode(j, node, error)) << text << ": " << error;
    return TemplateNodeToJson(node);
  };
  // Dump and kinds: 1 (unsigned), -1 (signed) and 1.0 (float) stay apart.
  auto kinds = [](const JsonValue& j) {
    std::string out;
    // Held in a std::function so that the lambda can call itself for nested values.
    std::function<void(const JsonValue&)> walk = [&](const JsonValue& v) {
      out += std::to_string(static_cast<int>(v.type()));
      // A scalar iterates as a range of itself: walk only containers.
      if (v.is_structured())
        for (const auto& e : v) walk(e);
    };
    walk(j);
    return j.dump() + " " + out;
  };
  // Inputs where two readers could easily differ: repeated keys, at the node and inside fields,
  // escapes with a surrogate pair, unknown members, null fields, and integers at the limits.
  // 18446744073709551615 is the largest unsigned 64-bit value, and one more no longer fits an
  // integer. -9223372036854775808 is the smallest signed one.
  const std::string direct[] = {
      R"({"name": "A", "name": "B\u00e9\ud83d\ude00\n", "tag": "t", "active": false, "layer": 31,
          "position": [1e2, -0.0, 18446744073709551615], "rotation": [0.5, -1, 2.25e-3, 1], "scale": [3, 3, 3],
          "unknown": {"k": [1, {"z": null}]},
          "components": [{"type": "T", "enabled": false, "fields": {"a": 1, "b": [1.5, -2, "x\t"], "a": {"c": null}}},
                         {"type": "U", "fields": null, "other": []}, {"type": "V", "fields": {"n": -9223372036854775808}}],
          "children": [{"name": "C", "layer": -0, "children": [{"components": []}]}, {}]})",
      R"({"components": [{"type": "T"}], "components": [{"type": "W", "fields": {"big": 18446744073709551616}}]})",
      "  {}  ",
  };
  for (const auto& text : direct) {
    TemplateNode node;
    // Must accept the text itself. Without this check a reader that declined everything would pass
    // unnoticed.
    ASSERT_TRUE(ReadTemplateText(text, node)) << text;
    EXPECT_EQ(kinds(TemplateNodeToJson(node)), kinds(generic(text))) << text;
  }
  // The first text starts with the three bytes of a UTF-8 byte order mark, and 1e-400 is too small
  // for a double.
  const std::string declined[] = {
      "\xEF\xBB\xBF{\"name\": \"bom\"}",
      R"({"components": [{"type": "T", "fields": {"tiny": 1e-400}}]})",
  };
  for (const auto& text : declined) {
    TemplateNode node;
    // Declining is not an error here: FromJson below must still load the same text.
    EXPECT_FALSE(ReadTemplateText(text, node)) << text;
    std::string error;
    auto t = ObjectTemplate::FromJson("", text, error);  // no name: the root keeps its own
    ASSERT_TRUE(t) << text << ": " << error;
    EXPECT_EQ(TemplateNodeToJson(t->Root()), generic(text));
  }
}

TEST_F(TemplateInstantiateTest, TemplatesRoundTripThroughTheirJson) {
  auto t = Parse(R"({"name": "A", "layer": 3, "children": [{"name": "B", "active": false,
                    "components": [{"type": "Test.Spinner", "fields": {"speed": 2}}]}]})");
  std::string error;
  // The nodes are written out as text and parsed again, so the writer's output must be something
  // the reader accepts.
  auto back = ObjectTemplate::FromJson("A", TemplateNodeToJson(t->Root()).dump(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(TemplateNodeToJson(back->Root()), TemplateNodeToJson(t->Root()));
}

TEST_F(TemplateInstantiateTest, ScenesLoadFromOpenBundlesSingleOrAdditive) {
  PackedBundle b;
  b.name = "maps/map001";
  // The scene holds three objects: Ground, Light, and Sun as a child of Light. The extra braces
  // around Sun make "children" a list with one object.
  b.assets = {PackedAsset::Scene("map001", JsonValue::array({JsonValue{{"name", "Ground"}},
                                                             JsonValue{{"name", "Light"}, {"children", {{{"name", "Sun"}}}}}}))};
  std::string error;
  // The bundle is written to a real file below the streaming assets folder, since LoadFromFile
  // reads it back from there.
  const std::string path = Paths::Combine(E().App().streamingAssetsPath, b.name);
  ASSERT_TRUE(AssetPacker::WriteBundle(b, path, error)) << error;
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"map001"});

  // Held as a Ref because the object is destroyed by the load, and a raw pointer could not be
  // asked about that afterwards.
  Ref<SceneObject> old = E().CreateObject("OldRoot");
  SceneObject* kept = E().CreateObject("Kept");
  // Must be set before the load, or this root would go away with the old scene.
  E().KeepAcrossScenes(kept);
  auto single = AssetBundle::LoadSceneAsync("map001", false);
  ASSERT_TRUE(single);
  EXPECT_FALSE(single->isDone()) << "a scene load completes in a later frame";
  // The load finishes inside a frame, so the engine has to be stepped before the result can be
  // checked.
  E().Step(0.016f);
  ASSERT_TRUE(single->isDone());
  EXPECT_TRUE(old.IsNull()) << "a single load replaces the scene";
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_EQ(E().ActiveSceneName(), "map001");
  ASSERT_TRUE(E().Find("Light"));
  EXPECT_TRUE(E().Find("Light")->GetTransform()->Find("Sun"));

  // Counted after the single load, so the difference is only what the additive load brings:
  // Ground, Light and Sun.
  const size_t before = E().ObjectCount();
  // The name is in capitals on purpose: scenes are found whatever the case of their name.
  auto additive = AssetBundle::LoadSceneAsync("MAP001", true);
  ASSERT_TRUE(additive);
  E().Step(0.016f);
  EXPECT_TRUE(additive->isDone());
  EXPECT_EQ(E().ObjectCount(), before + 3) << "an additive load keeps the scene and adds its objects";

  bundle->Unload(false);
  // Once its bundle is unloaded the scene can't be found: the call gives null at once and logs an
  // error, rather than returning an operation that fails later.
  EXPECT_FALSE(AssetBundle::LoadSceneAsync("map001", true));
  EXPECT_NE(Errors().back().find("Scene 'map001' couldn't be loaded"), std::string::npos);
}

}  // namespace
}  // namespace engine

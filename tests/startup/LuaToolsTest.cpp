// Script tool functions, called from compiled code and from a script.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "startup/GorunTools.h"
#include "startup/LuaTools.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/controls/EventTriggerOveride.h"
#include "ui/widgets/lists/LoopListGrid.h"

namespace yarv::testing {
namespace {

// Exercises the script tool functions on small object trees, first by direct C++ calls and then
// from a Lua chunk. Direct tests build a tree with Child, call a tool and read the outcome from
// the returned pointer, the transforms, the error log or a thrown exception. The script fixture
// inherits that helper and adds a Lua environment: objects go in as globals, the chunk leaves its
// answers in globals, and C++ compares those afterwards. Tweens and the loop grid also need engine
// frames stepped before their results can be read.
class LuaToolsTest : public ClientTest {
 protected:
  // Children take their index from the order of these calls: the first made under a parent is
  // index 0, the next index 1.
  engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
    engine::SceneObject* c = E().CreateObject(name);
    c->GetTransform()->SetParent(parent->GetTransform());
    return c;
  }
};

TEST_F(LuaToolsTest, GetChildLogsAsAsked) {
  engine::SceneObject* root = E().CreateObject("root");
  engine::SceneObject* a = Child(root, "a");
  engine::SceneObject* b = Child(a, "b");
  // A path may cross several levels: "a/b" goes from root to a and then to b.
  EXPECT_EQ(LuaTools::GetChild(root, "a/b", true), b->GetTransform());
  struct Case {
    engine::Transform* father;
    const char* path;
    bool writeErrorLog;
    const char* error;  // null: nothing logged
  };
  engine::SceneObject* gone = E().CreateObject("gone");
  // Taken while the object still exists, so that the table can pass a father that is not null but
  // already destroyed. It must be reported just like a null one.
  engine::Transform* goneTransform = gone->GetTransform();
  E().DestroyImmediate(gone);
  // The flag silences only a missing child. A missing father is logged even when writeErrorLog is
  // false, as the first row shows.
  const Case cases[] = {
      {nullptr, "a", false, "can not find father transform's"},
      {goneTransform, "a", true, "can not find father transform's"},
      {root->GetTransform(), "a/x", false, nullptr},
      {root->GetTransform(), "a/x", true, "can not find this transform's child with name:a/x"},
  };
  for (const auto& c : cases) {
    // Clearing before each call lets the check below compare the whole log, so a second message or
    // one left from an earlier row fails the test.
    ClearLog();
    EXPECT_EQ(LuaTools::GetChild(c.father, c.path, c.writeErrorLog), nullptr);
    if (c.error) {
      EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(Errors().empty());
    }
  }
}

TEST_F(LuaToolsTest, SiblingsChildrenAndTriggers) {
  engine::SceneObject* root = E().CreateObject("root");
  engine::SceneObject* a = Child(root, "a");
  engine::SceneObject* b = Child(root, "b");
  EXPECT_EQ(LuaTools::GetBrother(a, "b"), b->GetTransform());
  EXPECT_EQ(LuaTools::GetBrother(a, "c"), nullptr);
  EXPECT_EQ(LuaTools::GetBrother(root, "a"), nullptr);  // no parent
  EXPECT_EQ(LuaTools::GetChildCount(root->GetTransform()), 2);
  // Indexes start at 0. With two children, 1 is the last valid one; 2, equal to the count, and -1
  // give null instead of throwing.
  EXPECT_EQ(LuaTools::GetRootChild(root->GetTransform(), 1), b->GetTransform());
  EXPECT_EQ(LuaTools::GetRootChild(root->GetTransform(), 2), nullptr);
  EXPECT_EQ(LuaTools::GetRootChild(root->GetTransform(), -1), nullptr);

  EventTriggerOveride* first = LuaTools::AddEventTrigger(a->GetTransform());
  // Adding is idempotent: the second call hands back the component already there, so the object
  // keeps one trigger.
  EXPECT_EQ(LuaTools::AddEventTrigger(a->GetTransform()), first);
  EXPECT_EQ(a->GetComponents<EventTriggerOveride>().size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaToolsTest, SettersNeedATarget) {
  // The casts give the null a pointer type, which selects the transform or the object form of the
  // setter. A setter without a target throws, unlike DoLocalScale, which ignores null.
  EXPECT_THROW(LuaTools::SetPosition(static_cast<engine::Transform*>(nullptr), 1, 2, 3), std::invalid_argument);
  EXPECT_THROW(LuaTools::SetLocalScale(static_cast<engine::SceneObject*>(nullptr), 2), std::invalid_argument);
  engine::SceneObject* o = E().CreateObject("o");
  LuaTools::SetLocalScale(o, 2);
  EXPECT_EQ(o->GetTransform()->LocalScale(), (engine::Vec3{2, 2, 2}));
  // The four numbers are x, y, z and w. Their length is 1 (0.36 + 0.64), so this is a proper
  // rotation and comes back unchanged.
  LuaTools::SetLocalQuaternion(o, 0, 0, 0.6f, 0.8f);
  EXPECT_EQ(o->GetTransform()->LocalRotation(), (engine::Quat{0, 0, 0.6f, 0.8f}));
}

TEST_F(LuaToolsTest, TargetAngle) {
  const engine::Vec3 o{1, 1, 1};
  // The last argument is a direction, not a point, and its length does not matter: target minus
  // origin is (0, 0, 4), parallel to (0, 0, 2), hence 0 degrees.
  EXPECT_FLOAT_EQ(LuaTools::GetTargetAngle(o, {1, 1, 5}, {0, 0, 2}), 0);
  EXPECT_FLOAT_EQ(LuaTools::GetTargetAngle(o, {1, 1, -5}, {0, 0, 2}), 180);
  EXPECT_NEAR(LuaTools::GetTargetAngle(o, {4, 1, 1}, {0, 0, 1}), 90, 1e-4);
  EXPECT_FLOAT_EQ(LuaTools::GetTargetAngle(o, o, {0, 0, 1}), 0);  // no direction to the target
}

TEST_F(LuaToolsTest, RectPositionAndLoopGridRefresh) {
  // A horizontal grid 100 wide over a content of 500: (1, 1) is its right end, column 4.
  engine::SceneObject* scroll = E().CreateObject("scroll");
  scroll->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  scroll->AddComponent<engine::ScrollRect>()->vertical = false;
  engine::SceneObject* grid = E().CreateObject("grid");
  grid->GetTransform()->SetParent(scroll->GetTransform(), false);
  auto* rect = grid->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({500, 100});
  grid->AddComponent<engine::GridLayoutGroup>()->constraintCount = 1;
  // The loop list sits on the scroll object, the first argument of SetRectTransPos, while the
  // grid, the second, receives the position.
  auto* loop = scroll->AddComponent<LoopListGrid>();
  loop->mUseLoopItems = true;
  LuaTools::SetRectTransPos(scroll->GetTransform(), grid->GetTransform(), 1, 2, 3);
  // The anchored position is set at once. The local position and the loop's start index are read
  // only after a frame has run.
  EXPECT_EQ(rect->anchoredPosition3D, (engine::Vec3{1, 2, 3}));
  E().Step(0.02f);
  EXPECT_EQ(grid->GetTransform()->LocalPosition(), (engine::Vec3{1, 2, 3})) << "the transform follows the rectangle";
  EXPECT_EQ(loop->mStartIndex, 4);
}

TEST_F(LuaToolsTest, LocalMoveTweensOneAxisOverTheFrameTimesSpeed) {
  engine::Transform* t = E().CreateObject("t")->GetTransform();
  t->SetLocalPosition({1, 2, 3});
  // This frame sets the delta the tween's length is taken from: 0.1 s times the speed 3 gives 0.3
  // s. Without it the duration would rest on some other frame time.
  E().Step(0.1f);
  LuaTools::DOLocalMove(t, 8, 3, "Y");  // over 0.3 s
  // Two frames reach 0.2 s of 0.3 s, so y lies strictly between 2 and 8. The next two pass the
  // end, where y must be exactly 8 with x and z untouched.
  E().StepFrames(2, 0.1f);
  EXPECT_GT(t->LocalPosition().y, 2);
  EXPECT_LT(t->LocalPosition().y, 8);
  E().StepFrames(2, 0.1f);
  EXPECT_EQ(t->LocalPosition(), (engine::Vec3{1, 8, 3}));
  // Axis names are case-sensitive: "Y" moved the transform above, "y" is rejected.
  EXPECT_THROW(LuaTools::DOLocalMove(t, 0, 1, "y"), std::invalid_argument);
}

TEST_F(LuaToolsTest, LocalScaleTweenRunsOnRealTimeWhilePaused) {
  engine::Transform* t = E().CreateObject("t")->GetTransform();
  // The pause stops scaled time, so a tween running on it would stay at zero scale and fail the
  // checks below.
  GorunTools::PauseGame();
  LuaTools::DoLocalScale(t, 0.3f);
  // The scale drops to zero in the call itself, before any frame, and then grows to one.
  EXPECT_EQ(t->LocalScale(), engine::Vec3::Zero());
  E().Step(0.1f);
  EXPECT_GT(t->LocalScale().x, 0);
  EXPECT_LT(t->LocalScale().x, 1);
  E().StepFrames(2, 0.1f);
  EXPECT_EQ(t->LocalScale(), engine::Vec3::One());
  LuaTools::DoLocalScale(nullptr, 0.3f);  // nothing
}

// The environment is a member, so it exists before SetUp and is destroyed after TearDown.
class LuaToolsScriptTest : public LuaToolsTest {
 protected:
  void SetUp() override {
    LuaToolsTest::SetUp();
    // Has to run before any chunk, since the scripts reach the tools through the yarv table.
    YarvXLuaGenConfig::Expose(env);
  }
  std::vector<Value> Run(const std::string& chunk) { return env.DoString<Value>(chunk, "tools"); }
  engine::lua::Env env;
};

TEST_F(LuaToolsScriptTest, AScriptCallsTheTools) {
  engine::SceneObject* root = E().CreateObject("root");
  engine::SceneObject* a = Child(root, "a");
  engine::SceneObject* b = Child(a, "b");
  // Inactive on purpose: the count of 2 expected below shows that inactive children are counted
  // too.
  Child(root, "c")->SetActive(false);
  env.Global().Set("root", Value(engine::Ref<engine::SceneObject>(root)));
  // Names without "local" become globals that C++ reads back. Each pcall turns the tool's
  // exception into false, so "not pcall" is true when the call was refused. The lookup of 'b'
  // starts at root although b lies under a, so it has to search deeper than the direct children.
  Run(R"(
      local T = yarv.LuaTools
      local b = T.GetChild(root, 'a/b', true)
      T.SetLocalPosition(b, 1, 2, 3)
      T.SetLocalScale(b.gameObject, 2)
      T.SetLocalScale(root.transform, 1, 2, 3)
      path = T.getPathOfGameObject(b.gameObject)
      count = T.GetChildCount(root.transform)
      outside = T.GetRootChild(root.transform, count)
      missing = T.GetChild(root, 'nope', false)
      angle = T.GetTargetAngle({x=0,y=0,z=0}, {x=0,y=0,z=-1}, {x=0,y=0,z=1})
      empty = #T.CreateEmptyIntList()
      same = T.ObjectEquals(nil, nil) and T.ObjectEquals(b, b) and not T.ObjectEquals(b, root)
      badDirection = not pcall(T.DOLocalMove, b, 1, 1, 'y')
      noTarget = not pcall(T.SetPosition, nil, 1, 2, 3)
      yarv.GorunTools.GameBaseTimeScale = 2
      yarv.GorunTools.TimelineTimeScale = 0.5
      found = yarv.GorunTools.GetTransformByParent(root.transform, 'b').name
      countdown = yarv.GorunTools.GetCountDownTime(3599)
  )");
  auto g = env.Global();
  EXPECT_EQ(b->GetTransform()->LocalPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(b->GetTransform()->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(root->GetTransform()->LocalScale(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(g.Get<std::string>("path"), "root/a/b");
  EXPECT_EQ(g.Get<int32_t>("count"), 2);
  // A null transform reaches the script as nil and reads back as an empty Value.
  EXPECT_TRUE(g.Get<Value>("outside").IsNone());
  EXPECT_TRUE(g.Get<Value>("missing").IsNone());
  // Plain Lua tables with x, y and z stand in for vectors; (0, 0, -1) against (0, 0, 1) is a half
  // turn.
  EXPECT_FLOAT_EQ(g.Get<float>("angle"), 180);
  EXPECT_EQ(g.Get<int32_t>("empty"), 0);
  EXPECT_TRUE(g.Get<bool>("same"));
  EXPECT_TRUE(g.Get<bool>("badDirection"));
  EXPECT_TRUE(g.Get<bool>("noTarget"));
  // The clock runs at the product of the two scales set by the script, 2 x 0.5 = 1, so both
  // assignments must have reached it.
  EXPECT_FLOAT_EQ(E().Time().timeScale, 1);
  EXPECT_EQ(g.Get<std::string>("found"), "b");
  // 3599 seconds are 59 minutes and 59 seconds; the text keeps the whole minutes and drops the
  // rest.
  EXPECT_EQ(g.Get<std::string>("countdown"), "59t_minute");
  EXPECT_EQ(a->GetTransform()->ChildCount(), 1u);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv::testing

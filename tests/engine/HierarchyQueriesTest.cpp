// Hierarchy queries: the object at a root path, component lists into a kept vector, the bounds
// of a rectangle tree in another rectangle's space, and a method invoked by name after a delay.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/HierarchyQueries.h"
#include "engine/Invoke.h"
#include "engine/JavaBridge.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace engine {
namespace {

// Each test gets its own engine, so objects with equal names in different tests never meet.
class HierarchyQueriesTest : public ::testing::Test {
 protected:
  // Without a parent the object stays at the root, where `FindPath` begins.
  SceneObject* Node(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
  }
  // `at` is a local position, so a child's offset is counted from its parent and not from the
  // canvas.
  RectTransform* RectNode(const std::string& name, SceneObject* parent, Vec3 at, Vec2 size) {
    SceneObject* o = Node(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    auto* r = o->AddComponent<RectTransform>();
    r->sizeDelta = size;
    return r;
  }
  Engine engine;
};

TEST_F(HierarchyQueriesTest, FindPathTriesEveryBranchOfEqualNames) {
  SceneObject* stale = Node("Panel");
  SceneObject* staleButton = Node("Button", Node("Grid", stale));
  SceneObject* panel = Node("Panel");
  // This Grid comes first under the second Panel and holds an inactive Button. A search that
  // settled on the first Grid by name would miss the active Button in the next one.
  Node("Button", Node("Grid", panel))->SetActive(false);
  SceneObject* grid = Node("Grid", panel);
  SceneObject* button = Node("Button", grid);
  EXPECT_EQ(FindPath(engine, "Panel/Grid/Button"), staleButton) << "the first active Panel";
  stale->SetActive(false);
  EXPECT_EQ(FindPath(engine, "Panel/Grid/Button"), button) << "past the Grid whose Button is inactive";
  EXPECT_EQ(FindPath(engine, "/Panel/Grid/Button"), button);
  EXPECT_EQ(FindPath(engine, "Panel"), panel);
  grid->SetActive(false);
  // With the second Grid inactive, the one route left ends in the inactive Button, so nothing is
  // found.
  EXPECT_EQ(FindPath(engine, "Panel/Grid/Button"), nullptr);
  EXPECT_EQ(FindPath(engine, "Panel/Grid/Missing"), nullptr);
  EXPECT_EQ(FindPath(engine, ""), nullptr);
  EXPECT_EQ(FindPath(engine, "/"), nullptr);
}

TEST_F(HierarchyQueriesTest, ComponentListsIntoAKeptVectorMatchTheAllocatingForm) {
  SceneObject* root = Node("Root");
  root->AddComponent<RectTransform>();
  SceneObject* a = Node("A", root);
  a->AddComponent<RectTransform>();
  Node("A1", a)->AddComponent<RectTransform>();
  SceneObject* b = Node("B", root);
  b->AddComponent<RectTransform>();
  b->SetActive(false);
  // Six stale entries are more than the four possible matches, so the comparison fails if the call
  // appends or leaves an old tail.
  std::vector<RectTransform*> out{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  // The first pass lists Root, A and A1; the second adds the inactive B, which makes the four
  // checked below.
  for (bool inactive : {false, true}) {
    GetComponentsInChildren(*root, out, inactive);
    EXPECT_EQ(out, root->GetComponentsInChildren<RectTransform>(inactive));
  }
  EXPECT_EQ(out.size(), 4u);
  // The starting object is filtered like its children: B is inactive itself, so the list ends up
  // empty.
  GetComponentsInChildren(*b, out, false);
  EXPECT_TRUE(out.empty());
}

TEST_F(HierarchyQueriesTest, RelativeBoundsCoverTheActiveTreeInTheRootsSpace) {
  SceneObject* canvas = Node("Canvas");
  RectTransform* mask = RectNode("Mask", canvas, {100, 50, 0}, {400, 200});
  RectTransform* target = RectNode("Target", canvas, {120, 60, 0}, {20, 10});
  RectTransform* child = RectNode("Child", target->Object(), {20, 0, 0}, {10, 30});
  // Target's centre is (20, 10) from Mask's, so its 20 by 10 rectangle spans x 10 to 30 and y 5 to
  // 15. Child's centre is at (40, 10), spanning x 35 to 45 and y -5 to 25. The union is (10, -5)
  // to (45, 25).
  auto b = CalculateRelativeRectTransformBounds(*mask->GetTransform(), *target->GetTransform());
  EXPECT_EQ(b.min, (Vec3{10, -5, 0}));
  EXPECT_EQ(b.max, (Vec3{45, 25, 0}));
  child->Object()->SetActive(false);
  b = CalculateRelativeRectTransformBounds(*mask->GetTransform(), *target->GetTransform());
  EXPECT_EQ(b.min, (Vec3{10, 5, 0}));
  EXPECT_EQ(b.max, (Vec3{30, 15, 0}));
  // Doubling the mask's scale halves distances measured in its space: the corner (30, 15) becomes
  // (15, 7.5).
  mask->GetTransform()->SetLocalScale({2, 2, 1});
  b = CalculateRelativeRectTransformBounds(*mask->GetTransform(), *target->GetTransform());
  EXPECT_EQ(b.max, (Vec3{15, 7.5f, 0})) << "in the mask's local units";
  // With the target itself inactive no rectangle counts, and the result is zero bounds.
  target->Object()->SetActive(false);
  b = CalculateRelativeRectTransformBounds(*mask->GetTransform(), *target->GetTransform());
  EXPECT_EQ(b.min, Vec3{});
  EXPECT_EQ(b.max, Vec3{});
}

// Takes "Ping" and counts it.
class Pinged : public Component, public MessageReceiver {
 public:
  bool OnMessage(const std::string&, const std::string&) override { return false; }
  bool OnObjectMessage(const std::string& method, const std::any&) override {
    // Returning false marks the method as not taken, which is how the name "Nothing" ends in a
    // logged error below.
    if (method != "Ping") return false;
    ++pings;
    return true;
  }
  int pings = 0;
};

TEST_F(HierarchyQueriesTest, InvokeCallsTheHostByNameAfterScaledSeconds) {
  Pinged* host = Node("Host")->AddComponent<Pinged>();
  engine.Time().timeScale = 0.5f;
  // At half speed the delay of 0.22 s falls between the fourth step (0.20 s) and the fifth (0.25
  // s).
  ASSERT_TRUE(Invoke(host, "Ping", 0.22f));
  host->Object()->SetActive(false);
  // The limit of 20 steps keeps the loop finite if the call never comes.
  for (int i = 0; i < 20 && host->pings == 0; ++i) engine.Step(0.1f);  // 0.05 s of game time each
  EXPECT_EQ(host->pings, 1) << "also while the object is inactive";
  // Together these bounds allow the call one frame of slack on either side of its due time.
  EXPECT_GE(engine.Time().time + engine.Time().deltaTime, 0.22);
  EXPECT_LT(engine.Time().time, 0.22 + 0.05);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_EQ(host->pings, 1) << "once";

  ASSERT_TRUE(Invoke(host, "Ping", 0.1f));
  CancelInvoke(host, "Ping");
  // Scheduling an unknown name succeeds; the missing method is reported only when the call is
  // made.
  ASSERT_TRUE(Invoke(host, "Nothing", 0));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(host->pings, 1);
  const std::vector<std::string> errors = engine.Log().Texts(LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("no method Nothing"), std::string::npos);

  ASSERT_TRUE(Invoke(host, "Ping", 0.1f));
  // The host goes away with a call still pending, and the next step has to get by without it.
  // `host` must not be read from here on.
  engine.DestroyImmediate(host->Object());
  engine.Step(0.5f);
  EXPECT_FALSE(Invoke(nullptr, "Ping", 0));
}

}  // namespace
}  // namespace engine

/*
 * Drives an Engine through creation, frames, scene loads, copies and destruction, and checks what
 * its components and handles see. Small components append their tag and the callback's name to the
 * shared list g_calls, so a test can compare a whole sequence at once. Because creation and
 * enabling run inside AddComponent, many tests clear the list after their setup and before the
 * step they measure. Further tests cover type searches, active state, transforms and time, and the
 * last one checks the component cast without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace engine {
namespace {

// Global so that components can record without holding a pointer to the test. The fixture empties
// it before each test, because entries would otherwise carry over.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "R") : m_tag(std::move(tag)) {}
  Recorder(const Recorder&) = default;
  // Copies the concrete type with its tag, which is why a clone of a component tagged T reports
  // T.create and T.enable as its own.
  std::shared_ptr<Component> CloneComponent() const override { return std::make_shared<Recorder>(*this); }

 protected:
  void OnCreate() override { g_calls.push_back(m_tag + ".create"); }
  void OnEnable() override { g_calls.push_back(m_tag + ".enable"); }
  void OnStart() override { g_calls.push_back(m_tag + ".start"); }
  void OnFixedUpdate() override { g_calls.push_back(m_tag + ".fixed"); }
  void OnUpdate() override { g_calls.push_back(m_tag + ".update"); }
  void OnLateUpdate() override { g_calls.push_back(m_tag + ".late"); }
  void OnDisable() override { g_calls.push_back(m_tag + ".disable"); }
  void OnDestroyed() override { g_calls.push_back(m_tag + ".destroy"); }

 private:
  std::string m_tag;
};

class Thrower : public Component {
 protected:
  // Overrides update alone, so the phase check below expects a single bit.
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

// Records its start and update, and runs a hook in OnStart.
class StartHook : public Component {
 public:
  StartHook(std::string tag, std::function<void()> hook = {}) : m_tag(std::move(tag)), m_hook(std::move(hook)) {}

 protected:
  void OnStart() override {
    g_calls.push_back(m_tag + ".start");
    // The start is recorded before the hook runs, so whatever the hook sets off appears after this
    // entry in g_calls.
    if (m_hook) m_hook();
  }
  void OnUpdate() override { g_calls.push_back(m_tag + ".update"); }

 private:
  std::string m_tag;
  std::function<void()> m_hook;
};

// The override is private, yet PhasesOf must still detect it; the check below would not hold if
// detection depended on access.
class PrivateGui : public Component {
  void OnGui() override {}
};
class RecorderKin : public Recorder {};

// Checked at compile time: the mask holds the per-frame callbacks a type overrides. Inherited
// overrides count, since RecorderKin declares none itself, while Recorder's create, enable and
// start callbacks add no bits.
static_assert(Component::PhasesOf<Thrower>() == Component::kUpdatePhase);
static_assert(Component::PhasesOf<RecorderKin>() ==
              (Component::kFixedUpdatePhase | Component::kUpdatePhase | Component::kLateUpdatePhase));
static_assert(Component::PhasesOf<PrivateGui>() == Component::kGuiPhase);

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Engine e;
};

TEST_F(EngineTest, CallbackOrderAcrossFrames) {
  SceneObject* o = e.CreateObject("a");
  o->AddComponent<Recorder>();
  // Creation and enable run inside AddComponent.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.create", "R.enable"}));
  g_calls.clear();
  // 0.1f is exactly twice 0.05f, so the frame runs two fixed steps. The start comes before the
  // first of them, not just before the update.
  e.Time().fixedDeltaTime = 0.05f;
  e.Step(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.start", "R.fixed", "R.fixed", "R.update", "R.late"}));
  g_calls.clear();
  e.Destroy(o);
  EXPECT_TRUE(g_calls.empty()) << "destruction is deferred to the end of the frame";
  // Only 0.01 s has gathered, so no fixed step is due. The object marked for destruction still
  // gets its update and late update, and only then its disable and destroy.
  e.Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.update", "R.late", "R.disable", "R.destroy"}));
  EXPECT_EQ(e.Time().frameCount, 2);
}

TEST_F(EngineTest, StartPassesFollowCreationOrderForComponentsEnabledOrMadeDuringThem) {
  SceneObject* early = e.CreateObject("early");
  early->SetActive(false);
  early->AddComponent<StartHook>("A");
  SceneObject* hub = e.CreateObject("hub");
  SceneObject* late = e.CreateObject("late");
  late->SetActive(false);
  // The components were created in the order A, B, C, and D is made by the hook. When B starts,
  // the pass has already gone past A, so A waits for the next pass along with D, while C is still
  // ahead and starts in this one. All four start before the frame's first update.
  hub->AddComponent<StartHook>("B", [&] {
    early->SetActive(true);  // earlier in creation order: starts in the next pass
    late->SetActive(true);   // later: starts in this one
    hub->AddComponent<StartHook>("D");  // made during the pass: the next one
  });
  late->AddComponent<StartHook>("C");
  // Longer than the frames stepped here put together, so no fixed step falls due and the lists
  // show only starts and updates.
  e.Time().fixedDeltaTime = 1;
  e.Step(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.start", "C.start", "A.start", "D.start", "A.update", "B.update",
                                               "C.update", "D.update"}));
  // A component disabled before its first pass starts only once enabled again.
  g_calls.clear();
  // The first step passes E by entirely, with neither start nor update. In the second step E
  // starts before anyone updates, then updates last as the newest component.
  auto* idle = e.CreateObject("idle")->AddComponent<StartHook>("E");
  idle->SetEnabled(false);
  e.Step(0.1f);
  idle->SetEnabled(true);
  e.Step(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.update", "B.update", "C.update", "D.update", "E.start", "A.update",
                                               "B.update", "C.update", "D.update", "E.update"}));
}

TEST_F(EngineTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
  e.CreateObject("a")->AddComponent<Recorder>();
  e.Time().timeScale = 0;
  g_calls.clear();
  // Updates go on at time scale zero: three frames give three updates, 0.3 s of unscaled time, and
  // no scaled time or fixed steps.
  e.StepFrames(3, 0.1f);
  EXPECT_DOUBLE_EQ(e.Time().time, 0);
  EXPECT_NEAR(e.Time().unscaledTime, 0.3, 1e-6);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "R.fixed"), 0);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "R.update"), 3);
  e.Time().timeScale = 2;
  // Scale 2 turns 0.1 s into 0.2 s of scaled time. Ten fixed steps fit in that at the default step
  // of 0.02 s, with nothing left over from the frozen frames.
  e.Step(0.1f);
  EXPECT_NEAR(e.Time().time, 0.2, 1e-6);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "R.fixed"), 10);
}

TEST_F(EngineTest, HandlesReadNullAfterDestruction) {
  SceneObject* o = e.CreateObject("a");
  Recorder* c = o->AddComponent<Recorder>();
  Ref<SceneObject> ro(o);
  Ref<Recorder> rc(c);
  // The transform is never destroyed by name here, but it goes with its object, so its handle must
  // read null too.
  Ref<Transform> rt(o->GetTransform());
  e.DestroyImmediate(o);
  EXPECT_TRUE(ro.IsNull());
  EXPECT_TRUE(rc.IsNull());
  EXPECT_TRUE(rt.IsNull());
  EXPECT_TRUE(ro.IsDestroyed());
  // IsDestroyed tells a handle whose target has gone from one that never had a target; IsNull
  // alone could not separate the two.
  EXPECT_FALSE(Ref<SceneObject>().IsDestroyed());
  EXPECT_TRUE(ro == nullptr);
}

TEST_F(EngineTest, ExceptionInOneComponentDoesNotStopOthers) {
  // The thrower is created first, so the recorder's update comes after the exception and its count
  // of one shows that the pass went on.
  e.CreateObject("t")->AddComponent<Thrower>();
  e.CreateObject("r")->AddComponent<Recorder>();
  g_calls.clear();
  e.Step(0.01f);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "R.update"), 1);
  ASSERT_EQ(e.Log().Count(LogLevel::Exception), 1u);
  EXPECT_EQ(e.Log().Entries().back().text, "boom");
  EXPECT_EQ(e.Log().Entries().back().exceptionType, "std::runtime_error");
}

TEST_F(EngineTest, ScenesKeepMarkedObjects) {
  // The callback builds the scene's content when LoadScene runs it, so the name must be registered
  // before it can be loaded.
  e.RegisterScene("second", [](Engine& eng) { eng.CreateObject("fromScene")->AddComponent<Recorder>("S"); });
  SceneObject* kept = e.CreateObject("kept");
  SceneObject* child = e.CreateObject("child");
  child->GetTransform()->SetParent(kept->GetTransform());
  // Marking the child saves the whole tree, so both kept and child survive the load, whereas gone,
  // which is unmarked, is destroyed without a frame step in between.
  e.KeepAcrossScenes(child);  // keeps its root
  Ref<SceneObject> gone(e.CreateObject("gone"));
  ASSERT_TRUE(e.LoadScene("second"));
  EXPECT_TRUE(gone.IsNull());
  EXPECT_EQ(e.Find("kept"), kept);
  EXPECT_EQ(e.Find("child"), child);
  EXPECT_NE(e.Find("fromScene"), nullptr);
  EXPECT_EQ(e.ActiveSceneName(), "second");
  // An unregistered name makes LoadScene return false and log one error rather than throw.
  EXPECT_FALSE(e.LoadScene("missing"));
  EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
}

TEST_F(EngineTest, InstantiateCopiesTreeWithCloneSuffix) {
  SceneObject* o = e.CreateObject("tmpl");
  o->AddComponent<Recorder>("T");
  SceneObject* c = e.CreateObject("inner");
  c->GetTransform()->SetParent(o->GetTransform());
  c->GetTransform()->SetLocalPosition({1, 2, 3});
  g_calls.clear();
  SceneObject* copy = e.Instantiate(*o);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "tmpl(Clone)");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T.create", "T.enable"}));
  // Only the root of the copy gets the suffix. Children keep their names and local positions, so
  // paths that worked in the template work in the copy as well.
  Transform* inner = copy->GetTransform()->Find("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_NE(copy->InstanceId(), o->InstanceId());
}

TEST_F(EngineTest, ActiveStateDrivesEnableAndFind) {
  SceneObject* parent = e.CreateObject("p");
  SceneObject* child = e.CreateObject("c");
  child->GetTransform()->SetParent(parent->GetTransform());
  child->AddComponent<Recorder>("C");
  g_calls.clear();
  // The child's own flag is untouched, but its components are disabled at once, with no frame
  // needed. Both searches then skip it unless the type search is told to include inactive objects.
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C.disable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(e.Find("c"), nullptr);
  EXPECT_TRUE(e.FindObjectsOfType<Recorder>().empty());
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(true).size(), 1u);
  parent->SetActive(true);
  EXPECT_EQ(g_calls.back(), "C.enable");
}

// Runs a hook in its first OnEnable and in OnDestroyed, recording its callbacks.
class WalkHook : public Component {
 public:
  WalkHook(std::string tag, std::function<void()> onEnable, std::function<void()> onDestroyed = {})
      : m_tag(std::move(tag)), m_onEnable(std::move(onEnable)), m_onDestroyed(std::move(onDestroyed)) {}

 protected:
  void OnEnable() override {
    g_calls.push_back(m_tag + ".enable");
    // The exchange empties the member before the hook runs, so an enable that happens during the
    // hook or later records itself without running the hook again.
    if (m_onEnable) std::exchange(m_onEnable, {})();
  }
  void OnDisable() override { g_calls.push_back(m_tag + ".disable"); }
  void OnDestroyed() override {
    g_calls.push_back(m_tag + ".destroy");
    if (m_onDestroyed) std::exchange(m_onDestroyed, {})();
  }

 private:
  std::string m_tag;
  std::function<void()> m_onEnable, m_onDestroyed;
};

// An activation or destruction walks the children there when it reached them, while its
// callbacks start walks of other trees, add children and move them away.
TEST_F(EngineTest, TreeWalksSeeTheChildrenTheyStartedWithWhateverTheirCallbacksWalk) {
  SceneObject* top = e.CreateObject("top");  // so that p's walk is a nested one
  SceneObject* p = e.CreateObject("p");
  p->GetTransform()->SetParent(top->GetTransform());
  SceneObject* other = e.CreateObject("other");
  // Inactive before its children get their recorders, so o1 to o3 are first enabled by the walk
  // that a's hook starts.
  other->SetActive(false);
  std::vector<SceneObject*> inOther;
  for (const char* name : {"o1", "o2", "o3"}) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform()->SetParent(other->GetTransform());
    o->AddComponent<Recorder>(name);
    inOther.push_back(o);
  }
  SceneObject* a = e.CreateObject("a");
  SceneObject* b = e.CreateObject("b");
  SceneObject* c = e.CreateObject("c");
  for (SceneObject* o : {a, b, c}) o->GetTransform()->SetParent(p->GetTransform());
  // Deactivated before the components are added, which holds back a, b and c until the activation
  // under test. That is when a's hook must run, not during setup.
  top->SetActive(false);
  SceneObject* shelf = e.CreateObject("shelf");
  shelf->SetActive(false);
  SceneObject* late = nullptr;
  a->AddComponent<WalkHook>(
      "a",
      [&] {
        other->SetActive(true);  // a walk of its own, inside this one
        // Created at the root, so it is active and its recorder enables right away. It joins p
        // only afterwards, when p's walk already has its list of a, b and c, and so it shows up
        // once, ahead of b.
        late = e.CreateObject("late");
        late->AddComponent<Recorder>("late");
        late->GetTransform()->SetParent(p->GetTransform());
        c->GetTransform()->SetParent(shelf->GetTransform());  // moved below an inactive object
      },
      [&] { e.DestroyImmediate(other); });
  b->AddComponent<Recorder>("b");
  c->AddComponent<Recorder>("c");
  g_calls.clear();

  // The nested walk over other must not disturb the outer one: after o3 the outer walk goes on to
  // b. It then reaches c, which now sits below the inactive shelf and therefore stays disabled.
  top->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.enable", "o1.enable", "o2.enable", "o3.enable", "late.create",
                                               "late.enable", "b.enable"}));
  for (SceneObject* o : {a, b, late}) EXPECT_TRUE(o->ActiveInHierarchy()) << o->Name();
  EXPECT_FALSE(c->ActiveInHierarchy());

  g_calls.clear();
  // This walk starts afresh, so late is now among p's children and c is not. Destroying a runs its
  // hook, which takes down the whole tree of other before b's turn comes.
  e.DestroyImmediate(top);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "a.destroy", "o1.disable", "o1.destroy", "o2.disable",
                                               "o2.destroy", "o3.disable", "o3.destroy", "b.disable", "b.destroy",
                                               "late.disable", "late.destroy"}));
  for (SceneObject* o : {top, p, a, b, late, other}) EXPECT_TRUE(o->IsDestroyed()) << o->Name();
  for (SceneObject* o : inOther) EXPECT_TRUE(o->IsDestroyed()) << o->Name();
  EXPECT_FALSE(c->IsDestroyed());  // no longer below p
  e.StepFrames(1, 1.0f / 24);
  g_calls.clear();
  // Shows that c came through intact: its first enable happens here, and no leftover callback from
  // the destroyed trees appears.
  shelf->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.enable"}));
  EXPECT_EQ(e.Find("c"), c);
}

// The search keeps its matches of a type between calls: components made or destroyed since, in
// or out of a frame, and a type asked for only after they were made, all read as a fresh walk.
TEST_F(EngineTest, FindObjectsOfTypeFollowsCreationsAndDestructionsBetweenSearches) {
  SceneObject* o = e.CreateObject("o");
  Recorder* a = o->AddComponent<Recorder>("A");
  o->AddComponent<PrivateGui>();
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a}));
  RecorderKin* kin = e.CreateObject("k")->AddComponent<RecorderKin>();
  Recorder* b = o->AddComponent<Recorder>("B");
  // Matches come in creation order, not object by object: b sits on the same object as a but was
  // made after kin. A derived type counts as a match for its base.
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, kin, b}));
  // The first search for this type comes after its component exists, so the matches have to be
  // gathered from what is already there.
  EXPECT_EQ(e.FindObjectsOfType<RecorderKin>(), (std::vector<RecorderKin*>{kin}));
  e.Destroy(a);
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, kin, b}));  // at the end of the frame
  e.Step(0.02f);
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{kin, b}));
  e.DestroyImmediate(kin->Object());
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{b}));
  EXPECT_TRUE(e.FindObjectsOfType<RecorderKin>().empty());
  e.Step(0.02f);  // compacted: the matches let the destroyed go
  Recorder* c = e.CreateObject("c")->AddComponent<Recorder>("C");
  EXPECT_EQ(e.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{b, c}));
  // Transforms are not among the matches, although the objects have them.
  EXPECT_EQ(e.FindObjectsOfType<Component>().size(), 3u);  // b, o's other component and c
}

// A frame's compaction takes out exactly what was destroyed in it, whichever way, from every list:
// the searches, the phases, the objects and the component lists of the objects that stay.
TEST_F(EngineTest, CompactionTakesOutExactlyTheDestroyed) {
  std::vector<SceneObject*> objects;
  std::vector<Recorder*> kept;
  // Sixty rounds give fifteen of each case. Cases 0 and 2 remove 30 trees, leaving 30 trees of two
  // objects. Case 1 keeps one recorder on the root and the default case keeps two, so kept holds
  // 15 + 30 = 45.
  for (int i = 0; i < 60; ++i) {
    SceneObject* o = e.CreateObject("o" + std::to_string(i));
    SceneObject* child = e.CreateObject("c" + std::to_string(i));
    child->GetTransform()->SetParent(o->GetTransform(), false);
    Recorder* own = o->AddComponent<Recorder>("r" + std::to_string(i));
    Recorder* second = o->AddComponent<Recorder>("s" + std::to_string(i));
    child->AddComponent<Recorder>("k" + std::to_string(i));
    objects.push_back(o);
    switch (i % 4) {
      case 0:  // the whole tree at the frame's end
        e.Destroy(o);
        break;
      case 1:  // one component of an object that stays
        e.Destroy(own);
        kept.push_back(second);
        break;
      case 2:  // the tree at once
        e.DestroyImmediate(o);
        break;
      default:
        kept.push_back(own);
        kept.push_back(second);
    }
  }
  e.Step(0.02f);
  g_calls.clear();
  // The first step carries out the deferred destructions, with updates of objects about to go.
  // Only this second step shows who is left in the phase lists.
  e.Step(0.02f);
  std::vector<Recorder*> found;
  for (Recorder* r : e.FindObjectsOfType<Recorder>())
    if (r->Object()->GetTransform()->Parent() == nullptr) found.push_back(r);
  EXPECT_EQ(found, kept);
  EXPECT_EQ(e.ObjectCount(), 60u);  // 30 trees of two objects left
  size_t updates = 0;
  for (const std::string& call : g_calls) updates += call.ends_with(".update");
  // 45 recorders on roots and 30 on children make 75 updates; a destroyed entry left behind or a
  // survivor lost would change the sum.
  EXPECT_EQ(updates, kept.size() + 30);  // with the children's
  for (size_t i = 1; i < objects.size(); i += 4) {
    ASSERT_EQ(objects[i]->Components().size(), 1u);  // the second recorder
  }
  // New objects after the compaction are found with the old survivors.
  Recorder* late = e.CreateObject("late")->AddComponent<Recorder>("late");
  EXPECT_EQ(e.FindObjectsOfType<Recorder>().back(), late);
  EXPECT_EQ(e.FindObjectsOfType<Recorder>().size(), kept.size() + 30 + 1);
}

// The active state read without walking the parents follows every change above an object.
TEST_F(EngineTest, ActiveInHierarchyFollowsReparentingCopiesAndInactiveGrandparents) {
  SceneObject* a = e.CreateObject("a");
  SceneObject* b = e.CreateObject("b");
  SceneObject* c = e.CreateObject("c");
  SceneObject* d = e.CreateObject("d");
  c->GetTransform()->SetParent(b->GetTransform());
  d->GetTransform()->SetParent(c->GetTransform());
  d->SetActive(false);
  a->SetActive(false);
  // The branch is attached below an object that is already inactive, so the change must reach c as
  // well, two levels down from a, without any SetActive call on the branch.
  b->GetTransform()->SetParent(a->GetTransform());  // the whole branch goes inactive
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy());
  a->SetActive(true);
  EXPECT_TRUE(c->ActiveInHierarchy());
  EXPECT_FALSE(d->ActiveInHierarchy()) << "inactive itself";
  d->SetActive(true);
  EXPECT_TRUE(d->ActiveInHierarchy());
  // Detaching must cut the link in both directions: deactivating a afterwards no longer affects
  // the branch.
  b->GetTransform()->SetParent(nullptr);
  a->SetActive(false);
  EXPECT_TRUE(d->ActiveInHierarchy()) << "no longer below a";

  SceneObject* copy = e.Instantiate(*a);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->ActiveInHierarchy()) << "a copy of an inactive object";
  c->SetActive(false);
  SceneObject* inner = e.Instantiate(*b);
  // The path search on a transform reaches inactive objects, unlike Engine::Find. The copied c
  // keeps its own inactive flag, so d below it is inactive although the copy's root is active.
  EXPECT_FALSE(inner->GetTransform()->Find("c/d")->Object()->ActiveInHierarchy());
  EXPECT_TRUE(inner->ActiveInHierarchy());
}

TEST_F(EngineTest, WorldTransformFollowsParent) {
  SceneObject* p = e.CreateObject("p");
  SceneObject* c = e.CreateObject("c");
  p->GetTransform()->SetPosition({10, 0, 0});
  p->GetTransform()->SetRotation(Quat::Euler({0, 90, 0}));
  c->GetTransform()->SetPosition({10, 0, 1});
  // With true the child keeps its world placement and its local one is worked out anew. Its offset
  // from the parent is (0, 0, 1), and undoing the parent's 90 degree turn about y makes that (-1,
  // 0, 0).
  c->GetTransform()->SetParent(p->GetTransform(), true);
  const Vec3 w = c->GetTransform()->Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.z, 1, 1e-5);
  const Vec3 local = c->GetTransform()->LocalPosition();
  EXPECT_NEAR(local.x, -1, 1e-5);
  EXPECT_NEAR(local.z, 0, 1e-5);
  const Vec3 euler = Quat::Euler({10, 20, 30}).EulerAngles();
  EXPECT_NEAR(euler.x, 10, 1e-3);
  EXPECT_NEAR(euler.y, 20, 1e-3);
  EXPECT_NEAR(euler.z, 30, 1e-3);
}

TEST_F(EngineTest, CachedWorldPlacementFollowsEveryChangeAboveIt) {
  Transform* root = e.CreateObject("root")->GetTransform();
  Transform* mid = e.CreateObject("mid")->GetTransform();
  Transform* leaf = e.CreateObject("leaf")->GetTransform();
  Transform* other = e.CreateObject("other")->GetTransform();
  mid->SetParent(root, false);
  leaf->SetParent(mid, false);
  leaf->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(leaf->Position(), (Vec3{1, 0, 0}));
  // Taken after a read of the position, so the placement is already worked out and the stamp can
  // only change through a later change above the leaf.
  const uint64_t stamp = leaf->WorldStamp();
  other->SetLocalPosition({5, 5, 5});
  EXPECT_EQ(leaf->WorldStamp(), stamp) << "a change elsewhere keeps the placement";
  root->SetLocalScale({2, 2, 2});
  EXPECT_EQ(leaf->Position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(leaf->LossyScale(), (Vec3{2, 2, 2}));
  EXPECT_NE(leaf->WorldStamp(), stamp);
  root->SetLocalRotation(Quat::Euler({0, 0, 90}));
  EXPECT_NEAR(leaf->Position().y, 2, 1e-5);
  // False keeps the local values, so the leaf moves with its new parent: (5, 5, 5) + (1, 0, 0) =
  // (6, 5, 5). The scale and turn of root no longer count.
  mid->SetParent(other, false);
  EXPECT_EQ(leaf->Position(), (Vec3{6, 5, 5}));
  mid->SetParent(nullptr, false);
  EXPECT_EQ(leaf->Position(), (Vec3{1, 0, 0}));
}

TEST_F(EngineTest, DelayedDestroyWaitsForScaledTime) {
  Ref<SceneObject> o(e.CreateObject("a"));
  e.Destroy(o.get(), 0.25f);
  // Two frames make 0.2 s, short of the 0.25 s delay; the third reaches 0.3 s and the object goes
  // at the end of that frame.
  e.StepFrames(2, 0.1f);
  EXPECT_FALSE(o.IsNull());
  e.Step(0.1f);
  EXPECT_TRUE(o.IsNull());
}

// The remembered cast answers as dynamic_cast does, for each dynamic type and each place a
// component sits in its object, and again once remembered.
struct Heard {
  virtual ~Heard() = default;
  int heard = 7;
};
struct PlainPart : Component {};
struct HeardPart : Component, Heard {};
struct LeftPart : Component {
  int left = 1;
};
struct RightPart : Component {
  int right = 2;
};
// Holds two separate Component bases, one through each part, so a plain conversion to Component
// would be ambiguous and the test has to go through LeftPart or RightPart.
struct TwinPart : LeftPart, RightPart, Heard {};

TEST(ComponentCastTest, AnswersAsTheLanguagesCastWhereverThePartSits) {
  PlainPart plain;
  HeardPart heard;
  TwinPart twin;
  Component* asLeft = static_cast<LeftPart*>(&twin);
  Component* asRight = static_cast<RightPart*>(&twin);
  // The casts below rely on this: both pointers share one dynamic type but differ in address, so
  // an answer remembered by type alone would be wrong for one of them.
  ASSERT_NE(static_cast<void*>(asLeft), static_cast<void*>(asRight));
  const std::vector<Component*> parts = {&plain, &heard, asLeft, asRight};
  // The first round works the answers out and the second gets them from memory, failed casts
  // included, such as PlainPart to Heard.
  for (int round = 0; round < 2; ++round) {
    for (Component* c : parts) {
      SCOPED_TRACE(round);
      EXPECT_EQ(CastComponent<Heard>(c), dynamic_cast<Heard*>(c));
      EXPECT_EQ(CastComponent<HeardPart>(c), dynamic_cast<HeardPart*>(c));
      EXPECT_EQ(CastComponent<LeftPart>(c), dynamic_cast<LeftPart*>(c));
      EXPECT_EQ(CastComponent<RightPart>(c), dynamic_cast<RightPart*>(c));
      EXPECT_EQ(CastComponent<const Heard>(static_cast<const Component*>(c)), dynamic_cast<const Heard*>(c));
    }
  }
  // Reading the members checks that the pointers are adjusted to the right base, including the
  // step sideways from the left part to the right one.
  EXPECT_EQ(CastComponent<Heard>(asRight)->heard, 7);
  EXPECT_EQ(CastComponent<RightPart>(asLeft)->right, 2);
  EXPECT_EQ(CastComponent<Heard>(static_cast<Component*>(nullptr)), nullptr);

  // Another thread keeps answers of its own, and its table goes with it.
  Heard* there = nullptr;
  std::thread other([&] { there = CastComponent<Heard>(asRight); });
  other.join();
  EXPECT_EQ(there, dynamic_cast<Heard*>(asRight));
}

}  // namespace
}  // namespace engine

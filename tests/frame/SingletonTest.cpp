/*
 * These tests drive the singleton base classes through creation, destruction and re-creation, for
 * plain objects, scene components and behaviours. Two file-level counters record how often
 * Initialize and Shutdown run, and SetUp zeroes them after the client fixture is ready. Creating
 * or destroying a singleton changes the instance at once, while the module list is checked after
 * Pass() has run a module update. Errors() gives the logged lines, which show how a refused call
 * reports itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frame/Singleton.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

// Shared by Plain and Sched, so a test that used both would see one combined count.
int g_initCount = 0;
int g_shutdownCount = 0;

class Plain : public Singleton<Plain> {
 public:
  Plain() = default;
  // Create("x", 7) reaches this constructor, while Create(5) fits neither one and falls back to
  // the default, leaving the name "default".
  Plain(std::string n, int v) : name(std::move(n)), value(v) {}
  void Initialize() override {
    ++g_initCount;
    // Asks for the instance while it is still being initialised. The base must already have stored
    // the pointer, or this call would start a second creation.
    seenInInit = Instance();
  }
  void Shutdown() override { ++g_shutdownCount; }
  std::string name = "default";
  int value = 0;
  Plain* seenInInit = nullptr;
};

class Failing : public Singleton<Failing> {
 public:
  void Initialize() override {
    if (fail) throw std::runtime_error("init failed");
  }
  // Static, so a test can choose the outcome before any instance exists. It keeps its value
  // between tests, which is why the test sets it explicitly.
  static inline bool fail = true;
};

class Sched : public SingletonComponent<Sched> {
 public:
  void Initialize() override { ++g_initCount; }
  void Shutdown() override { ++g_shutdownCount; }
};

class Mono : public MonoSingleton<Mono> {};

class SingletonTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    g_initCount = g_shutdownCount = 0;
  }
  // One module pass with no time elapsed. Registrations and removals wait for it, so the module
  // list is read after this call.
  static void Pass() { YarvBaseComponent::ModuleUpdate(0, 0); }
};

TEST_F(SingletonTest, InstanceCreatesOnceAndRegistersOneModule) {
  Plain* a = Singleton<Plain>::Instance();
  Plain* b = Plain::Instance();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->seenInInit, a) << "Instance inside Initialize answers the object being made";
  EXPECT_EQ(g_initCount, 1);
  EXPECT_TRUE(Plain::Inited());
  Pass();
  EXPECT_EQ(YarvBaseComponent::Modules().size(), 1u);
}

TEST_F(SingletonTest, CreateWithArgumentsPicksMatchingConstructor) {
  Plain* p = Plain::Create(std::string("x"), 7);
  EXPECT_EQ(p->name, "x");
  EXPECT_EQ(p->value, 7);
  // The argument false leaves the class free to be created again, which the second Create below
  // depends on.
  Plain::DestroySingleton(false);
  Pass();
  Plain* q = Plain::Create(5);  // no constructor takes an int alone
  EXPECT_EQ(q->name, "default");
  EXPECT_TRUE(Errors().empty()) << "the mismatch is only a (silent) warning";
}

TEST_F(SingletonTest, DestroyForGoodOrForRecreation) {
  Plain* first = Plain::Instance();
  Pass();
  Plain::DestroySingleton(false);
  EXPECT_EQ(g_shutdownCount, 1);
  EXPECT_FALSE(Plain::Inited());
  Pass();  // a removal and a new registration of one class in one pass would cancel out
  Plain* second = Plain::Instance();
  // Compared with null and not with the first pointer, because a new object may be given the
  // address of the freed one.
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(g_initCount, 2);
  (void)first;
  Pass();
  EXPECT_EQ(YarvBaseComponent::Modules().size(), 1u);

  Plain::DestroySingleton(true);
  EXPECT_EQ(Plain::Instance(), nullptr);
  EXPECT_TRUE(Plain::Destroyed());
  Plain::DestroySingleton(true);
  // Instance() after the final destroy logs the first line and the repeated DestroySingleton logs
  // the second, so the order here is the order of the calls.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Singleton has destroyed!!", "null~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"}));
}

TEST_F(SingletonTest, ThrowingInitializeKeepsNoHalfMadeInstance) {
  Failing::fail = true;
  EXPECT_THROW(Failing::Instance(), std::runtime_error);
  EXPECT_FALSE(Failing::Inited());
  Pass();
  // The failed creation must leave no module behind either, or a later pass would update an object
  // that was never initialised.
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());
  Failing::fail = false;
  EXPECT_NE(Failing::Instance(), nullptr);
  EXPECT_TRUE(Failing::Inited());
}

TEST_F(SingletonTest, ComponentSingletonBuildsNamedObjectUnderParent) {
  engine::SceneObject* boot = E().CreateObject("Boot");
  Sched* s = Sched::Create(boot->GetTransform());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Object()->Name(), "[Sched]");
  EXPECT_EQ(s->Object()->GetTransform()->Parent(), boot->GetTransform());
  EXPECT_EQ(g_initCount, 1);
  EXPECT_EQ(Sched::Instance(), s);
  Pass();
  EXPECT_EQ(YarvBaseComponent::Modules().size(), 1u);
}

TEST_F(SingletonTest, SceneCopyInitialisesItselfAndLaterCopiesRemoveThemselves) {
  E().RegisterScene("first", [](engine::Engine& e) { e.CreateObject("sched")->AddComponent<Sched>(); });
  E().RegisterScene("second", [](engine::Engine& e) { e.CreateObject("sched2")->AddComponent<Sched>(); });
  ASSERT_TRUE(E().LoadScene("first"));
  // The count is read before anything asks for Instance(), which shows that loading the scene
  // alone initialised the component.
  EXPECT_EQ(g_initCount, 1);
  Sched* s = Sched::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Object()->Name(), "sched");
  EXPECT_TRUE(s->Object()->KeptAcrossScenes());
  ASSERT_TRUE(E().LoadScene("second"));
  // The duplicate's object is looked up after an engine step, not straight after the scene load.
  E().Step(0.01f);
  EXPECT_EQ(E().Find("sched2"), nullptr) << "the second copy destroyed its object";
  EXPECT_EQ(Sched::Instance(), s);
  EXPECT_EQ(g_initCount, 1);
}

TEST_F(SingletonTest, ComponentDestroyIsForGood) {
  Sched* s = Sched::Instance();
  // A Ref can be asked whether its object is gone, whereas a raw pointer would dangle once the
  // object is destroyed.
  engine::Ref<engine::SceneObject> obj(s->Object());
  Pass();
  Sched::DestroySingleton();
  EXPECT_EQ(g_shutdownCount, 1);
  E().Step(0.01f);
  Pass();
  EXPECT_TRUE(obj.IsNull());
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());
  EXPECT_EQ(Sched::Instance(), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Singleton has destroyed!!"}));
}

TEST_F(SingletonTest, MonoSingletonFindsCreatesAndStaysDestroyed) {
  Mono* m = Mono::GetInstance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Object()->Name(), "Mono");
  EXPECT_EQ(Mono::GetInstance(), m);
  E().DestroyImmediate(m->Object());
  EXPECT_TRUE(Mono::Destroyed());
  // Counted after the destroy, so an equal count later proves that the refused GetInstance made no
  // new object on the side.
  const size_t objects = E().ObjectCount();
  EXPECT_EQ(Mono::GetInstance(), nullptr);
  EXPECT_EQ(E().ObjectCount(), objects);
}

}  // namespace
}  // namespace yarv

namespace yarv {
namespace {

class Probe : public GameMonoBehaviour {};

TEST_F(SingletonTest, GameMonoBehaviourNewNamesAndPlacesItsObject) {
  // The empty name selects the generated one, "NewObject_" plus the short type name.
  Probe* p = GameMonoBehaviour::New<Probe>({}, engine::Vec3{1, 2, 3});
  EXPECT_EQ(p->Object()->Name(), "NewObject_" + TypeRegistry::Ensure<Probe>().shortName);
  EXPECT_EQ(p->position(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(p->InstanceID(), p->Object()->InstanceId());
  EXPECT_EQ(p->CachedGameObject(), p->Object());
  Probe* named = GameMonoBehaviour::New<Probe>("named");
  EXPECT_EQ(named->Object()->Name(), "named");
}

}  // namespace
}  // namespace yarv

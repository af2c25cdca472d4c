/*
 * Drives the loop that updates and shuts down game modules, and checks the order of its calls
 * through one shared trace. Registrations and removals are queued and take effect when the
 * outermost pass completes, so a test registers, runs one pass to apply the queue and looks at the
 * next. Passes are either called directly or driven by a booted component while the engine steps,
 * which adds frame times and shutdown. The module list is static and shared by the code under test
 * and the tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frame/GameModule.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

// One entry per call in the order made: u, l, f or s for update, late update, fixed update and
// shutdown, followed by the module's number. Two modules further down write a word instead.
std::vector<std::string> g_trace;

// Every set of arguments makes a class of its own, which matters because the loop allows one
// module per class: M<1> and M<2> can be listed together, two objects of M<1> cannot.
template <int Id, int Prio = 0, int ShutPrio = 0>
class M : public IGameModule {
 public:
  int Priority() const override { return Prio; }
  int ShutDownPriority() const override { return ShutPrio; }
  bool EnableUpdate() const override { return enabled; }
  void ModuleUpdate(float e, float) override {
    // Recorded before the hook runs, so whatever the hook causes stands behind this entry in the
    // trace.
    g_trace.push_back("u" + std::to_string(Id));
    lastElapse = e;
    if (onUpdate) onUpdate();
  }
  void ModuleLateUpdate(float, float) override { g_trace.push_back("l" + std::to_string(Id)); }
  void ModuleFixedUpdate(float, float) override { g_trace.push_back("f" + std::to_string(Id)); }
  void Shutdown() override {
    // Recorded before the throw, so a module that fails still shows its place in the order.
    g_trace.push_back("s" + std::to_string(Id));
    if (throwOnShutdown) throw std::runtime_error("shutdown failed");
  }
  bool enabled = true;
  bool throwOnShutdown = false;
  float lastElapse = -1;
  std::function<void()> onUpdate;
};

class ModuleLoopTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Statics outlive a single test, so the entries of the test before are removed here.
    g_trace.clear();
  }
  static void Pass() { YarvBaseComponent::ModuleUpdate(0.1f, 0.1f); }
  YarvBaseComponent* Boot(YarvBaseSettings s = {}) {
    // Switched off whatever settings the caller passes; the settings are a copy, so the caller's
    // own are not touched.
    s.m_CreateGameEntry = false;
    return E().CreateObject("Boot")->AddComponent<YarvBaseComponent>(s);
  }
};

TEST_F(ModuleLoopTest, HigherPriorityFirstEqualPrioritiesInRegistrationOrder) {
  auto a = std::make_shared<M<1>>();
  auto b = std::make_shared<M<2>>();
  auto high = std::make_shared<M<3, 60>>();
  YarvBaseComponent::RegisterComponent(a);
  YarvBaseComponent::RegisterComponent(b);
  YarvBaseComponent::RegisterComponent(high);
  Pass();  // applies the registrations only
  EXPECT_TRUE(g_trace.empty());
  Pass();
  // Priority 60 goes first although it was registered last; the two modules with 0 keep their
  // order of registration.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u3", "u1", "u2"}));
}

TEST_F(ModuleLoopTest, ModuleRegisteredDuringPassRunsFromNextPass) {
  auto a = std::make_shared<M<1>>();
  auto b = std::make_shared<M<2, 100>>();
  // The second pass runs this hook. The new module has the higher priority, 100, but is not called
  // in that pass; the late pass afterwards already calls it first, giving "l2" before "l1".
  a->onUpdate = [&] { YarvBaseComponent::RegisterComponent(b); };
  YarvBaseComponent::RegisterComponent(a);
  Pass();
  Pass();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1"}));
  a->onUpdate = nullptr;
  YarvBaseComponent::ModuleLateUpdate(0, 0);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1", "l2", "l1"}));
}

TEST_F(ModuleLoopTest, APassRunFromAModuleAppliesNothingUntilTheOuterPassEnds) {
  // a runs a late-update pass from its update and registers c before it (a higher priority)
  // and removes b: the outer pass still walks a and b, the inner one too; c runs from the next
  // pass on.
  auto a = std::make_shared<M<1, 10>>();
  auto b = std::make_shared<M<2>>();
  auto c = std::make_shared<M<3, 100>>();
  YarvBaseComponent::RegisterComponent(a);
  YarvBaseComponent::RegisterComponent(b);
  Pass();
  g_trace.clear();
  bool once = true;
  a->onUpdate = [&] {
    // Acts in the first update only; otherwise the second pass would queue the same changes again.
    if (!std::exchange(once, false)) return;
    YarvBaseComponent::RegisterComponent(c);
    YarvBaseComponent::UnRegisterComponent(b);
    YarvBaseComponent::ModuleLateUpdate(0, 0);
  };
  Pass();
  // The inner late pass runs complete between "u1" and "u2", and "u2" still comes although its
  // module is already queued for removal.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1", "l1", "l2", "u2"}));
  g_trace.clear();
  Pass();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u3", "u1"}));
}

TEST_F(ModuleLoopTest, PendingAdditionsAndRemovals) {
  auto a = std::make_shared<M<1>>();
  // Added and removed before a pass: additions are applied first, so it ends up removed.
  YarvBaseComponent::RegisterComponent(a);
  YarvBaseComponent::UnRegisterComponent(a);
  Pass();
  Pass();
  EXPECT_TRUE(g_trace.empty());
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());

  // Listed, unregistered and registered again: removed, after the duplicate message.
  YarvBaseComponent::RegisterComponent(a);
  Pass();
  ClearLog();
  // The order of these two calls does not matter. The addition is applied first and refused
  // because the module is still listed, then the removal takes it out.
  YarvBaseComponent::UnRegisterComponent(a);
  YarvBaseComponent::RegisterComponent(a);
  Pass();
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Game Framework component type '" + ModuleClassFullName(*a) + "' is already exist.");
}

TEST_F(ModuleLoopTest, DuplicatesAndInvalidRegistrationsAreLogged) {
  auto a1 = std::make_shared<M<1>>();
  auto a2 = std::make_shared<M<1>>();
  const std::string name = ModuleClassFullName(*a1);
  YarvBaseComponent::RegisterComponent(nullptr);
  YarvBaseComponent::RegisterComponent(a1);
  YarvBaseComponent::RegisterComponent(a2);  // same class already queued
  Pass();
  YarvBaseComponent::RegisterComponent(a2);  // same class already listed
  Pass();
  // Three different moments give three messages: a null module, a class that is already queued,
  // and a class that is already listed when the queue is applied.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Game Framework component is invalid.", "已经在表里面了!" + name,
                                                "Game Framework component type '" + name + "' is already exist."}));
  // The first instance stays; the refused duplicates did not replace it.
  EXPECT_EQ(YarvBaseComponent::Modules().front(), a1);
  // Unregistering another instance of the class removes the registered one.
  YarvBaseComponent::UnRegisterComponent(a2);
  Pass();
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());
  ClearLog();
  YarvBaseComponent::UnRegisterComponent(a2);
  Pass();
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Game Framework component type '" + name + "' not find."}));
}

TEST_F(ModuleLoopTest, DisabledModuleIsNeverUpdatedButShutDown) {
  auto a = std::make_shared<M<1>>();
  a->enabled = false;
  YarvBaseComponent::RegisterComponent(a);
  Boot();
  // Three frames give the module every chance of a fixed, normal or late update, and none may
  // appear.
  E().StepFrames(3, 0.1f);
  EXPECT_TRUE(g_trace.empty());
  // Destroying the boot object shuts the modules down and asks the application to quit, also for a
  // module that was disabled throughout.
  E().DestroyImmediate(YarvBaseComponent::GetInstance()->Object());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"s1"}));
  EXPECT_TRUE(E().App().quitRequested);
}

// A module that hands the loop its flag is read through it: a change between passes counts at the
// next pass, beside a module whose EnableUpdate is called.
class FlagModule : public IGameModule {
 public:
  bool EnableUpdate() const final { return on; }
  // Points into the module itself, so the loop may read through it for as long as the module
  // lives.
  const bool* EnableUpdateFlag() const override { return &on; }
  void ModuleUpdate(float, float) override { g_trace.push_back("flag"); }
  bool on = false;
};

TEST_F(ModuleLoopTest, UpdateFlagIsReadAtEveryPass) {
  auto flag = std::make_shared<FlagModule>();
  auto called = std::make_shared<M<1>>();
  YarvBaseComponent::RegisterComponent(flag);
  YarvBaseComponent::RegisterComponent(called);
  Pass();  // applies the registrations
  Pass();
  flag->on = true;
  Pass();
  called->enabled = false;
  Pass();
  flag->on = false;
  Pass();
  // Traced by pass: "u1" alone while the flag is off, "flag" and "u1" with both on, "flag" alone
  // once the other is disabled, and nothing in the last pass.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1", "flag", "u1", "flag"}));
}

// Updates only: counts the loop's EnableUpdate questions and keeps the default late update and
// fixed step. `Idle` keeps every default.
class UpdateOnly : public IGameModule {
 public:
  bool EnableUpdate() const override {
    ++asked;
    return true;
  }
  void ModuleUpdate(float, float) override {
    g_trace.push_back("only");
    if (onUpdate) onUpdate();
  }
  // mutable because the question that counts it is a const method.
  mutable int asked = 0;
  std::function<void()> onUpdate;
};
class Idle : public IGameModule {};

TEST_F(ModuleLoopTest, APassLeavesOutAModuleOnceItsDefaultRan) {
  auto idle = std::make_shared<Idle>();
  auto only = std::make_shared<UpdateOnly>();
  auto all = std::make_shared<M<1>>();
  for (const ModulePtr& m : {ModulePtr(idle), ModulePtr(only), ModulePtr(all)}) YarvBaseComponent::RegisterComponent(m);
  Pass();  // applies the registrations

  YarvBaseComponent::ModuleFixedUpdate(0.02f, 0.02f);  // sees the default fixed step
  YarvBaseComponent::ModuleFixedUpdate(0.02f, 0.02f);
  // Asked in the first fixed pass only: its default fixed update ran there, so the second pass
  // leaves the module out without asking.
  EXPECT_EQ(only->asked, 1);
  EXPECT_EQ(only->DefaultsSeen(), IGameModule::kDefaultFixedUpdate);

  // A default first seen in a pass run from inside an update leaves the outer pass's list whole.
  only->onUpdate = [] { YarvBaseComponent::ModuleLateUpdate(0.1f, 0.1f); };
  Pass();
  only->onUpdate = nullptr;
  YarvBaseComponent::ModuleLateUpdate(0.1f, 0.1f);
  Pass();
  // The inner late pass sees the default late update and counts once; the late pass called
  // afterwards skips the module. That makes 1 fixed, 1 late and 2 updates.
  EXPECT_EQ(only->asked, 4);  // the first fixed step, the first late update and the two updates
  EXPECT_EQ(g_trace, (std::vector<std::string>{"f1", "f1", "only", "l1", "u1", "l1", "only", "u1"}));
  // Its default EnableUpdate ran, and no other default is noted for it: the loop did not get as
  // far as calling its updates.
  EXPECT_EQ(idle->DefaultsSeen(), IGameModule::kDefaultEnableUpdate);
}

TEST_F(ModuleLoopTest, ExceptionEndsThePassAndDefersPendingLists) {
  auto a = std::make_shared<M<1, 10>>();
  auto b = std::make_shared<M<2>>();
  auto c = std::make_shared<M<3>>();
  YarvBaseComponent::RegisterComponent(a);
  YarvBaseComponent::RegisterComponent(b);
  Pass();
  a->onUpdate = [&] {
    YarvBaseComponent::RegisterComponent(c);
    throw std::runtime_error("module failed");
  };
  // The exception leaves the pass at once: the second module is not updated, and the third stays
  // in the queue instead of being listed.
  EXPECT_THROW(Pass(), std::runtime_error);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1"}));
  EXPECT_EQ(YarvBaseComponent::Modules().size(), 2u) << "pending additions wait for a completed pass";
  a->onUpdate = nullptr;
  g_trace.clear();
  Pass();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1", "u2"}));
  // The completed pass updates the two listed modules and then applies the addition kept from the
  // failed one.
  EXPECT_EQ(YarvBaseComponent::Modules().size(), 3u);
}

TEST_F(ModuleLoopTest, ShutdownInAscendingShutdownPriorityDespiteThrowingModule) {
  // The third number is the shutdown priority, here -1, 0, 1 and 12000 for modules 1 to 4. It is
  // separate from the update priority, and the modules are registered in the reverse order, so
  // neither can explain the expected result.
  auto fsm = std::make_shared<M<1, 60, -1>>();
  auto zero = std::make_shared<M<2>>();
  auto bundles = std::make_shared<M<3, 1, 1>>();
  auto lua = std::make_shared<M<4, 0, 12000>>();
  zero->throwOnShutdown = true;
  for (ModulePtr m : std::vector<ModulePtr>{lua, bundles, zero, fsm}) YarvBaseComponent::RegisterComponent(m);
  Boot();
  E().Step(0.01f);
  g_trace.clear();
  YarvBaseComponent::ShutdownGame();
  E().Step(0.01f);
  std::vector<std::string> shutdowns;
  // Only shutdown entries are kept, since stepping the engine may also record updates.
  for (auto& t : g_trace)
    if (t[0] == 's') shutdowns.push_back(t);
  // Modules 3 and 4 are still shut down after module 2 has thrown; its exception text ends up in
  // the log.
  EXPECT_EQ(shutdowns, (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "shutdown failed");
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());
  EXPECT_EQ(YarvBaseComponent::GetInstance(), nullptr);
  EXPECT_TRUE(E().App().quitRequested);
}

TEST_F(ModuleLoopTest, BootDrivesThePassesWithFrameTimes) {
  auto a = std::make_shared<M<1>>();
  YarvBaseComponent::RegisterComponent(a);
  Boot();
  // A fixed step of 0.05 fits twice into a frame of 0.1, which gives the two "f1" entries before
  // the update and the late update.
  E().Time().fixedDeltaTime = 0.05f;
  E().Step(0.1f);  // the first pass of the frame applies the registration
  // Later passes of the first frame have already recorded calls, so the trace is cleared before
  // the full frame is measured.
  g_trace.clear();
  E().Step(0.1f);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"f1", "f1", "u1", "l1"}));
  EXPECT_FLOAT_EQ(a->lastElapse, 0.1f);
}

TEST_F(ModuleLoopTest, BootAppliesSettingsAndSpeedControls) {
  YarvBaseSettings s;
  s.m_FrameRate = 30;
  s.m_NeverSleep = false;
  YarvBaseComponent* boot = Boot(s);
  EXPECT_EQ(E().App().targetFrameRate, 30);
  EXPECT_EQ(E().App().sleepTimeout, engine::Application::kSystemSetting);
  EXPECT_TRUE(E().App().runInBackground);
  EXPECT_EQ(YarvBaseComponent::GetInstance(), boot);
  EXPECT_TRUE(boot->Object()->KeptAcrossScenes());

  boot->SetGameSpeed(2);
  boot->PauseGame();
  EXPECT_TRUE(boot->IsGamePaused());
  EXPECT_EQ(E().Time().timeScale, 0);
  // A negative speed becomes 0. The speed 2 that held when the game was paused is not overwritten,
  // as the resume below shows.
  boot->SetGameSpeed(-3);
  EXPECT_EQ(boot->GameSpeed(), 0);
  // A second pause must not store the present speed, 0, as the one to return to.
  boot->PauseGame();  // already paused: nothing
  boot->ResumeGame();
  EXPECT_EQ(boot->GameSpeed(), 2);
  EXPECT_FALSE(boot->IsNormalGameSpeed());
  boot->ResetNormalGameSpeed();
  EXPECT_TRUE(boot->IsNormalGameSpeed());
  EXPECT_EQ(E().Time().timeScale, 1);
  E().App().lowMemory.Invoke();  // a silent warning
  EXPECT_TRUE(Errors().empty());
}

// Module lookup by interface.
class IProbeModule : public IGameModule {
 public:
  static constexpr std::string_view kTypeName = "Probe.Space.IProbeModule";
  static constexpr bool kIsInterface = true;
  virtual int Answer() const = 0;
};
class ProbeModule : public IProbeModule {
 public:
  static constexpr std::string_view kTypeName = "Probe.Space.ProbeModule";
  int Answer() const override { return 42; }
};
// Makes the class known by its name, so that the lookup by interface can create it.
YARV_REGISTER_TYPE(ProbeModule);

// No registered class carries the derived name "Probe.Space.MissingModule", so the lookup has
// nothing to create.
class IMissingModule : public IGameModule {
 public:
  static constexpr std::string_view kTypeName = "Probe.Space.IMissingModule";
  static constexpr bool kIsInterface = true;
  virtual void Probe() = 0;
};

TEST_F(ModuleLoopTest, GetModuleByInterfaceName) {
  // This lookup creates the module and queues its registration when none is listed; the lookup on
  // the component only searches the list, so it answers null until a pass has run.
  auto created = IGameModuleExtention::GetModule<IProbeModule>();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Answer(), 42);
  EXPECT_EQ(YarvBaseComponent::GetModule<IProbeModule>(), nullptr) << "registration is pending";
  Pass();
  EXPECT_EQ(YarvBaseComponent::GetModule<IProbeModule>(), created);
  EXPECT_EQ(YarvBaseComponent::GetModule(typeid(ProbeModule)), created);

  EXPECT_EQ(IGameModuleExtention::GetModule<IMissingModule>(), nullptr);
  // Asking by the concrete class is refused, even though a module of that class is listed.
  EXPECT_EQ(IGameModuleExtention::GetModule<ProbeModule>(), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Can not find Game Framework module type 'Probe.Space.MissingModule'.",
                                                "You must get module by interface, but 'Probe.Space.ProbeModule' is not."}));
  Pass();
  // Neither of the failed lookups queued anything: the list holds just the one module.
  EXPECT_EQ(YarvBaseComponent::Modules().size(), 1u);
}

}  // namespace
}  // namespace yarv

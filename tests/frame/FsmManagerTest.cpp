/*
 * Drives the FSM manager by two routes: through an FsmComponent under a booted module loop, and as
 * a plain local object with no loop at all. Machines are built from traced states that append each
 * callback to one shared list, so a test proves order by comparing the whole list. Failures are
 * read from the fixture's error log in the same way. Most tests empty the trace or the log after
 * their setup, which leaves just the effects of the step under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/UtilityText.h"
#include "frame/FsmComponent.h"
#include "frame/GameModule.h"
#include "tests/frame/FsmTestStates.h"
#include "tests/support/ClientTest.h"

namespace yarv::fsmtest {
namespace {

using GameFramework::Fsm::FsmBase;
using GameFramework::Fsm::FsmComponent;
using GameFramework::Fsm::FsmManager;
using GameFramework::Fsm::IFsmManager;
using GameFramework::Fsm::Variable;
using Strings = std::vector<std::string>;

// A plain module that records its shutdown.
class Recorder : public IGameModule {
 public:
  // Writes to the same list as the states, so one comparison shows where this module's shutdown
  // falls among the state callbacks.
  void Shutdown() override { Trace().push_back("Recorder.shutdown"); }
};

class FsmManagerTest : public testing::ClientTest {
 protected:
  // The trace is a static that outlives a test, so it is emptied here; otherwise the first
  // comparison would also see what the previous test left.
  void SetUp() override {
    ClientTest::SetUp();
    Trace().clear();
  }
  // The boot object running the module loop, with the FSM component under it.
  FsmComponent* Boot() {
    // The base component has to be on the object before the FSM component is created under its
    // transform. The caller still needs a Step before module registration takes effect.
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    boot = E().CreateObject("Boot");
    boot->AddComponent<YarvBaseComponent>(settings);
    return FsmComponent::Create(boot->GetTransform());
  }
  // Casts across from the typed interface to the untyped base, which offers the state name. The
  // cast gives null for a null machine, and callers dereference the result unchecked, so pass a
  // machine that was really created.
  static FsmBase* Base(const std::shared_ptr<IFsm<Hero>>& fsm) { return dynamic_cast<FsmBase*>(fsm.get()); }

  // Null until Boot() runs. Destroying this object is how a test brings the modules down.
  engine::SceneObject* boot = nullptr;
  // Machines keep this address as their owner, so it lives in the fixture and outlasts the local
  // managers of the tests.
  Hero hero;
};

TEST_F(FsmManagerTest, ComponentCreatesManagerWhichRunsFirstAndShutsDownFirst) {
  // Registered before the manager exists, yet expected to shut down after it. That shows the order
  // does not simply follow registration.
  YarvBaseComponent::RegisterComponent(std::make_shared<Recorder>());
  FsmComponent* fsms = Boot();
  ASSERT_NE(fsms, nullptr);
  ASSERT_NE(fsms->Manager(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<FsmManager>(fsms->Manager()), nullptr) << "found by the interface-name rule";
  // A frame has to pass before the module list is read, because registration is applied by the
  // loop.
  E().Step(0.1f);

  const std::vector<ModulePtr> modules = YarvBaseComponent::Modules();
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(ModuleClassFullName(*modules[0]), "GameFramework.Fsm.FsmManager");
  EXPECT_EQ(YarvBaseComponent::GetModule<IFsmManager>(), fsms->Manager());
  EXPECT_EQ(modules[0]->Priority(), 60);
  EXPECT_EQ(modules[0]->ShutDownPriority(), -1);
  EXPECT_TRUE(modules[0]->EnableUpdate());
  EXPECT_FALSE(fsms->EnableUpdate()) << "the component itself keeps the module defaults";

  auto idle = std::make_shared<Idle>();
  auto fsm = fsms->CreateFsm<Hero>(&hero, {idle});
  fsm->Start<Idle>();
  // Drops the init and enter entries, so the expected list begins with the frame in which the boot
  // object goes away.
  Trace().clear();
  E().Destroy(boot);
  E().Step(0.1f);  // the frame's pass, then the deferred destruction shuts the modules down
  // Reads in two parts: the last pass still updates the machine, then the manager shuts it down
  // with a leave flagged true and a destroy, all before the recorder is told.
  EXPECT_EQ(Trace(), (Strings{"Idle.update", "Idle.leave(true)", "Idle.destroy", "Recorder.shutdown"}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(FsmManagerTest, ModulePassAdvancesEveryMachineOnScaledTime) {
  FsmComponent* fsms = Boot();
  E().Step(0.1f);  // applies the registration
  auto idle = std::make_shared<Idle>();
  auto fsm = fsms->CreateFsm<Hero>(&hero, {idle});
  fsm->Start(EHeroState::Idle);
  // At half speed two steps of 0.1 add 0.05 each, so the state time ends at 0.1 and not 0.2. The
  // earlier step came before the machine existed and adds nothing.
  E().Time().timeScale = 0.5f;
  E().Step(0.1f);
  E().Step(0.1f);
  EXPECT_EQ(Base(fsm)->CurrentStateName(), "Test.Idle");
  EXPECT_NEAR(fsm->CurrentStateTime(), 0.1f, 1e-5f);
  EXPECT_EQ(Trace(), (Strings{"Idle.init", "Idle.enter t=0.000000", "Idle.update", "Idle.update"}));
}

TEST_F(FsmManagerTest, StateThatDestroysItsOwnMachineInOnUpdate) {
  FsmComponent* fsms = Boot();
  E().Step(0.1f);
  auto first = std::make_shared<Idle>();
  auto other = std::make_shared<Walk>();
  auto created = std::make_shared<Dead>();
  // The machine is torn down while its own state is still running this callback. The test's
  // pointers first and a keep the state and the machine alive until the call has returned. The
  // captures are by reference, so the frame has to run inside this test.
  first->onUpdate = [&](IFsm<Hero>* f, float) {
    EXPECT_TRUE(FsmComponent::Instance()->DestroyFsm(f));
    auto c = FsmComponent::Instance()->CreateFsm<Hero>("created", &hero, {created});
    c->Start<Dead>();
  };
  auto a = fsms->CreateFsm<Hero>(&hero, {first});
  auto b = fsms->CreateFsm<Hero>("other", &hero, {other});
  a->Start<Idle>();
  b->Start<Walk>();
  Trace().clear();
  E().Step(0.1f);
  // Destruction happens at once, inside the callback: leave and destroy come before the new
  // machine's init. The pass then goes on to the next machine although the set of machines changed
  // under it.
  EXPECT_EQ(Trace(), (Strings{"Idle.update", "Idle.leave(true)", "Idle.destroy", "Dead.init", "Dead.enter t=0.000000",
                              "Walk.update"}))
      << "the other machine is still advanced; the new one is not yet";
  Trace().clear();
  E().Step(0.1f);
  // Update order follows creation: the machine named other was made before the one named created.
  EXPECT_EQ(Trace(), (Strings{"Walk.update", "Dead.update"}));
  EXPECT_TRUE(a->IsDestroyed());
  // The two left are other and created. The unnamed lookup that follows asks for the destroyed
  // machine, so it must answer false although two Hero machines still exist.
  EXPECT_EQ(fsms->Count(), 2);
  EXPECT_FALSE(fsms->HasFsm<Hero>());
}

TEST_F(FsmManagerTest, LookupAndDestructionInEveryForm) {
  // A manager on the stack needs no boot object: creation, lookup and destruction work without a
  // module pass.
  FsmManager manager;
  auto a = manager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>()});
  auto b = manager.CreateFsm<Hero>("b", &hero, {std::make_shared<Idle>()});
  auto v = manager.CreateFsm<Villain>(nullptr, {});  // registered even though building stopped
  EXPECT_EQ(manager.Count(), 3);
  EXPECT_TRUE(manager.HasFsm<Hero>());
  EXPECT_TRUE(manager.HasFsm(&typeid(Hero), "b"));
  EXPECT_FALSE(manager.HasFsm<Hero>("c"));
  EXPECT_EQ(manager.GetFsm<Hero>("b"), b);
  // The untyped lookup returns the base pointer, so the typed machine is cast before the two are
  // compared. Both must be the same object.
  EXPECT_EQ(manager.GetFsm(&typeid(Villain)), std::dynamic_pointer_cast<FsmBase>(v));
  EXPECT_EQ(manager.GetFsm<Villain>()->FsmStateCount(), 0);
  const auto all = manager.GetAllFsms();
  ASSERT_EQ(all.size(), 3u);
  // Index 1 is the second machine created, so the returned list is in creation order.
  EXPECT_EQ(all[1]->Name(), "b");
  // Drops the error logged for the null owner above, so that the final check covers just the
  // lookups and destructions below.
  ClearLog();

  EXPECT_FALSE(manager.DestroyFsm<Hero>("c")) << "a name without machine answers false silently";
  // The next calls destroy by typed pointer, by base pointer and by owner type. Each takes a
  // different overload and each must remove exactly one machine, which the final count of 0
  // confirms.
  EXPECT_TRUE(manager.DestroyFsm(b.get()));
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_TRUE(manager.DestroyFsm(static_cast<const FsmBase*>(Base(a))));
  EXPECT_TRUE(manager.DestroyFsm(&typeid(Villain)));
  // The unnamed Hero machine already went through its base pointer, so asking for it by type finds
  // nothing and logs nothing.
  EXPECT_FALSE(manager.DestroyFsm<Hero>());
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FsmManagerTest, SecondMachineOfTheSameFullNameIsRefused) {
  FsmManager manager;
  auto first = manager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>()});
  first->Start<Idle>();
  // A name becomes part of the full name, here Test.Hero.x, so this machine can live beside the
  // unnamed Test.Hero of the same owner type.
  auto named = manager.CreateFsm<Hero>("x", &hero, {std::make_shared<Idle>()});
  Trace().clear();
  EXPECT_EQ(manager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>()}), nullptr);
  EXPECT_EQ(manager.CreateFsm<Hero>("", &hero, {std::make_shared<Idle>()}), nullptr);
  EXPECT_EQ(manager.CreateFsm<Hero>("x", &hero, {std::make_shared<Idle>()}), nullptr);
  EXPECT_TRUE(Trace().empty()) << "nothing is built";
  // Each refusal returns null and logs one line with the full name that clashed. The states passed
  // in get no OnInit, and the machine that holds the name keeps running.
  EXPECT_EQ(Errors(), (Strings{"Already exist FSM 'Test.Hero'.", "Already exist FSM 'Test.Hero'.",
                               "Already exist FSM 'Test.Hero.x'."}));
  EXPECT_EQ(manager.GetFsm<Hero>(), first);
  EXPECT_TRUE(first->IsRunning());
  EXPECT_EQ(manager.Count(), 2);
}

TEST_F(FsmManagerTest, ManagerShutdownShutsEveryMachineDownInCreationOrder) {
  FsmManager manager;
  auto a = manager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>()});
  auto b = manager.CreateFsm<Hero>("b", &hero, {std::make_shared<Walk>()});
  // Both machines are started so that shutdown has a current state to leave in each of them.
  a->Start<Idle>();
  b->Start<Walk>();
  Trace().clear();
  manager.Shutdown();
  // One machine is finished completely, leave and then destroy, before the next is touched.
  EXPECT_EQ(Trace(), (Strings{"Idle.leave(true)", "Idle.destroy", "Walk.leave(true)", "Walk.destroy"}));
  EXPECT_EQ(manager.Count(), 0);
}

// Every error text, each from the call that raises it.
TEST_F(FsmManagerTest, ErrorTexts) {
  // One machine with Idle and Walk serves the whole table. Dead is left out of it on purpose of
  // the rows that expect a state which does not exist.
  FsmManager manager;
  auto idle = std::make_shared<Idle>();
  auto walk = std::make_shared<Walk>();
  auto fsm = manager.CreateFsm<Hero>(&hero, {idle, walk});
  IFsm<Hero>* f = fsm.get();
  // A handler built without a function counts as empty, and both subscribing and unsubscribing
  // must reject it.
  const auto noHandler = FsmEventHandler<Hero>();
  FsmComponent* component = FsmComponent::Create();
  // A second copy is destroyed at once and never initialised: it has no manager.
  auto* copy = E().CreateObject("copy")->AddComponent<FsmComponent>();
  // Makes sure the second component is a different object from the first, since the row for the
  // missing manager depends on it.
  ASSERT_NE(copy, component);
  ClearLog();

  // Pairs a call with the exact errors it must log; an empty list means it must log none. The
  // calls capture the test's locals by reference, so they may not outlive it.
  struct Case {
    std::function<void()> call;
    Strings errors;
  };
  // Row order matters. Rows above the plain Start of Idle need a machine without a current state;
  // rows below it need Idle to be running. The creating rows use separate names because a machine
  // whose building stops can stay registered, and a reused name could then report a duplicate
  // instead of the error wanted.
  const std::vector<Case> cases = {
      {[&] { manager.CreateFsm<Villain>("a", nullptr, {std::make_shared<VillainState>()}); },
       {"FSM owner is invalid."}},
      {[&] { manager.CreateFsm<Hero>("b", &hero, {}); }, {"FSM states is invalid."}},
      {[&] { manager.CreateFsm<Hero>("c", &hero, {std::make_shared<Idle>(), nullptr}); }, {"FSM states is invalid."}},
      {[&] { manager.CreateFsm<Hero>("d", &hero, {std::make_shared<Idle>(), std::make_shared<Idle>()}); },
       {"FSM 'Test.Hero.d' state 'Test.Idle' is already exist."}},
      {[&] { manager.CreateFsm<Hero>("e", &hero, {std::make_shared<Idle>(), std::make_shared<Walk>(EHeroState::Idle)}); },
       {"EnumMap already has Idle"}},
      {[&] { manager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>()}); }, {"Already exist FSM 'Test.Hero'."}},
      {[&] { walk->ChangeState<Idle>(f); }, {"Current state is invalid."}},
      {[&] { f->FireEvent(Value(), 1); }, {"Current state is invalid."}},
      {[&] { f->Start(static_cast<const std::type_info*>(nullptr)); }, {"State type is invalid."}},
      {[&] { f->Start(&typeid(NotAState)); }, {"State type 'Test.NotAState' is invalid."}},
      {[&] { f->Start(&typeid(VillainState)); }, {"State type 'Test.VillainState' is invalid."}},
      {[&] { f->Start(FsmEnum()); }, {"State enum is invalid."}},
      {[&] { f->Start<Dead>(); }, {"FSM 'Test.Hero' can not start state 'Test.Dead' which is not exist."}},
      {[&] { f->Start(&typeid(Dead)); }, {"FSM 'Test.Hero' can not start state 'Test.Dead' which is not exist."}},
      {[&] { f->Start(EHeroState::Dead); }, {"FSM 'Test.Hero' can not start state 'Dead' which is not exist."}},
      {[&] { f->HasState(nullptr); }, {"State type is invalid."}},
      {[&] { f->GetState(&typeid(NotAState)); }, {"State type 'Test.NotAState' is invalid."}},
      {[&] { f->GetState(FsmEnum()); }, {"State enum is invalid."}},
      {[&] { f->HasState<Dead>(); }, {}},
      {[&] { f->Start<Idle>(); }, {}},
      {[&] { f->Start<Walk>(); }, {"FSM is running, can not start again."}},
      {[&] { idle->ChangeState<Dead>(f); }, {"FSM 'Test.Hero' can not change state to 'Test.Dead' which is not exist."}},
      {[&] { idle->ChangeState(f, EHeroState::Dead); },
       {"FSM 'Test.Hero' can not change state to 'Dead' which is not exist."}},
      {[&] { idle->ChangeState(f, static_cast<const std::type_info*>(nullptr)); }, {"State type is invalid."}},
      {[&] { idle->ChangeState(f, &typeid(NotAState)); }, {"State type 'Test.NotAState' is invalid."}},
      {[&] { idle->ChangeState(f, FsmEnum()); }, {"State enum is invalid."}},
      {[&] { idle->ChangeState<Walk>(nullptr); }, {"FSM is invalid."}},
      {[&] { idle->ChangeState(nullptr, &typeid(Walk)); }, {"FSM is invalid."}},
      {[&] { idle->ChangeState(nullptr, EHeroState::Walk); }, {"FSM is invalid."}},
      {[&] { f->HasData(""); }, {"Data name is invalid."}},
      {[&] { f->GetData(""); }, {"Data name is invalid."}},
      {[&] { f->GetData<Variable<int32_t>>(""); }, {"Data name is invalid."}},
      {[&] { f->SetData("", std::make_shared<Variable<int32_t>>()); }, {"Data name is invalid."}},
      {[&] { f->RemoveData(""); }, {"Data name is invalid."}},
      {[&] { idle->SubscribeEvent(1, noHandler); }, {"Event handler is invalid."}},
      {[&] { idle->UnsubscribeEvent(1, noHandler); }, {"Event handler is invalid."}},
      {[&] { manager.DestroyFsm(static_cast<const FsmBase*>(nullptr)); }, {"FSM is invalid."}},
      {[&] { manager.DestroyFsm(static_cast<const IFsm<Hero>*>(nullptr)); }, {"FSM is invalid."}},
      {[&] { manager.HasFsm(nullptr); }, {"Owner type is invalid."}},
      {[&] { manager.GetFsm(nullptr, "x"); }, {"Owner type is invalid."}},
      {[&] { manager.DestroyFsm(static_cast<const std::type_info*>(nullptr)); }, {"Owner type is invalid."}},
      {[&] { copy->Count(); }, {"FSM manager is invalid."}},
      {[&] { Utility::Text::GetFullName(nullptr, "x"); }, {"Type is invalid."}},
  };
  // The log is cleared before each call so that an error counts for its own row, and the index in
  // the message tells which row failed.
  for (size_t i = 0; i < cases.size(); ++i) {
    ClearLog();
    cases[i].call();
    EXPECT_EQ(Errors(), cases[i].errors) << "case " << i;
  }
  // Idle was started midway through the table, and every ChangeState row after that had to fail
  // without moving the machine.
  EXPECT_EQ(f->CurrentState(), idle.get()) << "no failure changed the machine";
}

}  // namespace
}  // namespace yarv::fsmtest

/*
 * Pins down the behaviour of a single machine: building, starting, changing state, data slots,
 * events and shutdown, plus the typed variables that fill the slots. Machines come from the
 * fixture's manager, but no module loop runs; a test calls Update and Shutdown itself through
 * FsmBase. Hooks set on the traced states look at the machine, or act on it, from inside a
 * callback. The trace then shows the order of callbacks and the error log shows what was refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/FsmManager.h"
#include "tests/frame/FsmTestStates.h"
#include "tests/support/ClientTest.h"

namespace yarv::fsmtest {
namespace {

using GameFramework::Fsm::FsmBase;
using GameFramework::Fsm::FsmManager;
using GameFramework::Fsm::Variable;
using Strings = std::vector<std::string>;

class FsmTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Trace().clear();
  }
  // A machine of Idle, Walk and Dead, not started.
  std::shared_ptr<IFsm<Hero>> MakeHeroFsm() {
    auto fsm = manager.CreateFsm<Hero>(&hero, {idle, walk, dead});
    // Removes the three init entries, so a test sees just what happens after building. Errors are
    // left in the log.
    Trace().clear();
    return fsm;
  }
  // Gives access to Update, Shutdown and the state name, which these tests call through the
  // untyped base. The result is null if the cast fails and is not checked by callers.
  FsmBase* Base(const std::shared_ptr<IFsm<Hero>>& fsm) { return dynamic_cast<FsmBase*>(fsm.get()); }

  FsmManager manager;
  Hero hero;
  // The fixture shares ownership of the states, so a test can still call one after its machine has
  // been shut down.
  std::shared_ptr<Idle> idle = std::make_shared<Idle>();
  std::shared_ptr<Walk> walk = std::make_shared<Walk>();
  std::shared_ptr<Dead> dead = std::make_shared<Dead>();
};

TEST_F(FsmTest, BuildCallsOnInitInOrderAndStartsByEnumId) {
  std::vector<bool> seesLaterState;
  // Hooks have to be set before CreateFsm, because OnInit runs during building. Idle is placed
  // first and cannot find Walk yet; Walk comes second and finds Idle.
  idle->onInit = [&](IFsm<Hero>* f) { seesLaterState.push_back(f->HasState<Walk>()); };
  walk->onInit = [&](IFsm<Hero>* f) { seesLaterState.push_back(f->HasState<Idle>()); };
  auto fsm = manager.CreateFsm<Hero>(&hero, {idle, walk});
  EXPECT_EQ(Trace(), (Strings{"Idle.init", "Walk.init"}));
  EXPECT_EQ(seesLaterState, (std::vector<bool>{false, true})) << "OnInit sees only the states placed before it";
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->FsmStateCount(), 2);
  EXPECT_EQ(fsm->Owner(), &hero);
  EXPECT_EQ(Base(fsm)->CurrentStateName(), std::nullopt);

  fsm->Start(EHeroState::Walk);
  EXPECT_EQ(fsm->CurrentState(), walk.get());
  EXPECT_EQ(Base(fsm)->CurrentStateName(), "Test.Walk");
  // The first argument is the scaled time and the second the real time. The state time becomes 0.5
  // + 0.25 = 0.75; counting the second argument would give 2.
  Base(fsm)->Update(0.5f, 1.0f);
  Base(fsm)->Update(0.25f, 1.0f);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.75f) << "scaled time only";
  // The states come back in the order they were passed, not with the current one first.
  EXPECT_EQ(fsm->GetAllStates(), (std::vector<FsmState<Hero>*>{idle.get(), walk.get()}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FsmTest, ChangeStateLeavesWithNewStateCurrentThenEntersAtTimeZero) {
  auto fsm = MakeHeroFsm();
  FsmState<Hero>* currentDuringLeave = nullptr;
  // Starts at -1 so that a hook that never ran cannot be mistaken for a time of 0.
  float timeDuringLeave = -1;
  idle->onLeave = [&](IFsm<Hero>* f, bool) {
    // The machine already points at the new state when the old one is told to leave, so code in
    // OnLeave must not take CurrentState() for itself.
    currentDuringLeave = f->CurrentState();
    timeDuringLeave = f->CurrentStateTime();
  };
  fsm->Start<Idle>();
  // Two seconds are put on the clock first; if the time were reset before OnLeave, the hook would
  // read 0 instead of 2.
  Base(fsm)->Update(2, 2);
  idle->ChangeState<Walk>(fsm.get());
  EXPECT_EQ(currentDuringLeave, walk.get());
  EXPECT_FLOAT_EQ(timeDuringLeave, 2) << "the time is reset only after OnLeave";
  EXPECT_EQ(Trace(), (Strings{"Idle.enter t=0.000000", "Idle.update", "Idle.leave(false)", "Walk.enter t=0.000000"}));

  // To itself: leaves and re-enters; by class object and by enumeration id.
  Trace().clear();
  walk->ChangeState(fsm.get(), &typeid(Walk));
  walk->ChangeState(fsm.get(), EHeroState::Dead);
  EXPECT_EQ(Trace(), (Strings{"Walk.leave(false)", "Walk.enter t=0.000000", "Walk.leave(false)", "Dead.enter t=0.000000"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FsmTest, ChangeStateBeforeStartLogsAndCallsNothing) {
  auto fsm = MakeHeroFsm();
  idle->ChangeState<Walk>(fsm.get());
  idle->ChangeState(fsm.get(), EHeroState::Walk);
  EXPECT_TRUE(Trace().empty());
  // One error for each of the two calls. Without a current state there is nothing to leave, so the
  // request must not act as a hidden start.
  EXPECT_EQ(Errors(), (Strings{"Current state is invalid.", "Current state is invalid."}));
  EXPECT_FALSE(fsm->IsRunning());
}

TEST_F(FsmTest, StartWhileRunningInEveryFormChangesNothing) {
  auto fsm = MakeHeroFsm();
  fsm->Start(&typeid(Idle));
  Trace().clear();
  fsm->Start<Walk>();
  fsm->Start(&typeid(Walk));
  fsm->Start(EHeroState::Walk);
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(fsm->CurrentState(), idle.get());
  // Three copies of one message, one for each form of Start: by template type, by type object and
  // by enumeration id.
  EXPECT_EQ(Errors(), Strings(3, "FSM is running, can not start again."));
}

TEST_F(FsmTest, EnumIdsOfDifferentTypesAreDifferentKeys) {
  auto first = std::make_shared<Walk>(EOtherState::First);  // number 1, like EHeroState::Idle
  auto fsm = manager.CreateFsm<Hero>(&hero, {idle, first});
  // Both ids carry the number 1, yet each finds its own state, so the key has to include the
  // enumeration type as well as the number.
  EXPECT_EQ(fsm->GetState(EHeroState::Idle), idle.get());
  EXPECT_EQ(fsm->GetState(EOtherState::First), first.get());
  // The machine does hold a Walk object, but under the id given to its constructor, so the usual
  // id of the class finds nothing.
  EXPECT_EQ(fsm->GetState(EHeroState::Walk), nullptr);
  fsm->Start(EOtherState::First);
  EXPECT_EQ(fsm->CurrentState(), first.get());
  EXPECT_TRUE(Errors().empty());

  // A value boxed by the event bus or a data slot reads back as the same id.
  EXPECT_EQ(FsmEnum::FromValue(Value(EHeroState::Idle)), FsmEnum(EHeroState::Idle));
  // A bare integer 1 carries no enumeration type, so it gives an empty id and does not match Idle.
  EXPECT_FALSE(FsmEnum::FromValue(Value(1)));
}

TEST_F(FsmTest, DuplicateEnumIdLeavesStateReachableByClassOnly) {
  auto runAsIdle = std::make_shared<Walk>(EHeroState::Idle);
  auto fsm = manager.CreateFsm<Hero>(&hero, {idle, runAsIdle});
  EXPECT_EQ(Errors(), (Strings{"EnumMap already has Idle"}));
  // The clash is logged but does not stop building: the second state is still placed and gets its
  // OnInit. The id stays with the state that came first.
  EXPECT_EQ(Trace(), (Strings{"Idle.init", "Walk.init"}));
  EXPECT_EQ(fsm->GetState(EHeroState::Idle), idle.get());
  EXPECT_EQ(fsm->GetState<Walk>(), runAsIdle.get());
}

TEST_F(FsmTest, DataSurvivesChangeStateAndIsGoneAfterShutdown) {
  auto fsm = MakeHeroFsm();
  fsm->Start<Idle>();
  fsm->SetData("hp", std::make_shared<Variable<int32_t>>(30));
  // Slots belong to the machine and not to a state, so a value set under Idle is still there under
  // Walk.
  idle->ChangeState<Walk>(fsm.get());
  ASSERT_TRUE(fsm->HasData("hp"));
  EXPECT_EQ(fsm->GetData<Variable<int32_t>>("hp")->Value(), 30);
  EXPECT_EQ(fsm->GetData("hp")->GetValue(), Value(30));
  // Asking for an unknown name gives null without an error, as the empty log below confirms.
  EXPECT_EQ(fsm->GetData("missing"), nullptr);

  fsm->SetData("hp", std::make_shared<Variable<int32_t>>(12));
  EXPECT_EQ(fsm->GetData<Variable<int32_t>>("hp")->Value(), 12) << "replaced";
  EXPECT_TRUE(Errors().empty());

  // A slot of another type is a type error: logged, answered with null.
  EXPECT_EQ(fsm->GetData<Variable<bool>>("hp"), nullptr);
  EXPECT_EQ(Errors(), (Strings{"FSM 'Test.Hero' data 'hp' is a 'GameFramework.Fsm.Variable<int>', not a "
                               "'GameFramework.Fsm.Variable<bool>'."}));

  fsm->SetData("gone", std::make_shared<Variable<bool>>(true));
  EXPECT_TRUE(fsm->RemoveData("gone"));
  // The first removal reports success; the second finds no slot and answers false.
  EXPECT_FALSE(fsm->RemoveData("gone"));

  Base(fsm)->Shutdown();
  EXPECT_FALSE(fsm->HasData("hp"));
}

TEST_F(FsmTest, ShutdownLeavesCurrentStateAndDestroysEveryStateInOrder) {
  auto fsm = MakeHeroFsm();
  int calls = 0;
  const auto handler = FsmEventHandler<Hero>::Lambda([&](IFsm<Hero>*, const Value&, const Value&) { ++calls; });
  // Dead is never entered in this test, so its subscription can go away only through OnDestroy,
  // which must reach states that never ran too.
  dead->SubscribeEvent(7, handler);
  fsm->Start<Walk>();
  Base(fsm)->Update(1, 1);
  Trace().clear();
  Base(fsm)->Shutdown();
  // Just the current state is left, with the flag true. Then each state is destroyed in the order
  // it was placed, whether it ever ran or not.
  EXPECT_EQ(Trace(), (Strings{"Walk.leave(true)", "Idle.destroy", "Walk.destroy", "Dead.destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->FsmStateCount(), 0);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0);
  // Calls the state directly, since a machine that is shut down has no current state to pass the
  // event on.
  dead->OnEvent(fsm.get(), Value(), 7, Value());
  EXPECT_EQ(calls, 0) << "the base OnDestroy removes every subscription";
  Base(fsm)->Update(1, 1);
  EXPECT_EQ(Trace().size(), 4u) << "a destroyed machine does nothing";
}

TEST_F(FsmTest, EventsGoToTheCurrentStateHandlersAsMulticast) {
  auto fsm = MakeHeroFsm();
  std::vector<std::string> seen;
  const auto handler = FsmEventHandler<Hero>::Lambda([&](IFsm<Hero>* f, const Value& sender, const Value& data) {
    // Builds entries such as 1me/3: a 1 if the right machine was passed, then the sender, a slash,
    // and the data or the word null.
    seen.push_back(std::to_string(f == fsm.get()) + ToText(sender) + "/" + (data.IsNone() ? "null" : ToText(data)));
  });
  idle->SubscribeEvent(5, handler);
  // The same handler added twice is kept twice, so one event calls it twice. The Walk subscription
  // stays silent while Idle is current.
  idle->SubscribeEvent(5, handler);
  walk->SubscribeEvent(5, handler);
  fsm->Start<Idle>();
  fsm->FireEvent(Value("me"), 5);
  EXPECT_EQ(seen, (Strings{"1me/null", "1me/null"})) << "only the current state's handlers, the same one twice";
  seen.clear();
  // Takes away one of the two equal entries, so the next event still gets one call. The ids 99 and
  // 6 have no handlers and are ignored without an error.
  idle->UnsubscribeEvent(5, handler);
  idle->UnsubscribeEvent(99, handler);
  fsm->FireEvent(Value("me"), 5, Value(3));
  fsm->FireEvent(Value("me"), 6, Value(3));
  EXPECT_EQ(seen, (Strings{"1me/3"})) << "one occurrence removed; an unknown id does nothing";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FsmTest, ChangeStateFromOnLeaveThatShutsTheMachineDownEntersNothing) {
  auto fsm = MakeHeroFsm();
  idle->onLeave = [&](IFsm<Hero>* f, bool isShutdown) {
    // The flag test limits the destruction to an ordinary change of state. The local fsm pointer
    // keeps the machine alive until ChangeState returns.
    if (!isShutdown) manager.DestroyFsm(f);
  };
  fsm->Start<Idle>();
  Trace().clear();
  idle->ChangeState<Walk>(fsm.get());
  // Walk gets a leave without ever being entered, because it was already current when the shutdown
  // began. Back in ChangeState, the destroyed machine must not enter Walk.
  EXPECT_EQ(Trace(), (Strings{"Idle.leave(false)", "Walk.leave(true)", "Idle.destroy", "Walk.destroy", "Dead.destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(FsmTest, DestroyFromInsideShutdownDoesNotRecurse) {
  auto fsm = MakeHeroFsm();
  // This runs while the outer destroy is under way. The nested request still finds the machine and
  // answers true, but must not start a second shutdown.
  walk->onLeave = [&](IFsm<Hero>* f, bool) { EXPECT_TRUE(manager.DestroyFsm(f)); };
  dead->onDestroy = [&](IFsm<Hero>* f) { EXPECT_FALSE(manager.DestroyFsm(f)) << "already removed"; };
  fsm->Start<Walk>();
  Trace().clear();
  EXPECT_TRUE(manager.DestroyFsm<Hero>());
  // Each callback appears once, although destruction was asked for three times.
  EXPECT_EQ(Trace(), (Strings{"Walk.leave(true)", "Idle.destroy", "Walk.destroy", "Dead.destroy"}));
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(FsmTest, VariablesHoldOneTypeAndShowTheirValue) {
  Variable<int32_t> number(4);
  EXPECT_EQ(number.Type(), typeid(int32_t));
  number.SetValue(Value(9));
  EXPECT_EQ(number.Value(), 9);
  // The stored 9 has to survive: a bool is refused and logged, not turned into a number.
  number.SetValue(Value(true));
  EXPECT_EQ(number.Value(), 9) << "a value of another type is refused";
  EXPECT_EQ(Errors(), (Strings{"Variable of type 'int' can not take a value of type 'bool'."}));
  number.SetValue(Value());
  EXPECT_EQ(number.Value(), 0) << "null stores the default";
  number.set_Value(5);
  EXPECT_EQ(number.ToString(), "5");
  number.Reset();
  EXPECT_EQ(number.Value(), 0);

  Variable<EHeroState> state(EHeroState::Walk);
  EXPECT_EQ(state.ToString(), "Walk");
  EXPECT_EQ(state.GetValue().Get<EHeroState>(), EHeroState::Walk);

  struct Point {
    int x = 0;
  };
  // Point has no name or text conversion of its own, yet it must pass through the boxed form and
  // back with x still 3.
  Variable<Point> boxed(Point{3});
  boxed.SetValue(boxed.GetValue());
  EXPECT_EQ(boxed.Value().x, 3);

  Variable<std::shared_ptr<Object>> empty;
  EXPECT_EQ(empty.ToString(), "<Null>");
}

}  // namespace
}  // namespace yarv::fsmtest

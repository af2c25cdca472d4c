/*
 * Checks the generic state machine with int ids: the order of calls within one update pass, how
 * states are added and removed, and what happens when a state throws or changes the machine from
 * inside its own update. Probe states write each call to a log, and the tests compare that log
 * exactly. A state that ends during a pass is exited at once, while its place in the list is
 * closed up at the end of the pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "entity/FSM.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using IntFSM = Common::FSM::FSM<int, float>;
using Log = std::vector<std::string>;

// Each hook logs before it acts, so a call that throws or answers false still shows in the log.
// Without an onUpdate function the state goes on running.
class Probe : public IntFSM {
 public:
  Probe(int id, Log* log) : IntFSM(id), m_log(log) {}
  std::function<bool()> onUpdate;
  bool enterAnswer = true;
  bool enterThrows = false;

 protected:
  bool OnEnter() override {
    m_log->push_back("enter " + std::to_string(Id()));
    if (enterThrows) throw std::runtime_error("enter broke");
    return enterAnswer;
  }
  bool OnUpdate(float) override {
    m_log->push_back("update " + std::to_string(Id()));
    return onUpdate ? onUpdate() : true;
  }
  void OnExit() override {
    m_log->push_back("exit " + std::to_string(Id()));
    IntFSM::OnExit();
  }

 private:
  Log* m_log;
};

// A plain state, not a machine: what it throws reaches the machine that updates it.
class Leaf : public Common::FSM::FSMState<int, float> {
 public:
  // It throws until the test clears the flag, so the same state can break one pass and run
  // normally in the next.
  Leaf(int id, Log* log) : FSMState(id), m_log(log) {}
  bool fail = true;

 protected:
  void OnInit(const Value&) override {}
  bool OnEnter() override { return true; }
  bool OnUpdate(float) override {
    m_log->push_back("update " + std::to_string(Id()));
    if (fail) throw std::runtime_error("state 2 broke");
    return true;
  }
  void OnExit() override {}
  void OnReset() override {}
  void OnDestroy() override {}

 private:
  Log* m_log;
};

class FSMTest : public ClientTest {
 protected:
  // The id comparison is shared by all machines of this type, and building one with a comparison
  // replaces it. Plain equality is put back after each test, or a later test could match ids by
  // the wrong rule.
  void TearDown() override {
    IntFSM restore(0, [](int a, int b) { return a == b; });
    ClientTest::TearDown();
  }
  // Adding also enters the state and logs it, which is why tests clear the log before the pass
  // they measure.
  std::shared_ptr<Probe> Add(int id) {
    auto s = std::make_shared<Probe>(id, &log);
    EXPECT_TRUE(root.AddState(s));
    return s;
  }
  Log log;
  // Root is itself a probe, so its own update appears as "update 0" ahead of its states.
  Probe root{0, &log};
};

TEST_F(FSMTest, ASubStateAnsweringFalseIsExitedBeforeTheNextUpdatesAndGoneAfterThePass) {
  Add(1)->onUpdate = [] { return false; };
  Add(2);
  log.clear();
  EXPECT_TRUE(root.Update(0.1f));
  EXPECT_EQ(log, (Log{"update 0", "update 1", "exit 1", "update 2"}));
  ASSERT_EQ(root.SubStates().size(), 1u);
  EXPECT_EQ(root.SubStates()[0]->Id(), 2);
}

TEST_F(FSMTest, AStateAppendedDuringThePassUpdatesInIt) {
  auto added = std::make_shared<Probe>(3, &log);
  Add(1)->onUpdate = [&] {
    // The pass reads the list as it grows: state 3 is entered in the middle of update 1 and
    // updated before the pass ends.
    root.AddState(added);
    return true;
  };
  log.clear();
  root.Update(0.1f);
  EXPECT_EQ(log, (Log{"update 0", "update 1", "enter 3", "update 3"}));
}

TEST_F(FSMTest, TheMachinesOwnFalseStillUpdatesItsSubStatesOnceThenNothing) {
  Add(1);
  root.onUpdate = [] { return false; };
  log.clear();
  EXPECT_FALSE(root.Update(0.1f));
  EXPECT_EQ(log, (Log{"update 0", "update 1"}));
  log.clear();
  // The false answer sticks. Not even root's own update is called again, so the log stays empty.
  EXPECT_FALSE(root.Update(0.1f));
  EXPECT_TRUE(log.empty());
}

TEST_F(FSMTest, ContainsAnyStateIDWithAndWithoutCheckAll) {
  const std::vector<int> ab{1, 2}, none;
  Add(1);
  EXPECT_FALSE(root.ContainsAnyStateID(ab, true));
  EXPECT_TRUE(root.ContainsAnyStateID(ab, false));
  Add(2);
  EXPECT_TRUE(root.ContainsAnyStateID(ab, true));
  // An empty list of ids answers false even when all must match, where a plain "all of them" test
  // would answer true.
  EXPECT_FALSE(root.ContainsAnyStateID(none, true));
  EXPECT_FALSE(root.ContainsAnyStateID(none, false));
  EXPECT_TRUE(root.ContainsStateID(2));
  EXPECT_FALSE(root.ContainsStateID(3));
}

TEST_F(FSMTest, AddStateRefusals) {
  auto s = std::make_shared<Probe>(1, &log);
  // The predicate is asked before Enter, so a state it refuses has not run any code.
  EXPECT_FALSE(root.AddState(s, [](const IntFSM::StatePtr&) { return false; }));
  EXPECT_TRUE(log.empty());  // Enter never ran
  s->enterAnswer = false;
  EXPECT_FALSE(root.AddState(s));
  EXPECT_EQ(log, (Log{"enter 1"}));
  EXPECT_TRUE(root.SubStates().empty());
  EXPECT_FALSE(root.AddState(nullptr));
  s->enterThrows = true;
  EXPECT_FALSE(root.AddState(s));
  // One error for four refusals: an exception from Enter is caught and reported, while a false
  // answer, a predicate or a null state is refused quietly.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"enter broke"}));
  EXPECT_TRUE(root.SubStates().empty());
}

// A state handed over as an rvalue moves into the list only when it is added; a refused one
// stays with the caller, whatever refused it.
TEST_F(FSMTest, AMovedStateIsTakenOnlyWhenAdded) {
  const IntFSM::Predicate no = [](const IntFSM::StatePtr&) { return false; };
  // Round 0 refuses by predicate, round 1 by Enter answering false, round 2 by Enter throwing.
  for (int refusal = 0; refusal < 3; ++refusal) {
    auto probe = std::make_shared<Probe>(1, &log);
    probe->enterAnswer = refusal != 1;
    probe->enterThrows = refusal == 2;
    IntFSM::StatePtr s = probe;
    EXPECT_FALSE(root.AddState(std::move(s), refusal == 0 ? no : IntFSM::Predicate{})) << refusal;
    // Still equal after std::move, which is just a cast; the pointer is emptied when the list
    // takes it.
    EXPECT_EQ(s, probe) << refusal;
    EXPECT_TRUE(root.SubStates().empty()) << refusal;
  }
  EXPECT_EQ(Errors(), (std::vector<std::string>{"enter broke"}));
  auto probe = std::make_shared<Probe>(2, &log);
  IntFSM::StatePtr s = probe;
  EXPECT_TRUE(root.AddState(std::move(s)));
  EXPECT_EQ(s, nullptr);
  ASSERT_EQ(root.SubStates().size(), 1u);
  EXPECT_EQ(root.SubStates()[0], probe);
  EXPECT_EQ(probe.use_count(), 2);  // the list and this test, no copy left behind
  EXPECT_EQ(probe->parentState, &root);
}

TEST_F(FSMTest, ASecondMachinesComparisonAppliesToEveryMachine) {
  Add(3);
  EXPECT_FALSE(root.ContainsStateID(13));
  // Compares last digits: 13 % 10 and 3 % 10 are both 3, so root now finds its state 3 under the
  // id 13 although it was built earlier.
  IntFSM other(0, [](int a, int b) { return a % 10 == b % 10; });
  EXPECT_TRUE(root.ContainsStateID(13));
}

TEST_F(FSMTest, AnExceptionSkipsTheRestOfOnePassOnly) {
  Add(1)->onUpdate = [] { return false; };
  auto leaf = std::make_shared<Leaf>(2, &log);
  root.AddState(leaf);
  Add(3);
  log.clear();
  EXPECT_TRUE(root.Update(0.1f));
  // State 3 is missing because the exception from state 2 ended the pass there.
  EXPECT_EQ(log, (Log{"update 0", "update 1", "exit 1", "update 2"}));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"state 2 broke"}));
  // State 1 has been exited but still fills its slot, since the pass broke off before the list was
  // closed up.
  EXPECT_EQ(root.SubStates().size(), 3u);  // not compacted
  leaf->fail = false;
  log.clear();
  root.Update(0.1f);
  // The exited state 1 is not updated again although it was still in the list when this pass
  // began.
  EXPECT_EQ(log, (Log{"update 0", "update 2", "update 3"}));
  EXPECT_EQ(root.SubStates().size(), 2u);
}

TEST_F(FSMTest, AStateMayEndItselfDuringItsOwnUpdate) {
  auto s = std::make_shared<Probe>(1, &log);
  Probe* raw = s.get();
  // The raw pointer avoids a cycle: a shared pointer captured in the state's own function would
  // keep the state alive for good.
  s->onUpdate = [&, raw] {
    root.RemoveStateAt(0);
    // The list has just dropped its reference, so this call works because the pass holds one of
    // its own while the state updates.
    raw->Exit();
    return true;
  };
  root.AddState(s);
  s.reset();  // the list holds the only reference
  log.clear();
  root.Update(0.1f);
  EXPECT_EQ(log, (Log{"update 0", "update 1", "exit 1"}));
  EXPECT_TRUE(root.SubStates().empty());
}

TEST_F(FSMTest, DestroyingTheMachineFromInsideItsPassKeepsTheRunningStateAlive) {
  auto s = std::make_shared<Probe>(1, &log);
  s->onUpdate = [this] {
    // Destroy empties the list under the running pass. The state must live until its function
    // returns, and its exit is logged once although it also answers false.
    root.Destroy();
    return false;
  };
  root.AddState(s);
  s.reset();
  log.clear();
  root.Update(0.1f);
  EXPECT_EQ(log, (Log{"update 0", "update 1", "exit 1"}));
  EXPECT_TRUE(root.SubStates().empty());
}

TEST_F(FSMTest, ExitResetsAndDestroyCascades) {
  auto child = Add(1);
  EXPECT_EQ(child->parentState, &root);
  child->Exit();
  EXPECT_FALSE(child->IsUpdating());
  // The exit clears the link to the parent, so an exited state no longer points to a machine that
  // may go away before it.
  EXPECT_EQ(child->parentState, nullptr);
  root.Destroy();
  EXPECT_TRUE(root.SubStates().empty());
}

}  // namespace
}  // namespace yarv::testing

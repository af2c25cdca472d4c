/*
 * Checks which entity states end each other and which keep each other out, and how the root
 * machine answers once Dead is among its states. A table gives both rules for each state; one
 * parameterised test compares forced entry and polite pushing with it. The remaining tests cover
 * the order of exits, lookup by type, renamed ids and the order of the inverse table. Logging
 * marker states without a host stand in for real behaviour and write into a log owned by the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "entity/EntityFSM.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using Game::FSM::EntityFSM;
using Game::FSM::EntityState;
using Game::FSM::EntityStateName;
using S = EntityState;
using Log = std::vector<std::string>;

// The fifteen states, once each. The table test runs over this list, so a state missing here would
// not be tried as a running state.
const std::vector<S> kAll{S::Silence, S::Patrol,  S::Controllable, S::Battle,  S::Stun,
                          S::Imprison, S::Idle,   S::Alive,        S::Move,    S::CastSkill,
                          S::Jump,     S::AirHike, S::Drop,        S::OutOfControl, S::Dead};

// Logs updates and exits but not entries, so a log holds just what happens to running states. The
// log is a plain pointer and must outlive the marker.
class Marker : public EntityFSM {
 public:
  Marker(S id, Log* log, std::string tag = {}) : EntityFSM(nullptr, id), m_log(log), m_tag(std::move(tag)) {}

 protected:
  bool OnUpdate(float dt) override {
    m_log->push_back("update " + Name());
    return EntityFSM::OnUpdate(dt);
  }
  void OnExit() override {
    m_log->push_back("exit " + Name());
    EntityFSM::OnExit();
  }

 private:
  // The name is built from the current id at the time of the call, so a state renamed by FixState
  // logs under its new name.
  std::string Name() const { return std::string(EntityStateName(Id())) + m_tag; }
  Log* m_log;
  std::string m_tag;
};

// A type of its own, because TryGetState searches by type; the tag tells two of them apart in the
// log.
class Stunned : public Marker {
 public:
  Stunned(Log* log, std::string tag) : Marker(S::Stun, log, std::move(tag)) {}
};

std::vector<S> Running(const EntityFSM& fsm) {
  std::vector<S> ids;
  // An ended state can leave an empty slot until a pass closes the gap, so null entries are
  // skipped.
  for (const auto& s : fsm.SubStates())
    if (s) ids.push_back(s->Id());
  return ids;
}

// What EnterState(X) ends and what TryPushState(X) is refused by, for every state X.
struct Row {
  // The two lists may differ. Battle ends a running Patrol when it is entered by force, but Patrol
  // does not refuse a pushed Battle, so after a push both run.
  S state;
  std::vector<S> ends;
  std::vector<S> refusedBy;
};

// Googletest finds this overload by its name and prints the state instead of the raw bytes of the
// row.
void PrintTo(const Row& row, std::ostream* os) { *os << EntityStateName(row.state); }

const Row kRows[] = {
    {S::Silence, {S::Dead}, {S::Dead}},
    {S::Patrol,
     {S::Imprison, S::Stun, S::Dead, S::Idle, S::Patrol, S::Battle},
     {S::Patrol, S::Battle, S::Stun, S::Imprison, S::Idle, S::Dead}},
    {S::Controllable, {S::Dead, S::OutOfControl}, {S::OutOfControl, S::Dead}},
    {S::Battle, {S::Dead, S::Idle, S::Patrol}, {S::Idle, S::Dead}},
    {S::Stun, {S::Stun, S::Dead}, {S::Stun, S::Dead}},
    {S::Imprison, {S::Dead}, {S::Dead}},
    {S::Idle, {S::Imprison, S::Stun, S::Dead, S::Patrol, S::Battle}, {S::Dead}},
    {S::Alive, {S::Dead}, {S::Dead}},
    {S::Move, {S::Dead, S::OutOfControl, S::Jump}, {S::Jump, S::OutOfControl, S::Dead}},
    {S::CastSkill, {S::Dead, S::OutOfControl}, {S::OutOfControl, S::Dead}},
    {S::Jump, {S::Dead, S::OutOfControl}, {S::OutOfControl, S::Dead}},
    {S::AirHike, {S::Dead, S::Jump}, {S::Dead}},
    {S::Drop, {S::Dead, S::Move, S::Jump, S::AirHike}, {S::Dead}},
    {S::OutOfControl, {S::Dead, S::Controllable, S::Move}, {S::Dead}},
    {S::Dead,
     {S::Silence, S::Patrol, S::Controllable, S::Battle, S::Stun, S::Imprison, S::Idle, S::Alive, S::Move,
      S::CastSkill, S::Jump, S::AirHike, S::Drop, S::OutOfControl},
     {}},
};

class EntityTableTest : public ClientTest, public ::testing::WithParamInterface<Row> {};

TEST_P(EntityTableTest, EnterStateEndsAndTryPushStateRefusesAsTheTableSays) {
  const Row& row = GetParam();
  Log log;
  // Forced entry over every state running at once ends exactly the conflicting ones.
  EntityFSM root(nullptr, S::Alive);
  // AddState does not apply the table, which is how states that exclude one another can all run at
  // the same time here.
  for (S s : kAll) ASSERT_TRUE(root.AddState(std::make_shared<Marker>(s, &log)));
  log.clear();
  EXPECT_TRUE(root.EnterState(std::make_shared<Marker>(row.state, &log)));
  Log expectedExits;
  for (S s : row.ends) expectedExits.push_back("exit " + std::string(EntityStateName(s)));
  // The order is left open, but the number is not: a missing, extra or repeated exit fails.
  EXPECT_THAT(log, ::testing::UnorderedElementsAreArray(expectedExits));
  // The entered state is appended at the end. For Dead this is the new one, as the row does not
  // end the Dead already there.
  EXPECT_EQ(Running(root).back(), row.state);

  // Admission against each state running alone (and against none).
  EXPECT_TRUE(EntityFSM(nullptr, S::Alive).CanPushState(row.state));
  for (S e : kAll) {
    // A fresh machine for each running state keeps a refusal traceable to that one state.
    EntityFSM one(nullptr, S::Alive);
    ASSERT_TRUE(one.AddState(std::make_shared<Marker>(e, &log)));
    const bool refused = std::find(row.refusedBy.begin(), row.refusedBy.end(), e) != row.refusedBy.end();
    EXPECT_EQ(one.TryPushState(std::make_shared<Marker>(row.state, &log)), !refused)
        << EntityStateName(row.state) << " over " << EntityStateName(e);
    EXPECT_EQ(Running(one).front(), e);  // a push never ends what runs
  }
}

// The state name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, EntityTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(EntityStateName(info.param.state)); });

class EntityFSMTest : public ClientTest {
 protected:
  // Declared before root so that it is destroyed after it; the states held by root point to this
  // log.
  Log log;
  EntityFSM root{nullptr, S::Alive};
};

TEST_F(EntityFSMTest, TheRootRunsEveryStateOnceInThePassWhereDeadAppearsThenNothing) {
  root.AddState(std::make_shared<Marker>(S::Battle, &log));
  root.AddState(std::make_shared<Marker>(S::Move, &log));
  EXPECT_TRUE(root.Update(0.1f));
  EXPECT_TRUE(root.TryPushState(std::make_shared<Marker>(S::Dead, &log)));
  log.clear();
  // The answer is already false, yet Battle and Move still get this last update along with Dead.
  // From the next pass on no state is called.
  EXPECT_FALSE(root.Update(0.1f));
  EXPECT_EQ(log, (Log{"update Battle", "update Move", "update Dead"}));
  log.clear();
  EXPECT_FALSE(root.Update(0.1f));
  EXPECT_TRUE(log.empty());
}

// The root's Dead answer follows its list without reading the states in the pass: a Dead that
// ended before the pass counts no more, a held state given the id Dead counts from then on.
TEST_F(EntityFSMTest, TheRootsDeadAnswerFollowsEndsAndRenamedStates) {
  EXPECT_TRUE(root.AddState(std::make_shared<Marker>(S::Dead, &log)));
  // Dead is ended with no pass in between, so the next Update must still answer true.
  root.EndState(S::Dead);
  EXPECT_TRUE(root.Update(0.1f));
  auto move = std::make_shared<Marker>(S::Move, &log);
  EXPECT_TRUE(root.AddState(move));
  EXPECT_TRUE(root.Update(0.1f));
  // The rename happens while root holds the state, so it has to reach root's answer although
  // nothing was added.
  move->FixState(S::Dead);
  EXPECT_FALSE(root.Update(0.1f));

  // A removed state renamed afterwards does not touch the machine it left.
  EntityFSM other(nullptr, S::Alive);
  auto battle = std::make_shared<Marker>(S::Battle, &log);
  EXPECT_TRUE(other.AddState(battle));
  other.EndState(S::Battle);
  // Battle was ended first, so its old machine must not take the new id for a running Dead.
  battle->FixState(S::Dead);
  EXPECT_TRUE(other.Update(0.1f));
}

TEST_F(EntityFSMTest, EndStateExitsEveryMatchNewestFirst) {
  root.AddState(std::make_shared<Stunned>(&log, "1"));
  root.AddState(std::make_shared<Marker>(S::Battle, &log));
  root.AddState(std::make_shared<Stunned>(&log, "2"));
  log.clear();
  root.EndState(S::Stun);
  EXPECT_EQ(log, (Log{"exit Stun2", "exit Stun1"}));
  // Battle stood between the two stuns; the pass must leave it in place.
  root.Update(0.1f);
  EXPECT_EQ(Running(root), (std::vector<S>{S::Battle}));
}

TEST_F(EntityFSMTest, TryGetStateAnswersTheNewest) {
  EXPECT_EQ(root.TryGetState<Stunned>(), nullptr);
  auto older = std::make_shared<Stunned>(&log, "1");
  auto newer = std::make_shared<Stunned>(&log, "2");
  root.AddState(older);
  root.AddState(std::make_shared<Marker>(S::Battle, &log));
  root.AddState(newer);
  EXPECT_EQ(root.TryGetState<Stunned>(), newer);
  // Ending by pointer removes this one state, not every Stun, so the older one becomes the answer.
  root.EndState(newer.get());
  EXPECT_EQ(root.TryGetState<Stunned>(), older);
}

TEST_F(EntityFSMTest, APushThatOutranksARunningStateKeepsBoth) {
  root.AddState(std::make_shared<Marker>(S::Battle, &log));
  EXPECT_TRUE(root.TryPushState(std::make_shared<Marker>(S::Battle, &log)));
  // Idle's row ends Battle on forced entry, but a push ends nothing, so both battles stay and Idle
  // goes behind them.
  EXPECT_TRUE(root.TryPushState(std::make_shared<Marker>(S::Idle, &log)));
  EXPECT_EQ(Running(root), (std::vector<S>{S::Battle, S::Battle, S::Idle}));
  root.FixState(S::Dead);
  EXPECT_EQ(root.Id(), S::Dead);
}

TEST_F(EntityFSMTest, TheInverseTableKeepsRowOrder) {
  auto ends = EntityFSM::TransControll()->GetRelativeMutexStates(S::Patrol);
  ASSERT_TRUE(ends);
  EXPECT_EQ(*ends, (std::vector<S>{S::Imprison, S::Stun, S::Dead, S::Idle, S::Patrol, S::Battle}));
  // A value without a row gives null, not an empty list, so callers have to test the pointer
  // before using it.
  EXPECT_EQ(EntityFSM::TransControll()->GetRelativeMutexStates(static_cast<S>(7)), nullptr);
}

}  // namespace
}  // namespace yarv::testing

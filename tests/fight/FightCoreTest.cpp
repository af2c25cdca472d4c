// The engine registry, the next-step commands, the engine's unit lookups and its action queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fight/FightCore.h"
#include "frame/EventCenter.h"
#include "frame/GuideTriggerKey.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;

// Checks the engine on its own, with bare units that carry just an index, a slot and a group,
// placed straight into its public lists. Commands are judged by the events they raise, which Watch
// collects, and by the guide keys caught in a slot the fixture swaps in. The registry, the event
// centre and the state manager are shared instances, while the engines belong to the single test.
// Queued actions are read back through DequeuePerformanceAction, which returns null when nothing
// is left.
std::shared_ptr<FightUnit> Unit(int32_t index, int32_t slot, int32_t group = -1) {
  auto u = std::make_shared<FightUnit>();
  u->index = index;
  u->PosIndex = slot;
  u->groupIndex = group;
  return u;
}

class FightCoreTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The slot is shared and the replacement captures this fixture, so the previous function is
    // kept and put back in TearDown before the fixture goes away.
    m_savedGuide = GuideTriggerSlot::Trigger();
    GuideTriggerSlot::Trigger() = [this](GuideTriggerKey key, Values) { guideKeys.push_back(key); };
  }
  void TearDown() override {
    GuideTriggerSlot::Trigger() = m_savedGuide;
    ClientTest::TearDown();
  }
  // Every raise of `key`, as its argument arrays.
  std::vector<std::vector<Value>>& Watch(EEventKey key) {
    // References into a std::map stay valid when more keys are added, so the handler and the
    // caller can both hold this one while further keys are watched.
    auto& seen = raised[static_cast<int>(key)];
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([&seen](Values v) {
      seen.emplace_back(v.begin(), v.end());
    }));
    return seen;
  }

  std::vector<GuideTriggerKey> guideKeys;
  std::map<int, std::vector<std::vector<Value>>> raised;

 private:
  std::function<void(GuideTriggerKey, Values)> m_savedGuide;
};

TEST_F(FightCoreTest, RegistryKeepsTheFirstEngineOfAnIdAndRemovesOnlyItsOwn) {
  auto* registry = FightCoreManager::Instance();
  auto first = std::make_shared<FightCore>(1);
  auto second = std::make_shared<FightCore>(2);
  // The constructor's argument is not the unique id: engines made with 1 and 2 both answer 0, and
  // so they compete for the same entry below.
  EXPECT_EQ(first->FightUniqueID(), 0);
  EXPECT_EQ(second->FightUniqueID(), 0);
  registry->Register(first->FightUniqueID(), first);
  registry->Register(second->FightUniqueID(), second);  // warned, not replaced
  EXPECT_EQ(registry->GetCore(0), first);
  registry->Register(3, nullptr);
  // Exactly one error is expected, so the refused second registration must not be logged as an
  // error.
  EXPECT_THAT(Errors(), ElementsAre("FightCoreManager regsiter core == null"));
  ClearLog();
  // The id matches but the engine does not, and the entry stays: removal needs both, which keeps
  // one engine from dropping another's registration.
  registry->UnRegister(0, second);
  EXPECT_THAT(Errors(), ElementsAre("FightCoreManager UnRegister, core is not equal"));
  EXPECT_EQ(registry->GetCore(0), first);
  registry->UnRegister(5, first);  // not registered: nothing
  registry->UnRegister(0, first);
  EXPECT_EQ(registry->GetCore(0), nullptr);
  EXPECT_EQ(registry->GetCore(9), nullptr);
  EXPECT_EQ(registry->Priority(), 0);
  EXPECT_FALSE(registry->EnableUpdate());
}

TEST_F(FightCoreTest, ExecuteCommandRaisesThreeOrFourValuesOnce) {
  auto& execute = Watch(EEventKey::Fight_EnterExecuteState);
  auto& attack = Watch(EEventKey::CSE_FromUI_ClickAttackTarget);

  // With no list the event carries three values and no guide key is triggered. With a list, as in
  // the second command, a fourth value is added and FightBehead is triggered.
  auto withoutList = FightCore::NextCommand::CreateExecute(2, 20, true, std::nullopt);
  withoutList->ExecuteCommand();
  ASSERT_EQ(execute.size(), 1u);
  EXPECT_THAT(execute[0], ElementsAre(Value(2), Value(20), Value(true)));
  EXPECT_TRUE(guideKeys.empty());
  // Running a command sets its type to None, and that is what makes a second run do nothing.
  EXPECT_EQ(withoutList->CommandType(), FightCore::NextCommand::NextStepCommandType::NSCT_None);
  withoutList->ExecuteCommand();  // spent: nothing
  EXPECT_EQ(execute.size(), 1u);

  auto withList = FightCore::NextCommand::CreateExecute(1, 21, false, std::vector<int32_t>{1, 2});
  withList->ExecuteCommand();
  ASSERT_EQ(execute.size(), 2u);
  ASSERT_EQ(execute[1].size(), 4u);
  EXPECT_EQ(execute[1][1], Value(21));
  EXPECT_EQ(execute[1][2], Value(false));
  EXPECT_THAT(guideKeys, ElementsAre(GuideTriggerKey::FightBehead));

  auto normal = FightCore::NextCommand::CreateNormalAttack();
  EXPECT_EQ(normal->CommandType(), FightCore::NextCommand::NextStepCommandType::NSCT_NormalAttack);
  // Two runs, yet one raise is expected, with an empty payload.
  normal->ExecuteCommand();
  normal->ExecuteCommand();
  ASSERT_EQ(attack.size(), 1u);
  EXPECT_TRUE(attack[0].empty());
}

TEST_F(FightCoreTest, StageFinishRunsTheQueuedCommandsInOrder) {
  auto& attack = Watch(EEventKey::CSE_FromUI_ClickAttackTarget);
  auto& execute = Watch(EEventKey::Fight_EnterExecuteState);
  FightCore core(1);
  core.NoticeStagePerformanceFinish();  // empty queue: nothing
  core.EnqueueNextCommand(FightCore::NextCommand::CreateNormalAttack());
  core.EnqueueNextCommand(FightCore::NextCommand::CreateExecute(1, 2, false, std::nullopt));
  // Each notice runs a single command, so the execute stays queued until the next one.
  core.NoticeStagePerformanceFinish();
  EXPECT_EQ(attack.size(), 1u);
  EXPECT_TRUE(execute.empty());
  core.NoticeStagePerformanceFinish();
  EXPECT_EQ(execute.size(), 1u);
  EXPECT_TRUE(core.mNextCommandQueue.empty());
}

TEST_F(FightCoreTest, LookupsTakeTheFirstMatchInListOrder) {
  FightCore core(1);
  // The null entry checks that lookups step over gaps in a team. Heroes 2 and 3 share slot 2, so
  // the search by slot has to choose between them.
  core.teamPlayer = {Unit(1, 0), nullptr, Unit(2, 2), Unit(3, 2)};
  core.teamEnemy = {Unit(20, 0, 0), Unit(21, 0, 0), Unit(30, 1, 1)};
  core.deadList = {2, 20};

  EXPECT_EQ(core.GetUnit(21), core.teamEnemy[1]);
  EXPECT_EQ(core.GetUnit(99), nullptr);
  EXPECT_TRUE(core.IsLived(99));  // an index without a unit counts as living
  EXPECT_FALSE(core.IsLived(20));
  EXPECT_EQ(core.GetPlayerUnitByPosIndex(2), core.teamPlayer[3]);  // the dead hero of slot 2 is skipped
  EXPECT_EQ(core.GetPlayerUnitByPosIndex(1), nullptr);
  EXPECT_EQ(core.GetEnemyUnitByPosIndex(0), core.teamEnemy[0]);  // dead enemies count
  EXPECT_TRUE(core.IsPlayerUnit(3));
  EXPECT_FALSE(core.IsPlayerUnit(30));
  EXPECT_TRUE(core.IsSameTeam(1, 3));
  EXPECT_TRUE(core.IsSameTeam(30, 99));  // neither is a hero
  EXPECT_TRUE(core.IsSameGroup(20, 21));
  EXPECT_FALSE(core.IsSameGroup(20, 30));
  // An unknown index shares no group, although the team check above accepts one, because that
  // check only asks whether both or neither are heroes.
  EXPECT_FALSE(core.IsSameGroup(20, 99));
  // Even a unit compared with itself gives false for row and column.
  EXPECT_FALSE(core.IsSameRow(1, 1));
  EXPECT_FALSE(core.IsSameColumn(1, 1));
  // Hero 1 lives but has acted, 3 lives and has not, 2 is dead, and 99 has no unit. The last is
  // refused here although IsLived(99) is true.
  core.teamPlayer[0]->isActionCompleted = true;
  EXPECT_FALSE(core.IsLiveAndNotYetAction(1));
  EXPECT_TRUE(core.IsLiveAndNotYetAction(3));
  EXPECT_FALSE(core.IsLiveAndNotYetAction(2));
  EXPECT_FALSE(core.IsLiveAndNotYetAction(99));
}

TEST_F(FightCoreTest, QueuedActionsNestUnderTheInnermostOpenParent) {
  FightCore core(1);
  EXPECT_EQ(core.DequeuePerformanceAction(), nullptr);
  auto cast = std::make_shared<FPACastSkill>();
  auto inner = std::make_shared<FPACastSkill>();
  auto change = std::make_shared<FPAChangeAttribute>();
  auto after = std::make_shared<FPANewRound>();
  // The second parent opens inside the first, so the change lands in the inner cast and the inner
  // cast in the outer one. After both are closed the new round is top level again. Dequeuing
  // therefore gives the outer cast and the new round, while the nested actions are reached through
  // childActions.
  core.BeginParentAction(cast);
  core.BeginParentAction(inner);
  core.EnqueuePerformanceAction(change);
  core.EndParentAction();
  core.EndParentAction();
  core.EndParentAction();  // none open: nothing
  core.EnqueuePerformanceAction(after);
  core.EnqueuePerformanceAction(nullptr);
  EXPECT_EQ(core.DequeuePerformanceAction(), cast);
  EXPECT_EQ(core.DequeuePerformanceAction(), after);
  EXPECT_EQ(core.DequeuePerformanceAction(), nullptr);
  EXPECT_THAT(cast->childActions, ElementsAre(inner));
  EXPECT_THAT(inner->childActions, ElementsAre(change));
}

TEST_F(FightCoreTest, StateOperationsOfUnknownUnitsAnswerTheirDefaults) {
  FightCore core(1);
  FightStateManager::Instance()->CreateStateDict(0);
  EXPECT_EQ(core.AddState(5, 501, -1), -1);
  EXPECT_FALSE(core.IsHaveFlag(5, FightStateFlag::Stun));
  EXPECT_FALSE(core.IsHaveState(5, 501));
  EXPECT_FALSE(core.RemoveOneTypeState(5, FightStateFlag::Stun));
  EXPECT_EQ(core.NotifyStateRemove(5, 501, 1), 0);
  EXPECT_EQ(core.DequeuePerformanceAction(), nullptr);  // no unit: no removal action
  // Unlike the calls above, this one needs no unit: it succeeds and queues an action that carries
  // its last argument, 2, as the counter.
  EXPECT_TRUE(core.StateLifeChange(501, 3, 2));
  auto life = std::dynamic_pointer_cast<FPAStateLifeCounterChange>(core.DequeuePerformanceAction());
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->lifeConter, 2);
  core.SetIsExecuteState(true);
  // The Before trigger leaves the execute state on and the After trigger ends it, even for a unit
  // the engine does not know.
  core.TriggerStateWithParams(5, FightStateTriggerKey::Execute_Before, Value());
  EXPECT_TRUE(core.IsExecuteState());
  core.TriggerStateWithParams(5, FightStateTriggerKey::Execute_After, Value());
  EXPECT_FALSE(core.IsExecuteState());
}

TEST_F(FightCoreTest, ANewEngineRestartsTheStateUniqueIds) {
  auto* states = FightStateManager::Instance();
  // Any value other than 0 would do, so that the reset by the constructor shows. The counter is
  // raised before it is handed out, so the first id is 1 and not 0.
  states->Set_StateCouter(41);
  FightCore core(1);
  EXPECT_EQ(states->_StateCouter(), 0);
  EXPECT_EQ(states->CreateStateUniqueID(), 1);
  EXPECT_EQ(states->CreateStateUniqueID(), 2);
}

}  // namespace
}  // namespace yarv::testing

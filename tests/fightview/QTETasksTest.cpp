// The QTE node's start payload and the two grade conditions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "containers/InterHelper.h"
#include "fightview/QTETasks.h"
#include "frame/EventCenter.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using P = PerformanceType;
using Q = QuickTimeEventDefine;
namespace IH = InternalModule::InterHelper;

// Listens on the event bus in place of the UI and keeps what it hears. OnStart appends to
// clickCounts, ids and windows together, so the same index in each belongs to one start event;
// OnStop fills stops on its own. The tests read back() right after a node enters or exits.
struct Payloads {
  std::vector<int32_t> clickCounts, ids, stops;
  std::vector<std::shared_ptr<Q::TimeGapSetting>> windows;
  void OnStart(Values v) {
    int32_t clicks = -1, id = -1;
    std::shared_ptr<Q::TimeGapSetting> set;
    // The payload is positional: tap count at 8, QTE ID at 7, windows at 5. The locals begin at -1
    // so that an unfilled value differs from the counts 5 and 1 the test expects.
    IH::GetParamValue(v, 8, clicks);
    IH::GetParamValue(v, 7, id);
    IH::GetParamValue(v, 5, set);
    clickCounts.push_back(clicks);
    ids.push_back(id);
    windows.push_back(set);
  }
  void OnStop(Values v) {
    int32_t id = -1;
    IH::GetParamValue(v, 0, id);
    stops.push_back(id);
  }
};

class QTETasksTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    auto* bus = EventCenter::Instance();
    // Both handlers are bound to the address of seen, a member of this fixture, so they have to
    // leave the bus before the fixture is destroyed.
    bus->Register(EEventKey::BattleUIEvent_StartQTE, EventCenter::EventHandler::Bind<&Payloads::OnStart>(&seen));
    bus->Register(EEventKey::BattleUIEvent_StopQTE, EventCenter::EventHandler::Bind<&Payloads::OnStop>(&seen));
  }
  void TearDown() override {
    // The bus is a singleton that outlives the test. Clearing it before the base teardown keeps
    // later events from reaching seen.
    EventCenter::Instance()->UnRegisterAll();
    StageTest::TearDown();
  }
  // Announces one grade on two events: the UI event carries the grade alone, the timeline event
  // the grade and then the QTE's ID. A condition can therefore be driven whichever of the two it
  // listens to.
  static void Grade(int32_t id, P grade) {
    EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_PlayPerformance, {Value(grade)});
    EventCenter::Instance()->SendNotify(EEventKey::BattleTimeLineEvent_PlayPerformance, {Value(grade), Value(id)});
  }
  static void Start(int32_t id) {
    // Nine slots make index 8, the highest one Payloads reads, exist; slots other than the ID's
    // stay default values.
    std::vector<Value> payload(9);
    payload[7] = Value(id);
    EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_StartQTE, Values(payload.data(), payload.size()));
  }
  Payloads seen;
};

TEST_F(QTETasksTest, TheNodeSendsItsTapCountAndDefaultWindowsAndStopsOnExit) {
  ActorTimeLineStage* stage = Stage();
  struct Case {
    Q::QuickTimeEventType type;
    int32_t clickCount, sent;
  };
  // The same clickCount of 5 goes out as 5 for the time-limited click but as 1 for PlayerAttack,
  // so the field counts for the first type and is overridden for the second.
  for (Case c : {Case{Q::QuickTimeEventType::QTE_Time_Limit_Click, 5, 5}, Case{Q::QuickTimeEventType::PlayerAttack, 5, 1}}) {
    auto* node = Child<QTETask>(stage, false, 0, 1, "qte");
    node->qteType = c.type;
    node->clickCount = c.clickCount;
    ASSERT_TRUE(node->Enter());
    EXPECT_EQ(seen.clickCounts.back(), c.sent);
    EXPECT_EQ(seen.ids.back(), node->ID());
    node->Exit();
    node->Exit();  // stopped once
    // Comparing the whole list catches a second stop as an extra entry. It is cleared afterwards
    // so that the next type starts from an empty list.
    EXPECT_EQ(seen.stops, std::vector<int32_t>{node->ID()});
    seen.stops.clear();
  }

  // Empty lists: the tap defaults are sent and become the node's own.
  auto* node = Child<QTETask>(stage, false, 0, 1, "qte");
  ASSERT_TRUE(node->Enter());
  // Enter writes two parallel lists, so index 0 below is the Bad window and index 3 the Perfect
  // one.
  ASSERT_EQ(node->performanceEvaluate,
            (std::vector<P>{P::Performance_Bad, P::Performance_Good, P::Performance_Great, P::Performance_Perfect}));
  ASSERT_EQ(node->performanceEvaluate_Time.size(), 4u);
  EXPECT_FLOAT_EQ(node->performanceEvaluate_Time[3].from, 0.8f);
  // The last window includes its end while Bad excludes its own, which leaves the shared bound to
  // the window that follows.
  EXPECT_TRUE(node->performanceEvaluate_Time[3].withTail);
  EXPECT_FALSE(node->performanceEvaluate_Time[0].withTail);
  // This is a reference into seen.windows: another start event here could reallocate the vector
  // and leave it dangling.
  const auto& sent = seen.windows.back();
  ASSERT_TRUE(sent);
  P grade = P::Performance_Bad;
  EXPECT_TRUE(Q::EvaluatePerformance(sent.get(), 0.85f, grade));
  EXPECT_EQ(grade, P::Performance_Perfect);
  // The sent windows are copies: the shared defaults stay untouched by a change to them.
  (*sent)[P::Performance_Perfect]->from = 0.2f;  // the pointee is not const
  EXPECT_FLOAT_EQ((*Q::DefaultTimeGapSetting1())[P::Performance_Perfect]->from, 0.8f);
  node->Exit();
}

TEST_F(QTETasksTest, TheSingleConditionFollowsTheLastAnnouncedGrade) {
  auto* cond = E().CreateObject("cond")->AddComponent<QTEResaultCondition>();
  cond->enterQteResault = P::Performance_Good;
  // With no grade heard yet, a condition waiting for Good does not pass.
  EXPECT_FALSE(cond->Enterable(nullptr));
  Grade(3, P::Performance_Good);
  EXPECT_TRUE(cond->Enterable(nullptr));
  // The IDs 3 and 4 differ, yet the new Perfect replaces the earlier Good: this condition looks at
  // the latest grade whatever QTE it came from.
  Grade(4, P::Performance_Perfect);
  EXPECT_FALSE(cond->Enterable(nullptr));
  E().DestroyImmediate(cond->Object());
  Grade(5, P::Performance_Good);  // no handler left on a destroyed condition
}

TEST_F(QTETasksTest, TheMultiConditionTestsTheNthQTEAgainstTheNthEntry) {
  auto* cond = E().CreateObject("multi")->AddComponent<QTEResaultConditionMulti>();
  QTEResaultConditionMulti::QteData off, perfect;
  off.doCheck = false;
  perfect.enterQteResault = P::Performance_Perfect;
  // Entry 0 checks nothing and entry 1 wants Perfect. Entries pair with QTEs by start order, so 10
  // meets entry 0 and 11 meets entry 1.
  cond->enterQteResaults = {off, perfect};
  Start(10);
  Start(11);
  // Bad is no obstacle for the unchecked entry 0; the condition stays closed because QTE 11 has no
  // grade yet.
  Grade(10, P::Performance_Bad);
  EXPECT_FALSE(cond->Enterable(nullptr)) << "one grade only";
  Grade(11, P::Performance_Perfect);
  EXPECT_TRUE(cond->Enterable(nullptr));
  // A later grade for the same ID replaces the earlier one, so entry 1 now compares Great with
  // Perfect and fails.
  Grade(11, P::Performance_Great);
  EXPECT_FALSE(cond->Enterable(nullptr));

  // NotEquals, and entries that check nothing.
  cond->enterQteResaults[1].checkType = QTEResaultConditionMulti::CheckType::NotEquals;
  // QTE 11 still holds Great from above, which differs from Perfect, so the same data now passes.
  EXPECT_TRUE(cond->Enterable(nullptr));
  cond->enterQteResaults = {off};
  EXPECT_TRUE(cond->Enterable(nullptr));
  E().DestroyImmediate(cond->Object());
}

}  // namespace
}  // namespace yarv::testing

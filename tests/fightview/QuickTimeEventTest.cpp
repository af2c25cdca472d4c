// Grading QTE answers against their windows, the grade listener on the event bus, the combat
// data dispatcher built on it, and the battle areas of a scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "fightview/BattleArea.h"
#include "fightview/CombatDataDispatcher.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using P = PerformanceType;
using Q = QuickTimeEventDefine;
using Kind = Q::QuickTimeEventType;

// Probes the built-in windows at and just beside their bounds. A time that falls in no window
// comes back as Bad from this call, which takes the kind and returns a grade directly.
TEST(QuickTimeEventGradingTest, DefaultWindowsGradeAtTheirExactBounds) {
  struct Case {
    Kind kind;
    float time;
    P grade;
  };
  // For PlayerAttack, 0.0999 is Bad and 0.1 is already Good, so a bound belongs to the window it
  // opens. The exception is 1.0, which closes Perfect: the next float above it is Bad. A slide
  // rewards being early instead: 0.29 is Perfect, 0.3 Great and 0.5 Bad.
  const Case cases[] = {
      {Kind::PlayerAttack, -0.01f, P::Performance_Bad},   {Kind::PlayerAttack, 0.0999f, P::Performance_Bad},
      {Kind::PlayerAttack, 0.1f, P::Performance_Good},    {Kind::PlayerAttack, 0.5f, P::Performance_Great},
      {Kind::PlayerAttack, 0.8f, P::Performance_Perfect}, {Kind::PlayerAttack, 1.0f, P::Performance_Perfect},
      {Kind::PlayerAttack, std::nextafter(1.0f, 2.0f), P::Performance_Bad},
      {Kind::QTE_Finger_Slide, 0.29f, P::Performance_Perfect}, {Kind::QTE_Finger_Slide, 0.3f, P::Performance_Great},
      {Kind::QTE_Finger_Slide, 0.5f, P::Performance_Bad},      {Kind::PlayerDoge, 0.9f, P::Performance_Bad},
      {Kind::QTE_Time_Limit_Click, 0.9f, P::Performance_Bad},  {Kind::QTE_Once_Click_Time, 0.2f, P::Performance_Bad},
      {Kind::QTE_Once_Click_Distance, 0.2f, P::Performance_Bad},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Q::EvaluatePerforamance(c.kind, c.time), c.grade)
        << "kind " << static_cast<int>(c.kind) << " at " << c.time;
}

// This overload works on a given window set and reports through its return value whether a window
// matched. On false it leaves the caller's grade alone, so a caller has to choose a starting grade
// that makes sense for a miss.
TEST(QuickTimeEventGradingTest, EvaluatePerformanceLeavesTheGradeOutsideEveryWindow) {
  P grade = P::Performance_None;
  EXPECT_FALSE(Q::EvaluatePerformance(Q::DefaultTimeGapSetting2().get(), 0.7f, grade));
  EXPECT_EQ(grade, P::Performance_None);
  EXPECT_FALSE(Q::EvaluatePerformance(nullptr, 0.2f, grade));
  // A null window is passed over; the first window holding the time wins.
  Q::TimeGapSetting set;
  // The time 0.2 lies in both the Good window (0.1 to 0.5) and the Perfect one (0 to 10). Good
  // comes first and wins although Perfect is the better grade, so the order of the windows matters
  // when they overlap.
  set.Add(P::Performance_Great, nullptr);
  // Copy gives this set its own window rather than the one shared by the defaults. The nullptr
  // fallback would be dereferenced here, so the default setting must contain Good.
  set.Add(P::Performance_Good, Q::DefaultTimeGapSetting1()->TryGetValue(P::Performance_Good, nullptr)->Copy());
  set.Add(P::Performance_Perfect, std::make_shared<MathLib::TimeGap>(MathLib::TimeGap{0, 10, true, true}));
  EXPECT_TRUE(Q::EvaluatePerformance(&set, 0.2f, grade));
  EXPECT_EQ(grade, P::Performance_Good);

  // The trigger time is the middle of the grade's window: Good spans 0.1 to 0.5 and gives 0.3,
  // Perfect spans 0.8 to 1.0 and gives 0.9. A grade without a window, or a null setting, gives -1.
  EXPECT_EQ(Q::EvaluateTriggerTime(Q::DefaultTimeGapSetting2().get(), P::Performance_Bad), -1);
  EXPECT_FLOAT_EQ(Q::EvaluateTriggerTime(Q::DefaultTimeGapSetting1().get(), P::Performance_Good), 0.3f);
  EXPECT_FLOAT_EQ(Q::EvaluateTriggerTime(Q::DefaultTimeGapSetting1().get(), P::Performance_Perfect), 0.9f);
  EXPECT_EQ(Q::EvaluateTriggerTime(nullptr, P::Performance_Good), -1);
}

// Plays the sender's side of a QTE and collects what a listener reports. Start and Grade post to
// the bus, and the two callbacks append to graded and finals.
class QteListenerTest : public ClientTest {
 protected:
  static void Start(int32_t id) {
    // Index 7 is where the ID is read, so eight slots is the shortest payload that still carries
    // one.
    std::vector<Value> payload(8);
    payload[7] = Value(id);
    EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_StartQTE, Values(payload.data(), payload.size()));
  }
  static void Grade(int32_t id, P grade) {
    EventCenter::Instance()->SendNotify(EEventKey::BattleTimeLineEvent_PlayPerformance, {Value(grade), Value(id)});
  }
  // The first value is the QTE's position in start order, counted from 0, not its ID.
  std::vector<std::pair<int32_t, P>> graded;
  // Holds one list per final call, so its size also tells how often the final callback ran.
  std::vector<std::vector<P>> finals;
  // The callback captures the fixture, so a listener must not call it after the test object is
  // gone.
  Q::QuickTimeEventTriggerListener::TriggeredCallBack OnGrade() {
    return [this](int32_t index, P grade) { graded.emplace_back(index, grade); };
  }
  Q::QuickTimeEventTriggerListener::FinalCallBack OnFinal() {
    return [this](const std::vector<P>& grades) { finals.push_back(grades); };
  }
};

TEST_F(QteListenerTest, ReportsTheLastGradeOfEveryStartedQteOnce) {
  Q::QuickTimeEventTriggerListener listener(OnGrade(), OnFinal());
  // These three starts take positions 0, 1 and 2; the event without an ID further down takes none.
  Start(7);
  Start(9);
  Start(9);  // heard twice: held twice
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_StartQTE, {Value(1)});  // no ID
  Grade(9, P::Performance_Good);
  Grade(9, P::Performance_Perfect);
  Grade(5, P::Performance_Great);  // never started: dropped
  // Both grades for ID 9 are reported once each and at position 1, the first of the two positions
  // that hold it.
  EXPECT_THAT(graded, ElementsAre(std::pair{1, P::Performance_Good}, std::pair{1, P::Performance_Perfect}));
  listener.CallFinal();
  listener.CallFinal();
  // The second CallFinal adds nothing. QTE 7 was started but not graded and counts as Bad, while
  // both positions of ID 9 get its last grade, Perfect.
  EXPECT_THAT(finals, ElementsAre(ElementsAre(P::Performance_Bad, P::Performance_Perfect, P::Performance_Perfect)));

  // Re-armed: QTEs started but never graded give an empty list.
  listener.ClearData();
  // ClearData drops the held QTEs and grades, and Set arms the final call again after the earlier
  // one used it up.
  listener.Set(nullptr, OnFinal());
  Start(3);
  listener.CallFinal();
  EXPECT_THAT(finals.back(), IsEmpty());
  EXPECT_EQ(finals.size(), 2u);
}

TEST_F(QteListenerTest, DisposingOrDestroyingTakesTheHandlersOffTheBus) {
  {
    Q::QuickTimeEventTriggerListener gone(OnGrade(), nullptr);
    // Started while the listener lives, so the ID is known to it and a handler left behind would
    // have something to report.
    Start(1);
  }
  Start(1);
  Grade(1, P::Performance_Good);  // reaches no destroyed listener
  EXPECT_THAT(graded, IsEmpty());

  Q::QuickTimeEventTriggerListener listener(OnGrade(), nullptr);
  listener.Dispose();
  // Disposing twice is allowed, and the destructor follows at the end of the scope as a third
  // release.
  listener.Dispose();
  Start(2);
  // The start sent after Dispose was not held, which shows that the handler had left the bus.
  EXPECT_EQ(listener.listener().Count(), 0);
  listener.Register();  // a second registration still comes off with the listener
}

class CombatDataDispatcherTest : public QteListenerTest {
 protected:
  // The dispatcher is a singleton, so a collection left open stays there until a clear or the next
  // listen finishes it.
  CombatDataDispatcher& D() { return *CombatDataDispatcher::Instance(); }
};

TEST_F(CombatDataDispatcherTest, NotifyInstantReportsAtTheFirstGradeElseAtTheNextClear) {
  D().ClearOldCombatData();  // nothing before any listen
  // The last argument asks for the final callback at the first grade instead of at the next clear.
  D().ListenNewCombat(101, OnGrade(), OnFinal(), true);
  Start(4);
  Start(6);
  Grade(4, P::Performance_Good);
  Grade(6, P::Performance_Perfect);
  EXPECT_THAT(graded, ElementsAre(std::pair{0, P::Performance_Good}, std::pair{1, P::Performance_Perfect}));
  // The final list was built when QTE 4 was graded. QTE 6 had no grade at that moment and appears
  // as Bad; its later Perfect still reached the grade callback but not this list.
  EXPECT_THAT(finals, ElementsAre(ElementsAre(P::Performance_Good, P::Performance_Bad)));
  D().ClearOldCombatData();
  // The final callback has already run for this collection, so clearing does not run it again.
  EXPECT_EQ(finals.size(), 1u);

  D().ListenNewCombat(102, nullptr, OnFinal(), false);
  Start(8);
  Grade(8, P::Performance_Great);
  // Without instant notification the grade is stored and the final callback waits.
  EXPECT_EQ(finals.size(), 1u);
  D().ListenNewCombat(103, nullptr, OnFinal(), false);  // finishes the open collection
  EXPECT_THAT(finals.back(), ElementsAre(P::Performance_Great));
  D().ClearOldCombatData();
  // Collection 103 saw no QTE, yet its final callback still runs, with an empty list.
  EXPECT_THAT(finals.back(), IsEmpty());
  EXPECT_EQ(D().GetTriggerCountFromSkill(101), 0);
}

TEST_F(CombatDataDispatcherTest, AFailingFinalCallbackStillClearsTheCollection) {
  D().ListenNewCombat(1, nullptr, [](const std::vector<P>&) { throw std::runtime_error("final failed"); }, false);
  // Start and grade one QTE first so that both containers have something to lose; otherwise the
  // zero counts below would prove nothing.
  Start(2);
  Grade(2, P::Performance_Good);
  // The exception reaches the caller, but the held QTEs and grades are dropped all the same, so
  // the next collection does not inherit them.
  EXPECT_THROW(D().ClearOldCombatData(), std::runtime_error);
  EXPECT_EQ(D().qteListener()->listener().Count(), 0);
  EXPECT_EQ(D().qteListener()->lastQteResault().Count(), 0);
}

class BattleAreaTest : public ClientTest {};

TEST_F(BattleAreaTest, InBattleAreaAnswersTheAreasHoldingThePointInListOrder) {
  BattleAreaInfo& info = *E().CreateObject("areas")->AddComponent<BattleAreaInfo>();
  BattleArea big, small;
  big.areaName = "big";
  // FromSize takes the centre and the full size, so this box runs from -5 to 5 on each axis. The
  // small one runs from 3 to 5 on x and from -1 to 1 on y and z.
  big.area = engine::Box::FromSize({0, 0, 0}, {10, 10, 10});
  small.areaName = "small";
  small.area = engine::Box::FromSize({4, 0, 0}, {2, 2, 2});
  info.battleAreas = {big, small};
  // A point in no area gives no value at all rather than an empty list, so callers test the
  // optional before reading it.
  EXPECT_EQ(info.InBattleArea({20, 0, 0}), std::nullopt);
  auto both = info.InBattleArea({4.5f, 0.5f, 0});
  ASSERT_TRUE(both);
  ASSERT_EQ(both->size(), 2u);
  EXPECT_EQ((*both)[0].areaName, "big");
  EXPECT_EQ((*both)[1].areaName, "small");
  // Here x = 5 is the upper face of both boxes, and y = z = 1 are also faces of the small one.
  // Faces count as inside.
  auto edge = info.InBattleArea({5, 1, 1});  // on both boxes' faces
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->size(), 2u);
  EXPECT_EQ(info.InBattleArea({0, 0, 0})->size(), 1u);
  // Unit size means half a unit to each side of the origin: 0.5 lies on a face and counts, 0.6
  // does not.
  EXPECT_TRUE(BattleArea{}.Contains({0.5f, -0.5f, 0.5f}));  // the default box: unit size
  EXPECT_FALSE(BattleArea{}.Contains({0.6f, 0, 0}));
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

class TimelineScriptTest : public ClientTest {};

TEST_F(TimelineScriptTest, ScriptsGradeAndReachTheTimeline) {
  engine::lua::Env env;
  // Expose has to run before the script, which looks up its types in the yarv table.
  YarvXLuaGenConfig::Expose(env);
  // The pause and stop calls are made for their bindings alone; their effect is not checked. The
  // slide grade is compared inside the script, which tests that an enum returned from a call
  // equals the one read from the type's table.
  auto got = env.DoString<Value>(R"(
      local D = yarv.QuickTimeEventDefine
      local K = D.QuickTimeEventType
      local P = yarv.PerformanceType
      local c = yarv.TimeLineController.Instance()
      c:PauseAllTasks()
      c:StopAllTasks()
      return D.EvaluatePerforamance(K.PlayerAttack, 0.85), D.EvaluateTriggerTime(K.PlayerAttack, P.Performance_Good),
             D.EvaluatePerforamance(K.QTE_Finger_Slide, 0.5) == P.Performance_Bad, D.PERFECT_LINE
  )", "timeline");
  ASSERT_EQ(got.size(), 4u);
  // A grade crosses to the script and back as an enum whose number for Perfect is 3; 0.85 lies in
  // the 0.8 to 1.0 window.
  EXPECT_EQ(ValueCast<int32_t>(got[0]), 3);
  // A failed conversion yields -1, which is far enough from 0.3 to fail the check.
  EXPECT_NEAR(ValueCast<double>(got[1]).value_or(-1), 0.3, 1e-6);
  EXPECT_EQ(got[2].Get<bool>(), true);
  EXPECT_NEAR(ValueCast<double>(got[3]).value_or(-1), 0.5, 1e-6);
}

}  // namespace
}  // namespace yarv::testing

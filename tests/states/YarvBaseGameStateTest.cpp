/*
 * Drives a small step-machine mode through event requests and checks when each queued step takes
 * effect. A request sent through EventCenter reaches OnStepRequest, which queues it with
 * ChangeStep; the step moves only when Frame calls RealChangeStep, which takes one request and
 * looks up the current and wanted steps in the table. Callbacks write to calls, so a test can
 * check both their order and the step they saw. Enter must come before a request, since it
 * registers the handler and fills the table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/EventCenter.h"
#include "states/modes/YarvBaseGameState.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using Step = FightStep;

// A mode with a small table, following the step-machine contract on entry and leave.
class StepMode : public YarvBaseGameState<YarvGameRunState> {
 public:
  StepMode() : YarvBaseGameState(EYarvGameStateType::YarvDungeonGameState) {}

  void SetChangeFuntion() override {
    YarvBaseGameState::SetChangeFuntion();
    // Stands first in the table yet loses to the exact Enter entry below; it answers only when no
    // entry names the current step.
    AddChangeStep(Step::AnyState, Step::FightReady, [this] { Call("ready from any"); });
    AddChangeStep(Step::Enter, Step::FightReady, [this] { Call("ready from enter"); });
    AddChangeStep(Step::Enter, Step::FightReady, [this] { Call("second exact entry"); });
    AddChangeStep(Step::FightReady, Step::Fighting, [this] {
      Call("fighting");
      ChangeStep(Step::FightEnd);
    });
    AddChangeStep(Step::Fighting, Step::FightEnd, [this] { Call("end"); });
    // With a null callback the pair matches but is not carried out: an error is logged and the
    // step stays at FightEnd.
    AddChangeStep(Step::FightEnd, Step::AllEnd, nullptr);
    AddChangeStep(Step::Enter, Step::Movie, [] { throw std::runtime_error("movie broke"); });
  }

  void Enter() {
    // Kept in a field so that Leave unregisters the same handler that was registered here.
    m_handler = EventCenter::EventHandler::Bind<&StepMode::OnStepRequest>(this);
    EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, m_handler);
    SetChangeFuntion();
    SetCurrentStep(Step::Enter);
  }
  void Leave() {
    OnLeave(nullptr, false);
    EventCenter::Instance()->UnRegister(EEventKey::FightEvent_ChangeStepEvent, m_handler);
    SetCurrentStep(Step::Enter);
  }
  // One frame of the mode: the queued step first.
  void Frame() { RealChangeStep(); }

  std::vector<std::string> calls;

 private:
  void OnStepRequest(Values values) { ChangeStep(values); }
  // The step has already changed when a callback runs, so the move from Enter records FightReady,
  // not Enter.
  void Call(std::string what) { calls.push_back(what + " at " + FightStepName(CurrentStep())); }
  EventCenter::EventHandler m_handler;
};

class YarvBaseGameStateTest : public ClientTest {
 protected:
  void SetUp() override {
    // The base goes first so that its static reset is over before the mode registers its handler.
    ClientTest::SetUp();
    mode.Enter();
  }
  void Request(Step step) { EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(step)}); }
  StepMode mode;
};

TEST_F(YarvBaseGameStateTest, TwoRequestsInOneFrameApplyOnTwoFramesInOrder) {
  Request(Step::FightReady);
  Request(Step::Fighting);
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::FightReady);
  EXPECT_EQ(mode.QueuedStepCount(), 1u);
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::Fighting);
}

TEST_F(YarvBaseGameStateTest, AnUnmatchedRequestIsDroppedAndTheNextIsTriedOnTheNextFrame) {
  // Only FightEnd has an entry to AllEnd, so from Enter this request matches nothing. It uses up
  // the frame without logging an error.
  Request(Step::AllEnd);
  Request(Step::FightReady);
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::Enter);
  EXPECT_TRUE(mode.calls.empty());
  EXPECT_TRUE(Errors().empty());
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::FightReady);
}

TEST_F(YarvBaseGameStateTest, AnExactFromBeatsAnyStateWhateverTheOrderAndTheFirstExactWins) {
  Request(Step::FightReady);
  mode.Frame();
  Request(Step::Fighting);
  mode.Frame();
  Request(Step::FightReady);  // no exact entry from Fighting
  mode.Frame();               // the callback's own FightEnd request was queued first
  // The step is now FightEnd, which has no exact entry to FightReady either, so the AnyState entry
  // answers.
  mode.Frame();
  EXPECT_EQ(mode.calls, (std::vector<std::string>{"ready from enter at FightReady", "fighting at Fighting",
                                                  "end at FightEnd", "ready from any at FightReady"}));
}

TEST_F(YarvBaseGameStateTest, ACallbacksOwnRequestAppliesOneFrameLaterAtTheEarliest) {
  Request(Step::FightReady);
  Request(Step::Fighting);
  mode.Frame();
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::Fighting);
  // The request left is FightEnd, queued by the Fighting callback during the second frame.
  EXPECT_EQ(mode.QueuedStepCount(), 1u);
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::FightEnd);
}

TEST_F(YarvBaseGameStateTest, AMatchedEntryWithoutCallbackLogsAndKeepsTheStep) {
  for (Step s : {Step::FightReady, Step::Fighting}) {
    Request(s);
    mode.Frame();
  }
  // This third frame applies the FightEnd request that the Fighting callback queued.
  mode.Frame();
  ASSERT_EQ(mode.CurrentStep(), Step::FightEnd);
  Request(Step::AllEnd);
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::FightEnd);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"FightEnd to AllEnd do error"}));
}

TEST_F(YarvBaseGameStateTest, EnteringTwiceKeepsTheTableAndAnEmptyQueueChangesNothing) {
  const size_t size = mode.ChangeStepFuntions()->size();
  mode.Leave();
  mode.Enter();
  EXPECT_EQ(mode.ChangeStepFuntions()->size(), size);
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::Enter);
  EXPECT_TRUE(mode.calls.empty());
}

TEST_F(YarvBaseGameStateTest, LeavingDropsTheQueuedRequests) {
  Request(Step::FightReady);
  mode.Leave();
  mode.Enter();
  mode.Frame();
  EXPECT_EQ(mode.CurrentStep(), Step::Enter);
  EXPECT_TRUE(mode.calls.empty());
}

TEST_F(YarvBaseGameStateTest, BadRequestsAndThrowingCallbacksAreLogged) {
  // A plain integer is not accepted as a step, nor is an empty value list; each logs one error and
  // queues nothing.
  EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(4)});
  EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {});
  EXPECT_EQ(mode.QueuedStepCount(), 0u);
  EXPECT_EQ(Errors().size(), 2u);
  ClearLog();
  Request(Step::Movie);
  mode.Frame();
  // The step is set before the callback runs, so the throw does not undo the move.
  EXPECT_EQ(mode.CurrentStep(), Step::Movie);
  EXPECT_FALSE(Errors().empty());
}

}  // namespace
}  // namespace yarv::testing

// The timeline's tasks and their scheduler: waits, entering, running, ending, looping, pausing
// and stopping, frame by frame in single precision.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "fightview/TimeLineCondition.h"
#include "fightview/TimeLineController.h"
#include "fightview/TimeLineTask.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

// Counts its steps and exits; journals pauses as "<name>+" and continues as "<name>-".
class StepTask : public TimeLineTask {
 public:
  // Returns the current state unchanged, so a step never ends the task by itself. The tests
  // therefore see the end that comes from the elapsed time or from a stop.
  TaskState InternalExecute(float deltaTime) override {
    ++executes;
    lastStep = deltaTime;
    if (onExecute) onExecute();
    return taskState();
  }
  void DoPause(bool pause) override {
    // Throws before the journal entry and before the base class changes the state, so a failed
    // pause leaves no trace of this task.
    if (failing) throw std::runtime_error("task failed");
    if (journal) journal->push_back(Object()->Name() + (pause ? "+" : "-"));
    TimeLineTask::DoPause(pause);
  }
  void Exit() override {
    // Counted before the base class runs its own exit, so an exit is recorded whichever way it was
    // reached.
    ++exits;
    if (onExit) onExit();
    TimeLineTask::Exit();
  }
  int executes = 0;
  int exits = 0;
  float lastStep = 0;
  bool failing = false;
  // Points at the fixture's journal, which the tasks of a test share, so the entries show the
  // order across tasks.
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onExecute, onExit;
};

// Answers a set value and counts the questions.
class AnswerCondition : public TimeLineCondition {
 public:
  bool Enterable(TimeLineTask*) override {
    // The count shows where a combined check stopped asking, which the result alone would not
    // reveal.
    ++asked;
    return answer;
  }
  bool answer = true;
  int asked = 0;
};

class TimeLineControllerTest : public ClientTest {
 protected:
  // A task with its authored values, taken by the next creation step.
  StepTask* Task(float startTime = 0, float playTime = 3, std::string name = "task") {
    auto* t = E().CreateObject(std::move(name))->AddComponent<StepTask>();
    t->startTime = startTime;
    t->playTime = playTime;
    // The times are set after AddComponent has returned, so the flag is cleared to have them taken
    // up when the task is created for its run.
    t->intied = false;
    t->journal = &journal;
    return t;
  }
  TimeLineController& C() { return *TimeLineController::Instance(); }
  // Moves the controller alone. The engine is not stepped, so scene components such as conditions
  // do not update here.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) C().Update();
  }
  std::vector<std::string> journal;
};

TEST_F(TimeLineControllerTest, AWaitRunsDownInFixedStepsAndTheTaskRunsFromTheNextFrame) {
  StepTask* now = Task(0);
  StepTask* later = Task(0.1f);
  C().AddTask(now);
  C().AddTask(later);
  EXPECT_EQ(now->taskState(), TaskState::Waiting);

  C().Update();
  EXPECT_TRUE(C().IsRunning(now));
  EXPECT_EQ(now->executes, 0);  // entered in the waiting pass: first executed next frame

  // Repeats the subtraction one step at a time, as the countdown does, because the result is
  // compared exactly and a single 3 * 0.033 could round differently. The first Update above
  // already took one step, so two more updates make three subtractions: 0.1 - 0.099 leaves about
  // 0.001.
  float wait = 0.1f;
  for (int i = 0; i < 2; ++i) {
    wait -= 0.033f;
    C().Update();
  }
  wait -= 0.033f;
  EXPECT_NEAR(wait, 0.001f, 1e-6f);
  EXPECT_EQ(later->runtimeWaitTime(), wait);
  EXPECT_TRUE(C().IsWaiting(later));
  // The fourth step takes the wait from 0.001 to about -0.032, so the task enters. The other task
  // entered in the first frame and has run in the three since.
  C().Update();
  EXPECT_TRUE(C().IsRunning(later));
  EXPECT_EQ(later->taskState(), TaskState::Running);
  EXPECT_EQ(later->executes, 0);
  EXPECT_EQ(now->executes, 3);
  EXPECT_EQ(now->ElapsedTime(), 0.033f + 0.033f + 0.033f);
}

TEST_F(TimeLineControllerTest, StepsFollowTheEngineTimeScaleAndTheTaskTimeScale) {
  struct Case {
    float engineScale, taskScale, step;
  };
  // The step is 0.033 times both scales: 0.033 * 2 = 0.066, and 0.033 * 0.5 = 0.0165. An engine
  // scale of 0 gives a step of 0.
  const Case cases[] = {{1, 1, 0.033f}, {2, 1, 0.066f}, {0, 1, 0}, {1, 0.5f, 0.0165f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.engineScale) + " x " + std::to_string(c.taskScale));
    // Restored for each case so that the task enters at normal speed, whatever scale the case
    // before left behind.
    E().Time().timeScale = 1;
    StepTask* running = Task(0);
    running->timeScale = c.taskScale;
    // A wait of 0.01 is shorter than one unscaled step, so the task enters within the three frames
    // unless the engine scale is 0 and the countdown stands still.
    StepTask* waiting = Task(0.01f);
    C().AddTask(running);
    C().Update();
    C().AddTask(waiting);
    E().Time().timeScale = c.engineScale;
    Frames(3);
    EXPECT_EQ(running->ExecuteDeltaTime(), c.step);
    EXPECT_EQ(running->ElapsedTime(), c.step + c.step + c.step);
    EXPECT_EQ(C().IsWaiting(waiting), c.engineScale == 0);
    C().StopAllTasks();
  }
}

TEST_F(TimeLineControllerTest, ATaskEndsOnceItsElapsedTimeReachesItsLifeTime) {
  StepTask* half = Task(0, 0.033f);  // 0.0165 s a frame: ends on its second step
  half->timeScale = 0.5f;
  // A negative play time gives a life time of 0, not a task that is refused. It enters, executes
  // once and ends after that step.
  StepTask* negative = Task(0, -1);
  EXPECT_EQ(negative->lifeTime(), 0);
  C().AddTask(half);
  C().AddTask(negative);
  C().Update();
  // The first update lets both tasks enter and the second gives each its first step. That ends the
  // negative one, while the other stands at 0.0165 of 0.033.
  C().Update();
  EXPECT_EQ(negative->executes, 1);
  EXPECT_EQ(negative->exits, 1);
  EXPECT_FALSE(C().IsRunning(negative));
  EXPECT_EQ(negative->taskState(), TaskState::End);
  // The flag is cleared at the end, which is the state a task is in before it is added.
  EXPECT_FALSE(negative->intied);
  EXPECT_TRUE(C().IsRunning(half));
  C().Update();
  EXPECT_EQ(half->executes, 2);
  EXPECT_EQ(half->exits, 1);
  EXPECT_EQ(C().RunningTaskCount(), 0);
}

TEST_F(TimeLineControllerTest, EnterConditionsCombineByTheirCheckTypeAndStopAtTheAnswer) {
  using T = TimeLineConditionCheckType;
  struct Case {
    T type;
    std::vector<bool> answers;
    bool enters;
    int asked;
  };
  // And stops at the first false, Or at the first true. Not refuses at the first true, so it
  // enters when no condition holds. Nor enters at the first false, so {true, false, true} is
  // settled after two questions and {true, true} is refused.
  const Case cases[] = {
      {T::And, {true, false, true}, false, 2}, {T::And, {true, true}, true, 2},   {T::Or, {false, true, false}, true, 2},
      {T::Or, {false, false}, false, 2},       {T::Not, {false, true}, false, 2}, {T::Not, {false, false}, true, 2},
      {T::Nor, {true, true}, false, 2},        {T::Nor, {true, false, true}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " case " + std::to_string(&c - cases));
    StepTask* task = Task(0);
    task->conditionCheckType = c.type;
    std::vector<AnswerCondition*> conditions;
    for (bool answer : c.answers) {
      auto* cond = E().CreateObject("cond")->AddComponent<AnswerCondition>();
      cond->answer = answer;
      conditions.push_back(cond);
      task->enterableConditions.emplace_back(cond);
    }
    task->enterableConditions.insert(task->enterableConditions.begin(), nullptr);  // dropped first
    C().AddTask(task);
    C().Update();
    int asked = 0;
    for (auto* cond : conditions) asked += cond->asked;
    EXPECT_EQ(asked, c.asked);
    // The null entry has gone from the task's own list, so the size matches the answers again and
    // the check type never sees it.
    EXPECT_EQ(task->enterableConditions.size(), c.answers.size());
    EXPECT_EQ(C().IsRunning(task), c.enters);
    EXPECT_FALSE(C().IsWaiting(task));  // a refused task is reset and dropped
    EXPECT_EQ(task->taskState(), c.enters ? TaskState::Running : TaskState::End);
    EXPECT_EQ(task->intied, c.enters);
    // Asserted for tasks that entered; for a refused one the flag is left open.
    EXPECT_TRUE(task->entered() || !c.enters);
    C().StopAllTasks();
  }
}

TEST_F(TimeLineControllerTest, AnInactiveTaskFailsToEnter) {
  StepTask* task = Task(0);
  // An inactive object is refused like a failed condition: the task leaves the queue, does not
  // run, and reads as ended.
  task->Object()->SetActive(false);
  C().AddTask(task);
  C().Update();
  EXPECT_EQ(C().RunningTaskCount(), 0);
  EXPECT_EQ(C().TaskCount(), 0);
  EXPECT_EQ(task->taskState(), TaskState::End);
}

TEST_F(TimeLineControllerTest, ALoopedTaskGetsANewIdAndWaitsAgain) {
  StepTask* task = Task(0.05f, 0.033f);
  // Set after the task exists, so that adding it hands out 40. The loop then takes 41, which
  // leaves 42 as the next free number.
  TimeLineTask::set_idValue(40);
  task->loop = true;
  C().AddTask(task);
  EXPECT_EQ(task->ID(), 40);
  Frames(2);  // waits 0.05 - 0.033, then enters
  ASSERT_TRUE(C().IsRunning(task));
  // The running pass comes before the waiting pass. The step ends the task and queues it again,
  // and the waiting pass of the same frame already counts down the new wait.
  C().Update();  // one step ends it; it is queued again
  EXPECT_EQ(task->exits, 1);
  EXPECT_EQ(task->ID(), 41);
  EXPECT_EQ(TimeLineTask::_idValue(), 42);
  EXPECT_TRUE(C().IsWaiting(task));
  EXPECT_FALSE(C().IsRunning(task));
  // Checked in the same frame's waiting pass: one step off the fresh 0.05 s wait.
  EXPECT_EQ(task->runtimeWaitTime(), 0.05f - 0.033f);
  // The remaining 0.017 is less than one step, so the task enters again. It has not executed in
  // this round, so the count stays at 1.
  C().Update();
  EXPECT_TRUE(C().IsRunning(task));
  EXPECT_EQ(task->executes, 1);
}

TEST_F(TimeLineControllerTest, PausesWalkWaitingThenRunningTasksAndRestoreTheStateBefore) {
  StepTask* a = Task(0, 3, "a");
  StepTask* b = Task(0, 3, "b");
  StepTask* c = Task(1, 3, "c");
  StepTask* d = Task(1, 3, "d");
  C().AddTask(b);
  C().AddTask(a);
  C().Update();  // the waiting pass walks newest first: a, then b, start running
  C().AddTask(d);
  C().AddTask(c);

  C().PauseAllTasks();
  // A second pause must not store Pause as the state to go back to. If it did, continuing would
  // leave the task paused instead of Running.
  C().PauseTask(a);  // twice
  EXPECT_EQ(journal, (std::vector<std::string>{"d+", "c+", "a+", "b+", "a+"}));
  // Held for an exact comparison: a paused task keeps its remaining wait, however many frames
  // pass.
  const float waitLeft = d->runtimeWaitTime();
  Frames(3);
  EXPECT_EQ(a->executes, 0);
  EXPECT_EQ(d->runtimeWaitTime(), waitLeft);

  journal.clear();
  C().ContinueAllTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"d-", "c-", "a-", "b-"}));
  EXPECT_EQ(a->taskState(), TaskState::Running);
  EXPECT_EQ(d->taskState(), TaskState::Waiting);
  C().Update();
  EXPECT_EQ(a->executes, 1);
  C().PauseTask(nullptr);
  C().ContinueTask(nullptr);
}

TEST_F(TimeLineControllerTest, ATaskErrorEndsThePauseWalkAndTheNextWalkStartsAfresh) {
  StepTask* a = Task(1, 3, "a");
  StepTask* bad = Task(1, 3, "bad");
  StepTask* c = Task(1, 3, "c");
  C().AddTask(a);
  C().AddTask(bad);
  C().AddTask(c);
  bad->failing = true;
  // The error reaches the caller. The walk goes oldest first, so "a" is already paused, "bad"
  // throws, and "c" is not reached.
  EXPECT_THROW(C().PauseAllTasks(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"a+"}));
  EXPECT_EQ(C().TaskCount(), 3);
  journal.clear();
  bad->failing = false;
  // The walk starts at the first task again instead of resuming after "bad". It also visits "bad"
  // and "c", which were never paused.
  C().ContinueAllTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"a-", "bad-", "c-"}));
}

TEST_F(TimeLineControllerTest, StoppingExitsWaitingAndRunningTasks) {
  StepTask* running = Task(0);
  StepTask* waiting = Task(5);
  C().AddTask(running);
  C().Update();
  C().AddTask(waiting);
  C().AddTask(waiting);  // queued once
  C().AddTask(nullptr);
  // The second add and the null are ignored, and the running task is not part of this count, which
  // covers waiting tasks.
  EXPECT_EQ(C().TaskCount(), 1);

  // A targeted stop acts on running tasks. For a waiting one it returns false, runs no exit and
  // leaves the task in the queue; StopAllTasks below does reach it.
  EXPECT_FALSE(C().StopTargetTask(waiting));  // only waiting: left alone
  EXPECT_FALSE(C().StopTargetTask(nullptr));
  EXPECT_EQ(waiting->exits, 0);
  EXPECT_TRUE(C().IsWaiting(waiting));

  StepTask* other = Task(0);
  C().AddTask(other);
  C().Update();
  EXPECT_TRUE(C().StopTargetTask(other));
  EXPECT_EQ(other->exits, 1);
  EXPECT_FALSE(C().IsRunning(other));

  C().StopAllTasks();
  EXPECT_EQ(running->exits, 1);
  EXPECT_EQ(waiting->exits, 1);
  EXPECT_EQ(C().TaskCount(), 0);
  EXPECT_EQ(C().RunningTaskCount(), 0);

  StepTask* last = Task(0);
  C().AddTask(last);
  // The task has not had a frame yet, so this shows that a shutdown also exits tasks that are
  // still waiting.
  C().Shutdown();
  EXPECT_EQ(last->exits, 1);
  EXPECT_EQ(C().TaskCount(), 0);
}

TEST_F(TimeLineControllerTest, StopsFromInsideAPassWaitForItsEnd) {
  StepTask* first = Task(0, 3, "first");
  StepTask* stopper = Task(0, 3, "stopper");
  StepTask* target = Task(0, 3, "target");
  // Entered oldest last, so the running pass walks stopper, target, first.
  C().AddTask(stopper);
  C().AddTask(target);
  C().AddTask(first);
  C().Update();
  bool answered = false;
  // The answer is true at once, although the exit itself is put off until the pass is over.
  stopper->onExecute = [&] { answered = C().StopTargetTask(target); };
  C().Update();
  EXPECT_TRUE(answered);
  // The target comes after the stopper in the walk, so it still gets its step in this frame and
  // exits afterwards. Removing it at once would change the list during the walk.
  EXPECT_EQ(target->executes, 1);  // the pass went on after the request
  EXPECT_EQ(first->executes, 1);
  EXPECT_EQ(target->exits, 1);
  EXPECT_FALSE(C().IsRunning(target));

  stopper->onExecute = [&] { C().StopAllTasks(); };
  StepTask* waiting = Task(0, 3, "waiting");
  // With no wait, this task enters in the waiting pass that follows the stop request. The request
  // is carried out after both passes, so it catches this task too.
  C().AddTask(waiting);
  C().Update();
  EXPECT_EQ(first->executes, 2);
  EXPECT_EQ(first->exits, 1);
  EXPECT_EQ(stopper->exits, 1);
  EXPECT_EQ(waiting->exits, 1);  // entered in the waiting pass, then stopped
  EXPECT_EQ(C().TaskCount() + C().RunningTaskCount(), 0);
}

TEST_F(TimeLineControllerTest, ADestroyedTaskIsDroppedByTheNextPass) {
  StepTask* running = Task(0);
  StepTask* waiting = Task(5);
  C().AddTask(running);
  C().Update();
  C().AddTask(waiting);
  E().DestroyImmediate(running->Object());
  E().DestroyImmediate(waiting->Object());
  // The lists still refer to the two destroyed objects at this point, so the walk has to get past
  // them without calling into them. The update then drops them.
  C().PauseAllTasks();
  C().Update();
  EXPECT_EQ(C().RunningTaskCount(), 0);
  EXPECT_EQ(C().TaskCount(), 0);
}

TEST_F(TimeLineControllerTest, AForcedExitConditionResetsItsNodeAtTheTriggerTime) {
  StepTask* node = Task(0);
  // The condition sits on its own object and is driven by the engine, not by the controller. That
  // is why controller updates and engine steps alternate below.
  auto* cond = E().CreateObject("cond")->AddComponent<TimeLineCondition>();
  cond->conditionCheckType = TimeLineCondition::TimeLineConditionType::ForceExit;
  cond->timeLineNode = node;
  cond->triggerTime = 0.06f;
  C().AddTask(node);
  // The first update enters the node and the second gives it 0.033 s, which is below the trigger
  // at 0.06. One more step brings it to 0.066, and the condition then ends it.
  C().Update();
  C().Update();
  E().Step(0.033f);
  EXPECT_EQ(node->taskState(), TaskState::Running);  // 0.033 s run
  C().Update();
  E().Step(0.033f);
  EXPECT_EQ(node->taskState(), TaskState::End);
  // The controller finds the node already ended and drops it without another step, so executes
  // stays at 2 and the exit is counted once.
  C().Update();
  EXPECT_EQ(node->exits, 1);
  EXPECT_EQ(node->executes, 2);
  EXPECT_EQ(C().RunningTaskCount(), 0);
}

TEST_F(TimeLineControllerTest, ExecuteWhilePausedOrEndedOnlyAnswersTheState) {
  StepTask* task = Task(0);
  auto watch = std::make_shared<MathLib::ConstDeltaTimeWatch>();
  watch->constDelteTime = 0.5f;
  // No controller takes part here, so the test makes the calls itself: the task is awakened, then
  // entered, then given its clock.
  task->DoAwake();
  ASSERT_TRUE(task->Enter());
  task->ForceSetWatch(watch);
  EXPECT_EQ(task->Execute(), TaskState::Running);
  EXPECT_EQ(task->ElapsedTime(), 0.5f);
  // A step passed in replaces the clock's 0.5, so the elapsed time goes from 0.5 to 0.75.
  EXPECT_EQ(task->Execute(0.25f), TaskState::Running);
  EXPECT_EQ(task->ElapsedTime(), 0.75f);
  task->DoPause(true);
  // A paused task answers its state without a step, which is why executes is still 2 after three
  // calls of Execute.
  EXPECT_EQ(task->Execute(), TaskState::Pause);
  EXPECT_EQ(task->lastState(), TaskState::Running);
  task->DoPause(false);
  EXPECT_EQ(task->lastState(), TaskState::Pause);
  EXPECT_EQ(task->executes, 2);
  task->Reset();
  EXPECT_NE(task->m_watch(), watch.get());  // the forced clock went with the reset
  EXPECT_EQ(task->Execute(), TaskState::End);
}

}  // namespace
}  // namespace yarv::testing

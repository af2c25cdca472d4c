#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/AsyncOperation.h"
#include "frame/Scheduler.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class SchedulerTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    s = Scheduler::Instance();
    ASSERT_NE(s, nullptr);
  }
  // One scheduler pass; the module loop would pass the frame's times.
  void Pass(float elapse = 0.1f, float realElapse = 0.1f) { s->ModuleUpdate(elapse, realElapse); }
  // Ends the current engine frame.
  void NextFrame() { E().Step(0.1f); }
  std::function<void()> Note(const std::string& what) {
    return [this, what] { log.push_back(what); };
  }

  Scheduler* s = nullptr;
  std::vector<std::string> log;
};

TEST_F(SchedulerTest, NextFrameTasksRunInALaterFrameOnly) {
  s->WaitNextFrame([this] {
    log.push_back("A");
    s->WaitNextFrame(Note("B"));  // queued by a task of the step: one frame later
  });
  Pass();  // frame 0
  Pass();
  EXPECT_TRUE(log.empty()) << "never in the frame of the call";
  NextFrame();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  s->WaitNextFrame(Note("C"));  // after the pass (a later module): two frames later
  Pass();                       // a second pass in the same frame runs nothing
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  NextFrame();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  NextFrame();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SchedulerTest, ThrowingTasksAreLoggedAndThePassGoesOn) {
  s->WaitNextFrame([] { throw std::runtime_error("next failed"); });
  s->WaitNextFrame(Note("next ok"));
  s->PostTask([] { throw std::logic_error("post failed"); });
  s->PostTask(nullptr);
  s->PostTask(Note("post ok"));
  Pass();
  NextFrame();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"post ok", "next ok"}));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"std::logic_error: post failed",
                                                "std::runtime_error: next failed_StackTrace:"}));
}

TEST_F(SchedulerTest, PassOrderIsFrameEventPostsNextFrameAsyncTimers) {
  auto op = std::make_shared<engine::AsyncOperation>();
  op->Complete();
  s->WaitNextFrame(Note("next"));
  Pass();  // frame 0: the task becomes due in the next frame
  s->FrameEvent = Note("frame");
  s->WaitTime(0, Note("timer"));
  s->WaitAsync(op, Note("async"));
  s->PostTask(Note("post"));
  NextFrame();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "post", "next", "async", "timer"}));
}

TEST_F(SchedulerTest, PostsFromThePassRunInTheSameDrain) {
  s->PostTask([this] {
    log.push_back("outer");
    s->PostTask(Note("inner"));
  });
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerTest, WorkerPostsRunOnTheMainThreadInTheNextPass) {
  constexpr int kTasks = 2000;
  const std::thread::id mainId = std::this_thread::get_id();
  int ran = 0;  // main thread only
  bool allOnMain = true;
  std::atomic<bool> started{false};
  Scheduler* sched = s;  // obtained on the main thread
  std::thread worker([&] {
    started = true;
    for (int i = 0; i < kTasks; ++i)
      sched->PostTask([&, i] {
        allOnMain = allOnMain && std::this_thread::get_id() == mainId && ran == i;
        ++ran;
      });
  });
  while (!started) std::this_thread::yield();
  // Drains while the worker is still posting.
  for (int i = 0; i < 100000 && ran < kTasks; ++i) Pass();
  worker.join();
  Pass();
  EXPECT_EQ(ran, kTasks);
  EXPECT_TRUE(allOnMain) << "every task ran on the main thread, in posting order";
}

TEST_F(SchedulerTest, StartOperationsFillTheTimerFields) {
  struct Case {
    Scheduler::Timer timer;
    float left, repeat;
    bool unscale;
  } cases[] = {
      {s->WaitTime(2, nullptr), 2, -1, false},
      {s->WaitTimeUnscale(2, nullptr), 2, -1, true},
      {s->RepeatTime(3, nullptr), 3, 3, false},
      {s->RepeatTime(1, 3, nullptr), 1, 3, false},
      {s->RepeatTimeUnscale(3, nullptr), 3, 3, true},
      {s->RepeatTimeUnscale(1, 3, nullptr), 1, 3, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.timer->mLeftTime, c.left);
    EXPECT_EQ(c.timer->leftTime, c.left);
    EXPECT_EQ(c.timer->mRepeatTime, c.repeat);
    EXPECT_EQ(c.timer->repeatTime, c.repeat);
    EXPECT_EQ(c.timer->unscale, c.unscale);
  }
}

TEST_F(SchedulerTest, TimersFireOnTimeWithoutCarryingTheOvershoot) {
  auto zero = s->WaitTime(0, Note("zero"));
  EXPECT_TRUE(log.empty());
  Pass(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"zero"})) << "0 s: the next pass, even with no time";
  log.clear();
  auto repeat = s->RepeatTime(1, Note("repeat"));
  Pass(2.5f, 2.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"repeat"})) << "at most once per pass";
  EXPECT_EQ(repeat->leftTime, 1) << "the overshoot of 1.5 s is dropped";
  Pass(0.5f, 0.5f);
  Pass(0.5f, 0.5f);
  EXPECT_EQ(log.size(), 2u);
  // Timers due in the same pass fire in the order they were started.
  log.clear();
  s->StopTimer(repeat);
  s->WaitTime(0.3f, Note("first"));
  s->WaitTime(0.1f, Note("second"));
  Pass(0.5f, 0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerTest, ScaledTimersStandStillAtTimeScaleZero) {
  E().Time().timeScale = 0;
  s->WaitTime(1, Note("scaled"));
  s->WaitTimeUnscale(1, Note("unscaled"));
  s->RepeatTimeUnscale(1, 0.5f, Note("repeat"));
  for (int i = 0; i < 5; ++i) {
    E().Step(0.5f);
    Pass(E().Time().deltaTime, E().Time().unscaledDeltaTime);
  }
  // 2.5 s of real time: the repeat fired at 1, 1.5, 2 and 2.5 s.
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "repeat", "repeat", "repeat", "repeat"}));
}

TEST_F(SchedulerTest, StoppedAndRestartedTimers) {
  auto t = s->WaitTime(0, Note("stopped"));
  s->StopTimer(t);
  Pass();
  EXPECT_TRUE(log.empty()) << "stopped before its first pass: never runs";
  s->ReStartTimer(t);
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
  // A restart in the frame of a stop is cancelled by it.
  auto r = s->RepeatTime(0.1f, Note("r"));
  Pass();
  s->StopTimer(r);
  s->ReStartTimer(r);
  Pass();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"stopped", "r"}));
  // A task that stops its own timer.
  Scheduler::Timer self;
  self = s->RepeatTime(0.1f, [&] {
    log.push_back("self");
    s->StopTimer(self);
  });
  Pass();
  Pass();
  EXPECT_EQ(std::count(log.begin(), log.end(), "self"), 1);
  s->StopTimer(nullptr);
  s->ReStartTimer(nullptr);
  s->StopTimer(std::make_shared<TimeNotifier::Timer>());  // not running: nothing
  Pass();
  EXPECT_EQ(Errors(), (std::vector<std::string>{"StopTimer timer can't be null", "ReStartTimer timer can't be null"}));
}

TEST_F(SchedulerTest, ThrowingRepeaterIsRemovedAndLogged) {
  int calls = 0;
  s->RepeatTime(0.1f, [&] {
    ++calls;
    throw std::runtime_error("tick failed");
  });
  s->RepeatTime(0.1f, nullptr);  // an empty task counts as throwing
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0], "std::runtime_error: tick failed");
  EXPECT_EQ(Errors()[1], "std::bad_function_call: bad_function_call");
}

TEST_F(SchedulerTest, AsyncWaitsReportProgressChangesThenComplete) {
  auto quiet = std::make_shared<engine::AsyncOperation>();
  auto moving = std::make_shared<engine::AsyncOperation>();
  std::vector<float> progress;
  s->WaitAsync(quiet, [&](float p) { progress.push_back(-p); }, Note("quiet done"));
  s->WaitAsync(moving, [&](float p) { progress.push_back(p); }, Note("moving done"));
  Pass();
  moving->SetProgress(0.5f);
  Pass();
  Pass();
  moving->SetProgress(0.75f);
  Pass();
  quiet->Complete();
  moving->Complete();
  Pass();
  Pass();
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.75f})) << "changes only, never the final value, never at 0";
  EXPECT_EQ(log, (std::vector<std::string>{"quiet done", "moving done"}));
  // Completion callbacks that throw, or are empty, are logged; the wait is dropped all the same.
  auto done = std::make_shared<engine::AsyncOperation>();
  done->Complete();
  s->WaitAsync(done, [] { throw std::runtime_error("complete failed"); });
  s->WaitAsync(done, nullptr);
  s->WaitAsync(nullptr, Note("never"));
  Pass();
  Pass();
  EXPECT_EQ(Errors(), (std::vector<std::string>{"std::runtime_error: complete failed",
                                                "std::bad_function_call: bad_function_call"}));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, RunsInTheModuleLoopOfTheBootObject) {
  YarvBaseSettings settings;
  settings.m_CreateGameEntry = false;
  E().CreateObject("boot")->AddComponent<YarvBaseComponent>(settings);
  s->WaitTime(0.25f, Note("timer"));
  s->WaitNextFrame(Note("next"));
  // Frame 0: the scheduler joins the module list after the first fixed-step pass, so the frame's
  // update pass runs it: the next-frame task becomes due and 0.1 s is counted.
  E().Step(0.1f);
  EXPECT_TRUE(log.empty());
  E().Step(0.1f);  // frame 1: the task runs; 0.2 s counted
  EXPECT_EQ(log, (std::vector<std::string>{"next"}));
  E().Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "timer"}));
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv

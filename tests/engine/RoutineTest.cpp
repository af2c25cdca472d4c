/*
 * Drives the engine's coroutines frame by frame and checks in which frame and phase each step
 * runs. Note stamps a step with the frame count into the shared g_log, and Probe adds "late" in
 * its OnLateUpdate, so the order of entries shows on which side of that phase a step fell. The
 * fixture spends one frame on starting the host and then clears the log, so tests begin at frame
 * 1. Routines report through raw pointers to a test's locals, which must outlive them. One test
 * does without host and scheduler and calls MoveNext itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"

namespace engine {
namespace {

std::vector<std::string> g_log;

// Entries read like "first@1". The frame comes from the current engine, so this only works while
// one exists.
void Note(const std::string& what) { g_log.push_back(what + "@" + std::to_string(Engine::Current().Time().frameCount)); }

// Runs a callback once in its next OnUpdate, and logs the frame's phases.
class Probe : public Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void OnUpdate() override {
    if (auto f = std::move(onUpdate)) {
      // A moved-from std::function is in an unspecified state, so it is cleared by hand. Doing it
      // before the call lets the callback set a new one for the next frame.
      onUpdate = nullptr;
      f();
    }
  }
  void OnLateUpdate() override { g_log.push_back("late"); }
};

// The operation is taken by value, so the coroutine frame keeps its own share of it while
// suspended.
Routine Sequence(std::shared_ptr<AsyncOperation> op) {
  Note("first");
  co_yield nullptr;
  Note("next-frame");
  co_yield WaitForEndOfFrame{};
  Note("end-of-frame");
  co_yield WaitForSeconds{0.5f};
  Note("half-second");
  co_yield op;
  Note("operation");
}

Routine Inner() {
  Note("inner-first");
  co_yield nullptr;
  Note("inner-last");
}

Routine Outer() {
  Note("outer-first");
  // Yielding a routine starts it on the same host and holds this one back until it has ended.
  co_yield Inner();
  Note("outer-after-inner");
}

// Lives as a local in a coroutine frame. The loop around it never ends, so its destructor can only
// run when the frame itself is destroyed.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

Routine Forever(bool* destroyed, int* steps) {
  Sentinel s{destroyed};
  for (;;) {
    ++*steps;
    co_yield nullptr;
  }
}

Routine Throws(int* steps) {
  ++*steps;
  co_yield nullptr;
  ++*steps;
  throw std::runtime_error("routine failed");
}

// The counter reads 1 while the wait is pending and 2 once it is over, whatever the kind of wait.
Routine Timed(Wait wait, int* steps) {
  ++*steps;
  co_yield wait;
  ++*steps;
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    host = e.CreateObject("host")->AddComponent<Probe>();
    e.Step(0.25f);  // host started; frame 1 is next
    g_log.clear();
  }
  Engine e;
  Probe* host = nullptr;
};

TEST_F(RoutineTest, WaitsResumeInTheirFramesAndPhases) {
  auto op = std::make_shared<AsyncOperation>();
  // Starting from inside OnUpdate puts the first step in the Update phase of frame 1.
  host->onUpdate = [&] { e.Routines().Start(host, Sequence(op)); };
  e.Step(0.25f);  // frame 1: first step inside Start (in Update), nothing else yet
  EXPECT_EQ(g_log, (std::vector<std::string>{"first@1", "late"}));
  g_log.clear();
  e.Step(0.25f);  // frame 2: next frame after Update, then the end of that same frame
  EXPECT_EQ(g_log, (std::vector<std::string>{"next-frame@2", "late", "end-of-frame@2"}));
  g_log.clear();
  e.Step(0.25f);  // 0.25 s of the half second
  EXPECT_EQ(g_log, (std::vector<std::string>{"late"}));
  g_log.clear();
  // The wait began at the end of frame 2, so frames 3 and 4 add 0.25 s each. These values are
  // exact in binary, so the sum reaches 0.5 without rounding into a fifth frame.
  e.Step(0.25f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"half-second@4", "late"}));
  g_log.clear();
  e.StepFrames(2, 0.25f);
  // Complete does not resume the routine by itself; that happens in the next frame, which is frame
  // 7.
  op->Complete();
  EXPECT_TRUE(g_log.size() == 2 && g_log[0] == "late") << "nothing until the operation is done";
  g_log.clear();
  e.Step(0.25f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"operation@7", "late"}));
  EXPECT_EQ(e.Routines().Count(host), 0u);
}

TEST_F(RoutineTest, StartedBetweenFramesWaitsForTheComingFrame) {
  int steps = 0;
  e.Routines().Start(host, Timed(Wait(), &steps));
  EXPECT_EQ(steps, 1) << "the first step runs inside Start";
  e.Step(0.1f);
  EXPECT_EQ(steps, 2);
  // An end-of-frame wait yielded between frames resumes at the end of the coming frame.
  int eof = 0;
  e.Routines().Start(host, Timed(WaitForEndOfFrame{}, &eof));
  e.Step(0.1f);
  EXPECT_EQ(eof, 2);
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealtimeWaitsDoNot) {
  e.Time().timeScale = 0;
  int scaled = 0, realtime = 0, zero = 0;
  e.Routines().Start(host, Timed(WaitForSeconds{0.5f}, &scaled));
  e.Routines().Start(host, Timed(WaitForSecondsRealtime{0.5f}, &realtime));
  e.Routines().Start(host, Timed(WaitForSeconds{0}, &zero));
  // Four frames make one second of real time and none of scaled time, so only the real-time wait
  // and the zero wait end.
  e.StepFrames(4, 0.25f);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(realtime, 2);
  EXPECT_EQ(zero, 2) << "a zero wait is over in the next frame even without time";
  e.Time().timeScale = 1;
  e.StepFrames(2, 0.25f);
  EXPECT_EQ(scaled, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsOnTheHostAndIsWaitedFor) {
  e.Routines().Start(host, Outer());
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer-first@1", "inner-first@1"}));
  // The inner routine is registered on the host in its own right, so both are counted.
  EXPECT_EQ(e.Routines().Count(host), 2u);
  g_log.clear();
  e.Step(0.1f);  // frame 1: the inner routine ends
  e.Step(0.1f);  // frame 2: the outer one resumes
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner-last@1", "late", "outer-after-inner@2", "late"}));
  EXPECT_EQ(e.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAndHostDestructionEndTheRoutine) {
  bool destroyed = false;
  int steps = 0;
  Routine r = e.Routines().Start(host, Forever(&destroyed, &steps));
  e.StepFrames(2, 0.1f);
  // One step inside Start and one in each of the two frames.
  EXPECT_EQ(steps, 3);
  e.Routines().Stop(r);
  e.StepFrames(2, 0.1f);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(r.IsFinished());
  // Stop ends the routine, but the coroutine frame lives on while r refers to it. Assigning an
  // empty Routine lets go of it and runs the Sentinel's destructor.
  r = Routine();
  EXPECT_TRUE(destroyed) << "the frame goes with its last handle";

  bool destroyed2 = false;
  int steps2 = 0;
  // The returned handle is dropped, so the scheduler alone keeps this routine alive and must
  // release it when the host goes.
  e.Routines().Start(host, Forever(&destroyed2, &steps2));
  e.Destroy(host->Object());
  e.StepFrames(3, 0.1f);
  // Destroy takes effect later in the frame, not at the call: one step in Start plus one in that
  // frame makes 2.
  EXPECT_EQ(steps2, 2) << "stepped once in the frame of the destruction, then never";
  EXPECT_TRUE(destroyed2);
  // Starting an empty routine does nothing and gives an empty one back.
  EXPECT_TRUE(e.Routines().Start(e.CreateObject("x")->AddComponent<Probe>(), Routine()) == Routine());
}

TEST_F(RoutineTest, ThrowingStepIsLoggedAndEndsTheRoutine) {
  int steps = 0;
  Routine r = e.Routines().Start(host, Throws(&steps));
  // The second step throws in the first of these frames. The exception stays inside the scheduler,
  // and the other two frames run as usual.
  e.StepFrames(3, 0.1f);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(r.IsFinished());
  ASSERT_EQ(e.Log().Count(LogLevel::Exception), 1u);
  EXPECT_EQ(e.Log().Entries().back().text, "routine failed");
}

TEST_F(RoutineTest, EndOfFrameWaitYieldedAtEndOfFrameResumesOneFrameLater) {
  int steps = 0;
  host->onUpdate = [&] {
    // The lambda captures nothing and takes the pointer as a parameter, which is copied into the
    // coroutine frame. A capture would live in the temporary lambda object, which is gone by the
    // time the routine resumes.
    e.Routines().Start(host, [](int* n) -> Routine {
      for (int i = 0; i < 3; ++i) {
        ++*n;
        co_yield WaitForEndOfFrame{};
      }
    }(&steps));
  };
  e.Step(0.1f);
  // One step in Update and one at the end of the frame. The wait yielded by that second step must
  // not be served in the same pass, or the count would be 3.
  EXPECT_EQ(steps, 2) << "started in Update: the first end-of-frame is this frame's";
  e.Step(0.1f);
  EXPECT_EQ(steps, 3);
}

TEST(RoutineAlone, StepsWithoutAHost) {
  int steps = 0;
  Routine r = Timed(WaitForSeconds{2}, &steps);
  EXPECT_EQ(steps, 0) << "nothing runs before the first step";
  // MoveNext runs to the next yield at once. The two seconds are only reported through Current;
  // keeping to them is up to whoever drives the routine.
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().kind(), Wait::Kind::Seconds);
  EXPECT_FLOAT_EQ(r.Current().seconds(), 2);
  EXPECT_FALSE(r.MoveNext());
  EXPECT_TRUE(r.IsFinished());
  EXPECT_FALSE(r.MoveNext());
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(Routine().MoveNext());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RoutineTest, StopByNameEndsOnlyTheHostsRoutinesOfThatName) {
  bool d1 = false, d2 = false, d3 = false;
  int s1 = 0, s2 = 0, s3 = 0;
  Probe* other = e.CreateObject("other")->AddComponent<Probe>();
  e.Routines().Start(host, Forever(&d1, &s1), "StartRun");
  e.Routines().Start(host, Forever(&d2, &s2), "Other");
  e.Routines().Start(other, Forever(&d3, &s3), "StartRun");
  e.StepFrames(1, 0.1f);
  e.Routines().StopByName(host, "StartRun");
  e.StepFrames(2, 0.1f);
  // One step in Start and one in the single frame before the stop. The others go on for two more
  // frames and reach 4, including the routine of the same name on the other host.
  EXPECT_EQ(s1, 2);
  EXPECT_EQ(s2, 4);
  EXPECT_EQ(s3, 4);
  EXPECT_EQ(e.Routines().Count(host), 1u);
  // The routines still running write to this test's locals as they end: end them before those go.
  e.Routines().StopByName(host, "Other");
  e.Routines().StopByName(other, "StartRun");
}

}  // namespace
}  // namespace engine

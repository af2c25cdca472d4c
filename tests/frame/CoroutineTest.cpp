/*
 * Pins the order, the exact frame and the error behaviour of calls that run later: polled
 * conditions, per-object callbacks, delayed calls and controllers around routines. Callbacks
 * append their name and the frame number to one shared log, so a single comparison settles both
 * order and timing. Polled tests drive the host by hand, which leaves the frame count alone, while
 * the others step the engine, which advances it. The fixture steps once before each test, so every
 * test begins outside a frame with the count at 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/CoroutineController.h"
#include "frame/CoroutineExtensions.h"
#include "frame/CoroutineTool.h"
#include "frame/Scheduler.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using engine::Routine;

// Runs a callback once in its next OnUpdate.
class UpdateProbe : public engine::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void OnUpdate() override {
    if (auto f = std::move(onUpdate)) {
      // A moved-from std::function has an unspecified value, so it is cleared explicitly. This
      // happens before the call, so a callback may install its own successor for a later update.
      onUpdate = nullptr;
      f();
    }
  }
};

class CoroutineTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    probe = E().CreateObject("probe")->AddComponent<UpdateProbe>();
    // Runs frame 0, so the next step is frame 1. It also leaves 0.1 s as the last frame's time,
    // which the interval test counts in its immediate first step.
    E().Step(0.1f);
  }
  int64_t Frame() { return E().Time().frameCount; }
  std::function<void()> Note(const std::string& what) {
    // The name is captured by value because the returned function outlives the argument. The frame
    // is read when the note is called, not when it is made.
    return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
  }
  // One pass of the tool's host.
  void HostPass(float elapse = 0.1f) { CoroutineTool::Instance()->Host()->ModuleUpdate(elapse, elapse); }

  UpdateProbe* probe = nullptr;
  std::vector<std::string> log;
};

// ---- polled calls and per-object callbacks ----

TEST_F(CoroutineTest, PolledCallsRunInTheNextPassNewestFirst) {
  CoroutineTool* tool = CoroutineTool::Instance();
  bool ready = false;
  tool->StartCoroutine(Note("A"), [&] { return ready; });
  tool->StartCoroutine(Note("B"), [&] { return ready; });
  // A null condition counts as already met, so this one runs in the first pass while A and B still
  // wait for ready.
  tool->StartCoroutine(Note("always"), nullptr);
  EXPECT_TRUE(log.empty()) << "nothing runs inside the call";
  HostPass();
  EXPECT_EQ(log, (std::vector<std::string>{"always@1"}));
  ready = true;
  HostPass();
  // Both passes log frame 1 because only the host was updated. B was added after A and comes
  // first, so a pass visits the newest entry first.
  EXPECT_EQ(log, (std::vector<std::string>{"always@1", "B@1", "A@1"}));
  EXPECT_EQ(tool->Host()->PendingCount(), 0u);
}

TEST_F(CoroutineTest, ConditionWithoutFunctionIsAPerFrameTask) {
  CoroutineTool* tool = CoroutineTool::Instance();
  int count = 0;
  // With no function the condition does the work itself: it is polled once a pass until it returns
  // true. The third poll ends it, so the last two of the five passes leave count at 3.
  tool->StartCoroutine(nullptr, [&] { return ++count == 3; });
  for (int i = 0; i < 5; ++i) HostPass();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(tool->Host()->PendingCount(), 0u);
}

TEST_F(CoroutineTest, ThrowingConditionLeavesThePassAndStays) {
  CoroutineTool* tool = CoroutineTool::Instance();
  int polls = 0;
  tool->StartCoroutine(Note("done"), [&]() -> bool {
    // The first poll throws out of the host's update before the entry can be removed, so one call
    // is still pending. The next pass polls again, gets true and runs the note.
    if (++polls == 1) throw std::runtime_error("not yet");
    return true;
  });
  EXPECT_THROW(HostPass(), std::runtime_error);
  EXPECT_EQ(tool->Host()->PendingCount(), 1u);
  HostPass();
  EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
}

TEST_F(CoroutineTest, PerObjectCallbacksOneForEachObject) {
  CoroutineTool* tool = CoroutineTool::Instance();
  engine::SceneObject* obj = E().CreateObject("obj");
  std::vector<float> seen;
  tool->StartUpdate(obj, [&](float dt) { seen.push_back(dt); });
  // A second callback for the same object is ignored and does not replace the first; otherwise -1
  // would show up in seen.
  tool->StartUpdate(obj, [&](float) { seen.push_back(-1); });
  HostPass(0.25f);
  EXPECT_EQ(seen, std::vector<float>{0.25f}) << "only the first callback of an object";
  tool->StopUpdate(obj);
  HostPass();
  EXPECT_EQ(seen.size(), 1u);
  // A callback that adds another fails the pass (the addition stands).
  engine::SceneObject* other = E().CreateObject("other");
  // StopUpdate freed obj, so it can be registered again here. Its callback registers other while
  // the host is walking the callbacks, and both count afterwards even though the pass throws.
  tool->StartUpdate(obj, [&](float) { tool->StartUpdate(other, [&](float) { seen.push_back(2); }); });
  EXPECT_THROW(HostPass(), std::logic_error);
  EXPECT_EQ(tool->Host()->UpdateCount(), 2u);
}

// Counts before each yield, so *n is 1 as soon as the routine is started and shows how often it
// has been resumed since.
Routine CountFrames(int* n, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*n;
    co_yield nullptr;
  }
}

TEST_F(CoroutineTest, YieldAndCallbackWaitsForARoutineOrAValue) {
  CoroutineTool* tool = CoroutineTool::Instance();
  int n = 0;
  tool->YieldAndCallback(CountFrames(&n, 2), Note("after routine"));
  tool->YieldAndCallback(engine::Wait(), Note("after frame"));
  EXPECT_EQ(n, 1) << "the routine is started at once";
  // Two waiting calls plus the CountFrames routine that the first one waits for make three.
  EXPECT_EQ(E().Routines().Count(tool->Host()), 3u);
  E().StepFrames(3, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"after frame@1", "after routine@3"}));
  // StopWWW ends a routine started with StartWWW.
  int m = 0;
  engine::Routine r = tool->StartWWW(CountFrames(&m, 10));
  tool->StopWWW(r);
  E().StepFrames(2, 0.1f);
  // The immediate start had already counted 1; after the stop, two more frames add nothing.
  EXPECT_EQ(m, 1);
}

TEST_F(CoroutineTest, ShutdownEndsTheHostsRoutines) {
  CoroutineTool* tool = CoroutineTool::Instance();
  int n = 0;
  tool->StartWWW(CountFrames(&n, 10));
  tool->YieldAndCallback(engine::Wait(), Note("after frame"));
  tool->Shutdown();
  EXPECT_EQ(E().Routines().Count(tool->Host()), 0u);
  E().StepFrames(3, 0.1f);
  EXPECT_EQ(n, 1) << "started at once, never resumed";
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Errors().empty());
}

// Once the host is gone a start is an error and starts nothing; a stop has nothing to stop.
TEST_F(CoroutineTest, WithoutAHostAStartIsAnErrorAndAStopIsQuiet) {
  CoroutineTool* tool = CoroutineTool::Instance();
  int n = 0;
  const engine::Routine r = tool->StartWWW(CountFrames(&n, 10));
  // Destroying the host's object at once makes Host() null, while r still refers to a routine that
  // ran on it. Both stop calls must cope with that without logging.
  E().DestroyImmediate(tool->Host()->Object());
  ASSERT_EQ(tool->Host(), nullptr);
  tool->StopWWW(r);
  tool->StopUpdate(probe->Object());
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(tool->StartWWW(CountFrames(&n, 10)));
  EXPECT_EQ(Errors().size(), 1u);
}

// ---- delayed calls ----

TEST_F(CoroutineTest, DelayInFrames) {
  bool called = false;
  // An integer argument selects the delay in frames, and a float, as in the next test, the delay
  // in seconds.
  EXPECT_NE(CoroutineExtensions::StartCoroutineEx(0, [&] { called = true; }), nullptr);
  EXPECT_TRUE(called) << "0 frames: before the start operation returns";
  probe->onUpdate = [this] {
    CoroutineExtensions::StartCoroutineEx(1, Note("one"));
    CoroutineExtensions::StartCoroutineEx(2, Note("two"));
  };
  E().Step(0.1f);  // frame 1
  EXPECT_EQ(log, (std::vector<std::string>{"one@1"})) << "1 frame from Update: the end of that frame";
  E().Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"one@1", "two@2"}));
  // With no function to call there is nothing to wait for, and no controller is returned.
  EXPECT_EQ(CoroutineExtensions::StartCoroutineEx(1, nullptr), nullptr);
}

TEST_F(CoroutineTest, DelayInScaledSeconds) {
  CoroutineExtensions::StartCoroutineEx(0.5f, Note("half"));
  E().Time().timeScale = 0;
  E().StepFrames(10, 0.25f);
  EXPECT_TRUE(log.empty()) << "scaled time stands still";
  E().Time().timeScale = 1;
  // Frames 1 to 10 add no scaled time. Frames 11 and 12 add 0.25 s each and reach 0.5 s, hence the
  // note at frame 12.
  E().StepFrames(2, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"half@12"}));
}

TEST_F(CoroutineTest, IntervalCallPattern) {
  // A total of -1 must give the same four calls as a total of one second.
  for (const float total : {1.0f, -1.0f}) {
    std::vector<std::pair<int64_t, bool>> calls;
    std::vector<float> elapsed;
    // Step 1 runs now (counting the last frame's 0.1 s); step k at the end of frame start + k - 2.
    const int64_t start = Frame();
    CoroutineExtensions::StartCoroutineInterval(total, 0.25f, [&](float e, bool last) {
      // Outside a frame it is step 1. Inside, the first stepped frame has Frame() equal to start
      // and so is step 2, and the call expected as step 3 comes in frame start + 1.
      calls.emplace_back(E().InFrame() ? Frame() - start + 2 : 1, last);
      elapsed.push_back(e);
    });
    E().StepFrames(12, 0.1f);
    ASSERT_EQ(calls, (std::vector<std::pair<int64_t, bool>>{{3, false}, {6, false}, {9, false}, {11, true}}))
        << "steps 3, 6 and 9, then the last one a step after the time ran out (step 10)";
    // With 0.1 s steps, 0.3 is the first sum to reach the 0.25 interval. The next interval counts
    // from that call, so 0.5 is too early and 0.6 is next.
    EXPECT_NEAR(elapsed[0], 0.3f, 1e-5);
    EXPECT_NEAR(elapsed[1], 0.6f, 1e-5);
    EXPECT_NEAR(elapsed[2], 0.9f, 1e-5);
    EXPECT_NEAR(elapsed[3], 1.0f, 1e-5);
  }
}

// ---- controllers ----

Routine Waits(int* steps, float seconds) {
  // The count shows how far the routine got: 1 before the timed wait, 2 after it and 3 once the
  // single-frame wait is over.
  ++*steps;
  co_yield engine::WaitForSeconds{seconds};
  ++*steps;
  co_yield nullptr;
  ++*steps;
}

TEST_F(CoroutineTest, StoppedControllerCallsBackAfterThePendingWait) {
  int steps = 0;
  auto c = CoroutineExtensions::StartCoroutineEx(Waits(&steps, 2), Note("callback"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, CoroutineState::Running);
  EXPECT_EQ(steps, 1);
  // Stopping does not cut short a wait already under way. Seven frames of 0.25 s make 1.75 s, and
  // the eighth completes the two seconds and brings the callback.
  c->Stop();
  E().StepFrames(7, 0.25f);
  EXPECT_TRUE(log.empty()) << "the two-second wait is still pending";
  E().StepFrames(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"callback@8"}));
  E().StepFrames(3, 0.25f);
  EXPECT_EQ(steps, 1) << "the inner routine took no further step";
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoroutineTest, ControllerRunsToTheEndAndPausesFrameByFrame) {
  int steps = 0;
  auto c = CoroutineExtensions::StartCoroutineEx(Waits(&steps, 0.1f), Note("done"));
  c->Pause();
  E().StepFrames(3, 0.1f);  // the wait ends, then the paused wrapper waits frame by frame
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(c->state, CoroutineState::Paused);
  c->Resume();
  E().StepFrames(3, 0.1f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(c->state, CoroutineState::Finished);
  EXPECT_EQ(log.size(), 1u) << "the callback runs once";
  c->Resume();
  // A finished controller ignores both calls, so its state cannot go back to running or stopped.
  c->Stop();
  EXPECT_EQ(c->state, CoroutineState::Finished);
}

TEST_F(CoroutineTest, EmptyRoutineCallsBackAtOnce) {
  bool called = false;
  EXPECT_EQ(CoroutineExtensions::StartCoroutineEx(engine::Routine(), [&] { called = true; }), nullptr);
  EXPECT_TRUE(called);
  // A controller started twice calls back and ends at once the second time.
  int steps = 0;
  CoroutineController c(CountFrames(&steps, 1));
  engine::Routine first = c.Start();
  // The routine is advanced by hand here, without the engine, and stands at its first yield when
  // the controller is started again.
  ASSERT_TRUE(first.MoveNext());
  c.callBack = Note("second");
  engine::Routine second = c.Start();
  EXPECT_FALSE(second.MoveNext());
  EXPECT_EQ(log.size(), 1u);
}

// Yields once before throwing, so the failure comes during a later engine frame and not inside the
// call that starts the routine.
Routine Fails() {
  co_yield nullptr;
  throw std::runtime_error("inner failed");
}

TEST_F(CoroutineTest, FailureInsideEndsTheControllerWithoutCallback) {
  CoroutineExtensions::StartCoroutineEx(Fails(), Note("callback"));
  E().StepFrames(3, 0.1f);
  EXPECT_TRUE(log.empty());
  // The engine logs the exception instead of letting it out of StepFrames.
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"inner failed"});
}

}  // namespace
}  // namespace yarv

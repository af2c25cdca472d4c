#pragma once
// The scheduler: deferred work on the main thread, one pass per frame from the module loop.
//
// Five kinds of deferral, each kept by a notifier of its own and run in this order in a pass:
// the per-frame hook FrameEvent; tasks posted from any thread (PostTask, drained under a
// re-entrant spin lock); tasks for a later frame (WaitNextFrame, keyed by the engine's frame
// number, so a second pass in the same frame runs none); waits on asynchronous operations with
// progress and completion callbacks (WaitAsync); and timers on scaled or unscaled time
// (WaitTime, RepeatTime and their unscaled forms). A task or callback that throws is logged and
// dropped; the pass goes on. The notifiers walk their queues in place (ring buffers, and an
// order-keeping filter for the running timers), so a pass with nothing due allocates nothing.
//
// Only PostTask may be called from another thread; keep the scheduler pointer obtained on the
// main thread for it, and never post while holding an allocator lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "containers/RingQueue.h"
#include "containers/ThreadLocker.h"
#include "engine/AsyncOperation.h"
#include "frame/Singleton.h"

namespace yarv {

namespace detail {
template <class E>
using NotifierQueue = InternalModule::ObjectPool::detail::RingQueue<E>;
}

// Tasks posted from any thread, run in the next pass on the main thread.
class ThreadNotifier {
 public:
  void PostTask(std::function<void()> task);
  // Drains the queue under the lock; tasks posted by a drained task on the main thread run in
  // the same drain.
  void Tick();

 private:
  InternalModule::Threading::ThreadLocker m_locker;
  detail::NotifierQueue<std::function<void()>> m_actionQueue;
};

// Tasks for the pass of a later frame: never the frame in which they were queued.
class NextFrameNotifier {
 public:
  void WaitNextFrame(std::function<void()> task);
  void Tick(int64_t frameNumber);

 private:
  int64_t m_lastTickFrame = -1;
  detail::NotifierQueue<std::function<void()>> m_nextFrameTasks;
  detail::NotifierQueue<std::function<void()>> m_currFrameTasks;
};

// Waits on engine asynchronous operations.
class AsyncOptNotifier {
 public:
  class AsyncOperationer {
   public:
    std::shared_ptr<engine::AsyncOperation> Operation;
    std::function<void(float)> ProgressDelegate;
    std::function<void()> CompleteDelegate;
    float LastProgress = 0;
  };

  void WaitAsync(std::shared_ptr<engine::AsyncOperation> operation, std::function<void(float)> progressDelegate,
                 std::function<void()> completeDelegate);
  void Tick();

 private:
  detail::NotifierQueue<std::shared_ptr<AsyncOperationer>> m_safeAsyncOperationers;
  detail::NotifierQueue<std::shared_ptr<AsyncOperationer>> m_asyncOperationers;
};

// One-shot and repeating timers on scaled or unscaled time.
class TimeNotifier {
 public:
  // The handle returned to the caller; it stays valid after the timer has finished.
  class Timer {
   public:
    float mLeftTime = 0;     // the delay before the first firing, as started
    float mRepeatTime = -1;  // the interval, as started; -1 for a one-shot timer
    float leftTime = 0;      // time left until the next firing
    float repeatTime = -1;   // the interval in force; 0 or less: one-shot
    bool unscale = false;    // true: unscaled real time; false: scaled game time
    std::function<void()> task;
  };
  using TimerPtr = std::shared_ptr<Timer>;

  TimerPtr AddTimer(float leftTime, float repeatTime, bool unscale, std::function<void()> task);
  void StopTimer(const TimerPtr& timer);
  void ReStartTimer(const TimerPtr& timer);
  void Tick(float elapseSeconds, float realElapseSeconds);

 private:
  // Running timers in start order. The walk filters it in place, which keeps the survivors'
  // order as a rotation would; nothing appends to it during the walk.
  std::vector<TimerPtr> m_timers;
  detail::NotifierQueue<TimerPtr> m_toBeAddedtimers;
  detail::NotifierQueue<TimerPtr> m_toBeDeletedtimers;
};

class Scheduler : public SingletonComponent<Scheduler> {
 public:
  static constexpr std::string_view kTypeName = "Scheduler";
  using Task = std::function<void()>;
  using Timer = TimeNotifier::TimerPtr;

  // Any thread.
  void PostTask(Task task) { threadNotifier.PostTask(std::move(task)); }

  void WaitNextFrame(Task task) { nextFrameNotifier.WaitNextFrame(std::move(task)); }
  void WaitAsync(std::shared_ptr<engine::AsyncOperation> operation, std::function<void(float)> progressDelegate,
                 Task completeDelegate) {
    asyncOptNotifier.WaitAsync(std::move(operation), std::move(progressDelegate), std::move(completeDelegate));
  }
  void WaitAsync(std::shared_ptr<engine::AsyncOperation> operation, Task completeDelegate) {
    asyncOptNotifier.WaitAsync(std::move(operation), nullptr, std::move(completeDelegate));
  }
  Timer WaitTime(float seconds, Task task) { return timeNotifier.AddTimer(seconds, -1, false, std::move(task)); }
  Timer WaitTimeUnscale(float seconds, Task task) { return timeNotifier.AddTimer(seconds, -1, true, std::move(task)); }
  Timer RepeatTime(float interval, Task task) { return timeNotifier.AddTimer(interval, interval, false, std::move(task)); }
  Timer RepeatTime(float delay, float interval, Task task) {
    return timeNotifier.AddTimer(delay, interval, false, std::move(task));
  }
  Timer RepeatTimeUnscale(float interval, Task task) {
    return timeNotifier.AddTimer(interval, interval, true, std::move(task));
  }
  Timer RepeatTimeUnscale(float delay, float interval, Task task) {
    return timeNotifier.AddTimer(delay, interval, true, std::move(task));
  }
  // Queues the timer for removal at the next pass.
  void StopTimer(const Timer& timer);
  // Resets the timer to its start values and queues it to run again (for a timer that has
  // finished or was stopped in an earlier frame).
  void ReStartTimer(const Timer& timer);

  // Run first in every pass while set.
  Task FrameEvent;

  int Priority() const override { return 0; }
  int ShutDownPriority() const override { return 0; }
  bool EnableUpdate() const override { return true; }
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Initialize() override {}
  void Shutdown() override {}

 private:
  ThreadNotifier threadNotifier;
  NextFrameNotifier nextFrameNotifier;
  AsyncOptNotifier asyncOptNotifier;
  TimeNotifier timeNotifier;
};

}  // namespace yarv

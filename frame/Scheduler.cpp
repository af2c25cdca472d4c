/*
 * Runs deferred work once per module update. Waits and timers enter through a queue and join the
 * running collection at the start of a tick, so a callback may add more without disturbing the
 * walk. Next-frame tasks use two queues in the same way, one filling while the other runs.
 * Failures inside the notifiers are caught around each task and logged, which keeps one bad task
 * from stopping those after it.
 */
#include "frame/Scheduler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "containers/CollectionExtention.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"

namespace yarv {

namespace {

// The demangler returns a malloc'd buffer, so the text is copied before it is freed. On failure
// the raw name is used, and freeing the null pointer does nothing.
std::string Demangled(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

// The text form of the exception in flight: its type and message (C++ carries no stack).
std::string CurrentExceptionText() {
  // Call this only from inside a catch block: rethrowing with no exception in flight ends the
  // program.
  try {
    throw;
  } catch (const std::exception& e) {
    return Demangled(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return "unknown exception: non-standard exception";
  }
}

// Runs a deferred task; a throwing (or empty) one is logged with the exception's text.
template <class F>
bool RunLogged(F&& run) {
  // The result tells the timer walk whether to keep the timer; the other callers ignore it.
  try {
    run();
    return true;
  } catch (...) {
    LogUtils::LogError(CurrentExceptionText());
    return false;
  }
}

}  // namespace

// ---- ThreadNotifier ----

void ThreadNotifier::PostTask(std::function<void()> task) {
  InternalModule::Threading::AccessGuard guard(m_locker);
  m_actionQueue.push_back(std::move(task));
}

void ThreadNotifier::Tick() {
  // Held for the whole drain, so a post from another thread waits until the queue is empty.
  InternalModule::Threading::AccessGuard guard(m_locker);
  while (!m_actionQueue.empty()) {
    std::function<void()> task = m_actionQueue.pop_front();
    if (!task) continue;
    RunLogged(task);
  }
}

// ---- NextFrameNotifier ----

void NextFrameNotifier::WaitNextFrame(std::function<void()> task) { m_nextFrameTasks.push_back(std::move(task)); }

void NextFrameNotifier::Tick(int64_t frameNumber) {
  if (frameNumber == m_lastTickFrame) return;
  m_lastTickFrame = frameNumber;
  // The queues are shifted only after the run. A task queued before the tick of frame 10 moves
  // over in that tick and runs in frame 11; one queued after that tick moves in frame 11 and runs
  // in frame 12.
  for (size_t n = m_currFrameTasks.size(); n > 0; --n) {
    std::function<void()> task = m_currFrameTasks.pop_front();
    try {
      task();
    } catch (...) {
      // No stack trace is available in C++: the marker stands with nothing after it.
      LogUtils::LogError(CurrentExceptionText() + "_StackTrace:");
    }
  }
  for (size_t n = m_nextFrameTasks.size(); n > 0; --n) {
    std::function<void()> task = m_nextFrameTasks.pop_front();
    // Empty tasks are dropped here, which is why the run above calls without a check.
    if (task) m_currFrameTasks.push_back(std::move(task));
  }
}

// ---- AsyncOptNotifier ----

void AsyncOptNotifier::WaitAsync(std::shared_ptr<engine::AsyncOperation> operation,
                                 std::function<void(float)> progressDelegate,
                                 std::function<void()> completeDelegate) {
  auto w = std::make_shared<AsyncOperationer>();
  w->Operation = std::move(operation);
  w->ProgressDelegate = std::move(progressDelegate);
  w->CompleteDelegate = std::move(completeDelegate);
  m_safeAsyncOperationers.push_back(std::move(w));
}

void AsyncOptNotifier::Tick() {
  for (size_t n = m_safeAsyncOperationers.size(); n > 0; --n) {
    auto w = m_safeAsyncOperationers.pop_front();
    if (w) m_asyncOperationers.push_back(std::move(w));
  }
  CollectionExtention::RemoveAll(m_asyncOperationers, [](std::shared_ptr<AsyncOperationer>& w, int32_t) {
    // A wait without an operation is removed, and neither of its callbacks runs.
    if (!w->Operation) return true;
    if (!w->Operation->isDone()) {
      const float progress = w->Operation->progress();
      // Only changes are reported, starting from 0: readings of 0, 0.3, 0.3, 0.7 give two calls.
      // The value is stored before the call, so a callback that throws is not called again for the
      // same reading.
      if (progress != w->LastProgress) {
        w->LastProgress = progress;
        if (w->ProgressDelegate) RunLogged([&] { w->ProgressDelegate(progress); });
      }
      return false;
    }
    // An empty completion callback throws (std::bad_function_call) and is logged like a failure.
    RunLogged([&] { w->CompleteDelegate(); });
    return true;
  });
}

// ---- TimeNotifier ----

TimeNotifier::TimerPtr TimeNotifier::AddTimer(float leftTime, float repeatTime, bool unscale,
                                              std::function<void()> task) {
  auto t = std::make_shared<Timer>();
  // The m-prefixed pair keeps the start values for ReStartTimer; the other pair is what the ticks
  // work on.
  t->mLeftTime = t->leftTime = leftTime;
  t->mRepeatTime = t->repeatTime = repeatTime;
  t->unscale = unscale;
  t->task = std::move(task);
  m_toBeAddedtimers.push_back(t);
  return t;
}

void TimeNotifier::StopTimer(const TimerPtr& timer) { m_toBeDeletedtimers.push_back(timer); }

void TimeNotifier::ReStartTimer(const TimerPtr& timer) {
  timer->leftTime = timer->mLeftTime;
  timer->repeatTime = timer->mRepeatTime;
  m_toBeAddedtimers.push_back(timer);
}

void TimeNotifier::Tick(float elapseSeconds, float realElapseSeconds) {
  for (size_t n = m_toBeAddedtimers.size(); n > 0; --n) {
    TimerPtr t = m_toBeAddedtimers.pop_front();
    if (t) m_timers.push_back(std::move(t));
  }
  // Removals come after additions, so a stop and a restart queued between the same two passes end
  // as a stop, whichever came first. Every matching entry goes, even if the timer was queued
  // twice.
  for (size_t n = m_toBeDeletedtimers.size(); n > 0; --n) std::erase(m_timers, m_toBeDeletedtimers.pop_front());
  // Ticks every timer once; `kept` collects the survivors in order.
  const size_t count = m_timers.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Timer& t = *m_timers[i];
    // A timer taken over in this pass is charged this frame's time at once.
    t.leftTime -= t.unscale ? realElapseSeconds : elapseSeconds;
    bool keep = true;
    if (!(t.leftTime > 0)) {
      // An empty task throws (std::bad_function_call): logged, and the timer is removed.
      if (!RunLogged([&] { t.task(); })) {
        keep = false;
      } else if (t.repeatTime > 0) {
        // With an interval of 1.0 and 0.1 left, a frame of 0.3 reaches -0.2 and starts again at
        // 1.0, not 0.8. A timer thus fires at most once per pass.
        t.leftTime = t.repeatTime;  // the overshoot of this frame is dropped
      } else {
        keep = false;
      }
    }
    if (keep) {
      // Survivors slide down over the gaps, and the resize below cuts off the leftover tail.
      if (kept != i) m_timers[kept] = std::move(m_timers[i]);
      ++kept;
    }
  }
  m_timers.resize(kept);
}

// ---- Scheduler ----

void Scheduler::StopTimer(const Timer& timer) {
  if (!timer) {
    LogUtils::LogError("StopTimer timer can't be null");
    return;
  }
  timeNotifier.StopTimer(timer);
}

// The null check has to be here, because the notifier dereferences the timer immediately.
void Scheduler::ReStartTimer(const Timer& timer) {
  if (!timer) {
    LogUtils::LogError("ReStartTimer timer can't be null");
    return;
  }
  timeNotifier.ReStartTimer(timer);
}

void Scheduler::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  if (FrameEvent) FrameEvent();
  // Work that one step queues for a later step is picked up in the same pass: a timer started by a
  // posted task is already ticked below.
  threadNotifier.Tick();
  nextFrameNotifier.Tick(engine::Engine::Current().Time().frameCount);
  asyncOptNotifier.Tick();
  timeNotifier.Tick(elapseSeconds, realElapseSeconds);
}

}  // namespace yarv

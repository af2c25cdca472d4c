/*
 * Builds small routines for delayed and repeated calls and starts them through one private helper.
 * Run wraps a routine in a controller and hosts the wrapper on the Scheduler, so the caller can
 * pause or stop it through the returned pointer.
 */
#include "frame/CoroutineExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "frame/Scheduler.h"

namespace yarv {

std::shared_ptr<CoroutineController> CoroutineExtensions::Run(engine::Routine routine, std::function<void()> callBack) {
  auto controller = std::make_shared<CoroutineController>(std::move(routine));
  controller->callBack = std::move(callBack);
  Scheduler* host = Scheduler::Instance();
  if (!host) {
    // The caller still gets a controller, but it stays Ready and its callback is not called.
    LogUtils::LogError("CoroutineExtensions: the Scheduler is not available; the routine was not started");
    return controller;
  }
  engine::Engine::Current().Routines().Start(host, controller->Start());
  return controller;
}

std::shared_ptr<CoroutineController> CoroutineExtensions::StartCoroutineEx(engine::Routine routine,
                                                                           std::function<void()> call) {
  if (!routine) {
    if (call) call();
    return nullptr;
  }
  return Run(std::move(routine), std::move(call));
}

std::shared_ptr<CoroutineController> CoroutineExtensions::StartCoroutineEx(float delayTime, std::function<void()> call) {
  if (!call) return nullptr;
  // The call belongs to the routine, not to the controller: stopping it during the delay means
  // `call` never runs. In the overload that takes a routine, `call` is the completion callback and
  // runs after a stop too.
  return Run(DelayCall(delayTime, std::move(call)), nullptr);
}

std::shared_ptr<CoroutineController> CoroutineExtensions::StartCoroutineEx(int32_t delayFrames,
                                                                           std::function<void()> call) {
  if (!call) return nullptr;
  return Run(DelayCall(delayFrames, std::move(call)), nullptr);
}

std::shared_ptr<CoroutineController> CoroutineExtensions::StartCoroutineInterval(float totalTime, float interval,
                                                                                 std::function<void(float, bool)> call) {
  if (!call) return nullptr;
  return Run(IntervalCall(totalTime, interval, std::move(call)), nullptr);
}

engine::Routine CoroutineExtensions::DelayCall(float delayTime, std::function<void()> call) {
  co_yield engine::WaitForSeconds{delayTime};
  if (call) call();
}

engine::Routine CoroutineExtensions::DelayCall(int32_t delayFrames, std::function<void()> call) {
  for (int32_t counter = delayFrames; counter >= 1;) {
    --counter;
    co_yield engine::WaitForEndOfFrame{};
  }
  if (call) call();
}

// With a total of 1.0, an interval of 0.4 and frames of 0.25, it calls (0.5, false) in the second
// step, (1.0, false) in the fourth and (1.0, true) in the fifth.
engine::Routine CoroutineExtensions::IntervalCall(float totalTime, float interval,
                                                  std::function<void(float, bool)> call) {
  float left = std::fabs(totalTime);
  // An interval of 0 or less fires in every step; one longer than the total is cut to the total.
  const float step = std::clamp(interval, 0.0f, left);
  float elapsed = 0;
  float accumulated = 0;
  for (;;) {
    // Tested before time is added, so a total of 0 gives just the final call, with 0 elapsed, in
    // the first step.
    if (!(left > 0)) {
      if (call) call(elapsed, true);
      co_return;
    }
    const float dt = engine::Engine::Current().Time().unscaledDeltaTime;
    left -= dt;
    elapsed += dt;
    accumulated += dt;
    if (accumulated >= step) {
      if (call) call(elapsed, false);
      accumulated = 0;
    }
    co_yield engine::WaitForEndOfFrame{};
  }
}

}  // namespace yarv

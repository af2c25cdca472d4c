#pragma once
// Routines for a call after a delay (in seconds of scaled game time or in frames) and for
// repeated calls over a span of time, each run under a CoroutineController on the Scheduler
// component. The first step of a routine runs inside the start operation.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "frame/CoroutineController.h"

namespace yarv {

class CoroutineExtensions {
 public:
  // Runs `routine` under a new controller whose completion callback is `call`. An empty
  // routine calls `call` at once and returns no controller.
  static std::shared_ptr<CoroutineController> StartCoroutineEx(engine::Routine routine, std::function<void()> call);
  // DelayCall under a new controller without completion callback; an empty `call` starts
  // nothing and returns no controller.
  static std::shared_ptr<CoroutineController> StartCoroutineEx(float delayTime, std::function<void()> call);
  static std::shared_ptr<CoroutineController> StartCoroutineEx(int32_t delayFrames, std::function<void()> call);
  // IntervalCall under a new controller without completion callback.
  static std::shared_ptr<CoroutineController> StartCoroutineInterval(float totalTime, float interval,
                                                                     std::function<void(float, bool)> call);

  // Waits `delayTime` seconds of scaled game time, then calls `call`.
  static engine::Routine DelayCall(float delayTime, std::function<void()> call);
  // Lets `delayFrames` frame ends pass, then calls `call`: with 0 or less the call happens in
  // the first step; with n it happens at the end of the n-th frame, the frame of the start
  // counting as the first.
  static engine::Routine DelayCall(int32_t delayFrames, std::function<void()> call);
  // Calls `call(elapsed, false)` in every step in which the unscaled time accumulated since the
  // last such call reaches `interval` (clamped to 0..|totalTime|; the excess is not carried),
  // counting the frame of the start; once |totalTime| has run out, one step later, calls
  // `call(total elapsed, true)` and ends. Steps come at the end of each frame.
  static engine::Routine IntervalCall(float totalTime, float interval, std::function<void(float, bool)> call);

 private:
  static std::shared_ptr<CoroutineController> Run(engine::Routine routine, std::function<void()> callBack);
};

}  // namespace yarv

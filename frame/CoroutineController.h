#pragma once
// A wrapper that runs a routine and lets the caller pause, resume or stop it, with a completion
// callback.
//
// Start returns the wrapper routine (it does not start it). Stop, Pause and Resume take effect
// at the wrapper's next step, that is once the wait pending at the call is over: a stopped
// controller then calls its callback once and never steps the inner routine again; a paused one
// waits frame by frame. The callback runs once, when the routine ends by itself or at the first
// step after Stop; a failure inside the inner routine ends the wrapper without it.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Routine.h"

namespace yarv {

enum class CoroutineState : int32_t { Ready = 0, Running = 1, Paused = 2, Finished = 3 };

class CoroutineController : public std::enable_shared_from_this<CoroutineController> {
 public:
  explicit CoroutineController(engine::Routine routine) : _routine(std::move(routine)) {}

  // The wrapper routine. A controller owned by a shared pointer is kept alive by it; any other
  // must outlive the routine.
  engine::Routine Start();
  void Stop();
  void Pause();
  void Resume();

  CoroutineState state = CoroutineState::Ready;
  std::function<void()> callBack;

 private:
  static engine::Routine Run(CoroutineController* self, std::shared_ptr<CoroutineController> keep);
  engine::Routine _routine;
};

}  // namespace yarv

/*
 * Drives an inner routine from a wrapper routine that looks at a shared state before each step.
 * Stop, Pause and Resume only change that state, and Run acts on it when it is next stepped.
 */
#include "frame/CoroutineController.h"

namespace yarv {

engine::Routine CoroutineController::Start() { return Run(this, weak_from_this().lock()); }

engine::Routine CoroutineController::Run(CoroutineController* self, std::shared_ptr<CoroutineController> keep) {
  (void)keep;  // held by the routine's frame
  CoroutineController& c = *self;
  // A second start, or one with an empty routine, only reports completion and leaves the state
  // unchanged.
  if (c.state != CoroutineState::Ready || !c._routine) {
    if (c.callBack) c.callBack();
    co_return;
  }
  c.state = CoroutineState::Running;
  for (;;) {
    if (c.state == CoroutineState::Paused) {
      co_yield nullptr;
      continue;
    }
    if (c.state == CoroutineState::Finished) {
      if (c.callBack) c.callBack();
      co_return;
    }
    if (!c._routine.MoveNext()) {
      c.state = CoroutineState::Finished;
      if (c.callBack) c.callBack();
      co_return;
    }
    // The wrapper waits exactly as the inner routine would.
    co_yield c._routine.Current();
  }
}

void CoroutineController::Stop() {
  // Before the start this does nothing, so a controller stopped while Ready still runs once
  // started.
  if (state == CoroutineState::Running || state == CoroutineState::Paused) state = CoroutineState::Finished;
}

void CoroutineController::Pause() {
  if (state == CoroutineState::Running) state = CoroutineState::Paused;
}

void CoroutineController::Resume() {
  if (state == CoroutineState::Paused) state = CoroutineState::Running;
}

}  // namespace yarv

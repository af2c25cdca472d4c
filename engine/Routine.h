#pragma once
// Routines: resumable procedures that the engine steps on a host component.
//
// A routine is a C++20 coroutine returning Routine. Each step runs up to a co_yield of the thing
// to wait for, and the engine runs the next step once that wait is over:
//
//   engine::Routine Blink(Light* l) {
//     co_yield engine::Wait();                       // the next frame
//     co_yield engine::WaitForSeconds{0.5f};         // half a second of scaled game time
//     co_yield engine::WaitForSecondsRealtime{1};    // one second of real time
//     co_yield engine::WaitForEndOfFrame{};          // the end of the current frame
//     co_yield request;                              // an asynchronous operation (or web request)
//     co_yield Other();                              // another routine: started, then waited for
//   }
//   engine.Routines().Start(host, Blink(light));
//
// A routine does nothing until it is stepped: Start runs its first step before it returns.
// A routine also works on its own (MoveNext and Current), so a wrapper can step an inner one.
//
// Frame rules (see Engine::Step): the next-frame, timed, operation and routine waits are checked
// after the components' OnUpdate, and never in the frame in which they were yielded; the
// end-of-frame waits are resumed after OnGui, in the same frame when they were yielded before
// that point. A routine ends when its last step returns, when it is stopped, when a step throws
// (the exception is logged) or when its host is destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Engine;
class Routine;

struct WaitForSeconds {
  float seconds = 0;  // scaled game time
};
struct WaitForSecondsRealtime {
  float seconds = 0;  // unscaled real time
};
struct WaitForEndOfFrame {};

namespace detail {
struct RoutineState;
}

// What a step hands the engine to wait for. Default (and null): the next frame.
class Wait {
 public:
  enum class Kind { NextFrame, Seconds, RealtimeSeconds, EndOfFrame, Operation, Routine };

  Wait() = default;
  Wait(std::nullptr_t) {}
  Wait(WaitForSeconds w) : m_kind(Kind::Seconds), m_seconds(w.seconds) {}
  Wait(WaitForSecondsRealtime w) : m_kind(Kind::RealtimeSeconds), m_seconds(w.seconds) {}
  Wait(WaitForEndOfFrame) : m_kind(Kind::EndOfFrame) {}
  // An empty operation waits for the next frame.
  template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op>
  Wait(std::shared_ptr<Op> op) : m_operation(std::move(op)) {
    if (m_operation) m_kind = Kind::Operation;
  }
  // An empty routine waits for the next frame.
  Wait(const Routine& routine);

  Kind kind() const { return m_kind; }
  float seconds() const { return m_seconds; }
  const std::shared_ptr<AsyncOperation>& operation() const { return m_operation; }
  Routine routine() const;

 private:
  Kind m_kind = Kind::NextFrame;
  float m_seconds = 0;
  std::shared_ptr<AsyncOperation> m_operation;
  std::shared_ptr<detail::RoutineState> m_routine;
};

namespace detail {

struct RoutineState {
  enum class Phase { Idle, Running, Finished };

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() {
    if (handle) handle.destroy();
  }

  std::coroutine_handle<> handle;
  Wait current;
  std::exception_ptr failure;
  Phase phase = Phase::Idle;  // Running: started on a host; Finished: ended or stopped
  bool stepping = false;
};

}  // namespace detail

// A handle to a routine. Copies refer to the same routine; the routine's frame lives as long as
// a handle does.
class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class T>
      requires std::is_convertible_v<T&&, Wait>
    std::suspend_always yield_value(T&& wait) {
      state->current = Wait(std::forward<T>(wait));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { state->failure = std::current_exception(); }
  };

  Routine() = default;
  Routine(std::nullptr_t) {}

  explicit operator bool() const { return m_state != nullptr; }
  // Runs the next step; false once the routine has ended (an empty routine never runs). An
  // exception thrown by the step ends the routine and propagates.
  bool MoveNext();
  // The wait of the last step.
  const Wait& Current() const;
  bool IsFinished() const { return !m_state || m_state->phase == detail::RoutineState::Phase::Finished; }
  bool IsRunning() const { return m_state && m_state->phase == detail::RoutineState::Phase::Running; }

  bool operator==(const Routine& o) const { return m_state == o.m_state; }

 private:
  friend class Wait;
  friend class RoutineScheduler;
  explicit Routine(std::shared_ptr<detail::RoutineState> s) : m_state(std::move(s)) {}
  std::shared_ptr<detail::RoutineState> m_state;
};

inline Wait::Wait(const Routine& routine) : m_routine(routine.m_state) {
  if (m_routine) m_kind = Kind::Routine;
}

inline Routine Wait::routine() const { return Routine(m_routine); }

// The routines of one engine, each on its host component.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : m_engine(engine) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` on `host` and runs its first step before returning; returns the routine,
  // the handle for Stop. Nothing happens for an empty routine, a missing or destroyed host, or
  // a routine that has already been started.
  Routine Start(Component* host, Routine routine);
  // The same under a name, for StopByName (several routines of a host may share one).
  Routine Start(Component* host, Routine routine, std::string name);
  // Ends the routine; it takes no further step.
  void Stop(const Routine& routine);
  // Ends every routine of the host.
  void StopAll(const Component* host);
  // Ends every routine of the host started under that name.
  void StopByName(const Component* host, std::string_view name);
  // The routines running on the host.
  size_t Count(const Component* host) const;
  size_t Count() const;

  // The engine's two resumption points in a frame.
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();
  // Ends every routine (engine shutdown).
  void Clear();

 private:
  struct Entry {
    const Component* host = nullptr;
    std::shared_ptr<LifeToken> hostToken;
    Routine routine;
    Wait wait;
    double until = 0;        // timed waits: the clock value to reach
    int64_t frame = 0;       // the frame in which the wait was yielded
    uint64_t stamp = 0;      // the resumption pass count when the wait was yielded
    bool live = true;
    std::string name;        // empty unless started under one
  };

  // Runs the next step of entry i and records its new wait, or ends it.
  void Advance(size_t i);
  // Records the wait of a routine that just stepped; starts a routine it yields.
  void SetWait(size_t i);
  void End(size_t i);
  bool Ready(const Entry& e) const;
  void Compact();

  Engine& m_engine;
  std::vector<Entry> m_entries;
  uint64_t m_stamp = 0;
  int m_depth = 0;  // nested passes or starts in progress; compaction waits for 0
  bool m_needsCompact = false;
};

}  // namespace engine

#pragma once
// A re-entrant spin lock for short sections shared by the main thread, workers and whichever
// thread releases a pooled container. Every guarded section follows one pattern: acquire with
// GetAccessToken, run the section, and release in a clean-up step (also on an exception) only
// when the acquisition reported shouldDoRelease. AccessGuard does exactly that.
//
// There is no nesting count: the acquisition that took the lock releases it, whatever nested
// re-entries are still open. The lock is not fair. Waiters spin at full speed; after more than
// the tolerance of failed attempts (counted by all waiters together since the last release or
// back-off) one of them sleeps 1 ms and the count starts again.
//
// Lock order: never post to the scheduler while holding an allocator lock, and never block
// inside a section.

#include <atomic>
#include <cstdint>
#include <utility>

#include "containers/NullTraits.h"

namespace yarv::InternalModule::Threading {

namespace detail {
extern std::atomic<int32_t> g_nextThreadId;
inline thread_local int32_t t_threadId = 0;
}  // namespace detail

// A per-thread number: positive and distinct among live threads (never -1).
inline int32_t CurrentThreadId() {
  int32_t id = detail::t_threadId;
  if (id == 0) [[unlikely]]
    id = detail::t_threadId = detail::g_nextThreadId.fetch_add(1);
  return id;
}

class ThreadLocker {
 public:
  static constexpr int32_t kDefaultTolerance = 3000;

  ThreadLocker() : _maxCount(kDefaultTolerance) {}
  explicit ThreadLocker(int32_t tolerateCount) : _maxCount(tolerateCount) {}
  ThreadLocker(const ThreadLocker&) = delete;
  ThreadLocker& operator=(const ThreadLocker&) = delete;

  // Waits until the calling thread holds the lock; always true.
  bool GetAccessToken(bool& shouldDoRelease) {
    const int32_t me = CurrentThreadId();
    for (;;) {
      if (TryTake(me, shouldDoRelease)) return true;
      const int32_t n = _counter.fetch_add(1, std::memory_order_relaxed) + 1;
      if (n > _maxCount) BackOff(n);
      SpinWait();
    }
  }
  // One attempt: true when the calling thread now holds the lock (shouldDoRelease tells
  // whether this call took it); false when another thread holds it.
  bool GetInstantAccessToken(bool& shouldDoRelease) { return TryTake(CurrentThreadId(), shouldDoRelease); }
  void ReleaseAccessToken() {
    _lastAccessThreadID.store(-1, std::memory_order_relaxed);
    if (_counter.load(std::memory_order_relaxed) != 0) _counter.store(0, std::memory_order_relaxed);
    _inTask.store(0, std::memory_order_release);
  }
  template <class F>
  void DoWithAutoAccessToken(F&& action);

  // Observation for tests and diagnostics.
  int32_t LastAccessThreadID() const { return _lastAccessThreadID.load(); }
  int32_t Counter() const { return _counter.load(); }
  bool IsHeld() const { return _inTask.load() != 0; }
  // Replaces the 1 ms sleep of a back-off (tests); the hook receives the failure count that
  // triggered it. Null restores the sleep. Set it before the lock is shared.
  using BackOffHook = void (*)(int32_t failedAttempts);
  void SetBackOffHook(BackOffHook hook) { m_backOffHook = hook; }

 private:
  // One attempt. A held flag is seen by a plain read first, so waiters do not keep writing
  // the line the holder works on. The holder id needs no ordering of its own: a thread can
  // only ever read back its own id while it holds the lock.
  bool TryTake(int32_t me, bool& shouldDoRelease) {
    if (_inTask.load(std::memory_order_relaxed) == 0 && _inTask.exchange(1, std::memory_order_acquire) == 0) {
      _lastAccessThreadID.store(me, std::memory_order_relaxed);
      shouldDoRelease = true;
      return true;
    }
    shouldDoRelease = false;
    return _lastAccessThreadID.load(std::memory_order_relaxed) == me;
  }
  static void SpinWait() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }
  void BackOff(int32_t failedAttempts);

  std::atomic<int32_t> _inTask{0};
  std::atomic<int32_t> _lastAccessThreadID{-1};
  alignas(64) std::atomic<int32_t> _counter{0};  // written by the waiters, apart from the flag
  int32_t _maxCount;
  BackOffHook m_backOffHook = nullptr;
};

// Holds a ThreadLocker for a scope; releases only when this acquisition took it.
class AccessGuard {
 public:
  explicit AccessGuard(ThreadLocker& locker) : m_locker(locker) { m_locker.GetAccessToken(m_release); }
  ~AccessGuard() {
    if (m_release) m_locker.ReleaseAccessToken();
  }
  AccessGuard(const AccessGuard&) = delete;
  AccessGuard& operator=(const AccessGuard&) = delete;
  bool ShouldDoRelease() const { return m_release; }

 private:
  ThreadLocker& m_locker;
  bool m_release = false;
};

template <class F>
void ThreadLocker::DoWithAutoAccessToken(F&& action) {
  if (InternalModule::detail::IsPlainNull(action)) return;
  AccessGuard guard(*this);
  std::forward<F>(action)();
}

}  // namespace yarv::InternalModule::Threading

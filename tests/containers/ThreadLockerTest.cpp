/*
 * Tests a lock that the owning thread may enter again. Acquiring reports through a flag whether
 * the caller has to release: the outermost entry does, a nested one does not. The guard and the
 * auto-section helper build on that flag. Other tests cover single attempts, the back-off of
 * waiting threads, release after an exception and exclusion among eight threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "containers/ThreadLocker.h"

namespace yarv {
namespace {

using InternalModule::Threading::AccessGuard;
using InternalModule::Threading::CurrentThreadId;
using InternalModule::Threading::ThreadLocker;

TEST(ThreadLocker, ReentryHasNoReleaseDuty) {
  ThreadLocker lock;
  EXPECT_EQ(lock.LastAccessThreadID(), -1);
  // inner starts out true so that a call which forgot to write the flag would be noticed.
  bool outer = false, inner = true;
  EXPECT_TRUE(lock.GetAccessToken(outer));
  EXPECT_TRUE(outer);
  EXPECT_EQ(lock.LastAccessThreadID(), CurrentThreadId());
  EXPECT_TRUE(lock.GetAccessToken(inner));
  EXPECT_FALSE(inner);
  EXPECT_EQ(lock.Counter(), 0);
  EXPECT_TRUE(lock.GetInstantAccessToken(inner));
  EXPECT_FALSE(inner);
  EXPECT_TRUE(lock.IsHeld());  // the inner section ended without releasing
  lock.ReleaseAccessToken();
  EXPECT_FALSE(lock.IsHeld());
  EXPECT_EQ(lock.LastAccessThreadID(), -1);
}

TEST(ThreadLocker, InstantAttemptAgainstAnotherHolder) {
  ThreadLocker lock;
  // Phases order the two threads: 1 means the holder has the lock, 2 tells it to let go, 3 means
  // it has released.
  std::atomic<int> phase{0};
  std::thread holder([&] {
    bool release = false;
    lock.GetAccessToken(release);
    phase = 1;
    while (phase.load() != 2) std::this_thread::yield();
    lock.ReleaseAccessToken();
    phase = 3;
  });
  while (phase.load() != 1) std::this_thread::yield();
  // Starts as true to show that a failed attempt clears it.
  bool release = true;
  EXPECT_FALSE(lock.GetInstantAccessToken(release));
  EXPECT_FALSE(release);
  EXPECT_EQ(lock.Counter(), 0);  // a single attempt counts nothing
  phase = 2;
  while (phase.load() != 3) std::this_thread::yield();
  holder.join();
  EXPECT_TRUE(lock.GetInstantAccessToken(release));
  EXPECT_TRUE(release);
  lock.ReleaseAccessToken();
}

// The hook is a plain function and cannot capture, so it records into globals. They are atomic
// because the waiter writes them while the test thread reads.
std::atomic<int> g_backOffs{0};
std::atomic<int> g_lastCount{0};
void RecordBackOff(int32_t failed) {
  // The count is stored before the number of back-offs goes up, so a reader who sees the third
  // back-off also sees a recorded count.
  g_lastCount = failed;
  ++g_backOffs;
}

// A waiter backs off when the failures exceed the tolerance: on the 3001st with the default,
// on every failure with tolerance 0.
TEST(ThreadLocker, BackOffAfterTheTolerance) {
  for (int32_t tolerance : {0, 3000}) {
    SCOPED_TRACE(tolerance);
    ThreadLocker lock(tolerance);
    // The hook is installed before the waiter starts, so no back-off goes unrecorded.
    lock.SetBackOffHook(&RecordBackOff);
    // Counts left from the previous tolerance would end the wait below too early.
    g_backOffs = 0;
    bool release = false;
    lock.GetAccessToken(release);
    std::thread waiter([&] {
      bool r = false;
      lock.GetAccessToken(r);
      EXPECT_TRUE(r);
      lock.ReleaseAccessToken();
    });
    while (g_backOffs.load() < 3) std::this_thread::yield();
    // Even after three back-offs the count is still tolerance + 1, 3001 for 3000, so counting
    // restarts after each one.
    EXPECT_EQ(g_lastCount.load(), tolerance + 1);
    lock.ReleaseAccessToken();
    waiter.join();
    EXPECT_EQ(lock.LastAccessThreadID(), -1);
    EXPECT_EQ(lock.Counter(), 0);
  }
}

TEST(ThreadLocker, ThrowingSectionStillReleases) {
  ThreadLocker lock;
  EXPECT_THROW(lock.DoWithAutoAccessToken([] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(lock.IsHeld());
  // Nested auto sections: only the outer one releases.
  lock.DoWithAutoAccessToken([&] {
    // The inner section finds the lock already owned by this thread and leaves it held when it
    // ends.
    lock.DoWithAutoAccessToken([&] {});
    EXPECT_TRUE(lock.IsHeld());
  });
  EXPECT_FALSE(lock.IsHeld());
  // No callable: the lock is not touched.
  bool release = false;
  lock.GetAccessToken(release);
  std::thread other([&] { lock.DoWithAutoAccessToken(std::function<void()>()); });
  other.join();  // would wait forever had it tried to acquire
  lock.ReleaseAccessToken();
  {
    AccessGuard guard(lock);
    EXPECT_TRUE(guard.ShouldDoRelease());
  }
  EXPECT_FALSE(lock.IsHeld());
}

TEST(ThreadLocker, MutualExclusion) {
  ThreadLocker lock;
  // A plain integer on purpose: only the lock protects it, and a lost update would leave the total
  // below 160000.
  int64_t counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        AccessGuard g(lock);
        // This guard is destroyed before g. As a re-entry it has no release duty, so the lock
        // stays held until g goes.
        AccessGuard again(lock);  // re-entry inside the section
        ++counter;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8 * 20000);
  EXPECT_FALSE(lock.IsHeld());
}

}  // namespace
}  // namespace yarv

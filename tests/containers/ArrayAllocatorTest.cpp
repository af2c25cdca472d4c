/*
 * Tests the array pool at each level: the plain allocator, its locking variant, the process-wide
 * allocator with per-thread caches, and the registry that gives a holder its own allocators.
 * Arrays handed back wait in queues by power-of-two length and are served again from there, oldest
 * first, while a hand-back counter triggers trimming. The process-wide queues outlive a test, so
 * tests that count their contents begin with ReleaseAllFreeBuffer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "containers/ArrayAllocator.h"
#include "containers/ArrayAllocatorPool.h"
#include "containers/BestList.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using namespace InternalModule::ObjectPool;

// Supplies Errors(), through which the tests see failures that the allocator logs while returning
// no array.
class ArrayAllocatorTest : public testing::ClientTest {};

TEST_F(ArrayAllocatorTest, RoundedRequests) {
  ArrayAllocator<int> a;
  // With the flag set, a request is rounded up to a power of two and never below 2, so 3 becomes 4
  // and 1025 becomes 2048. Zero and negative sizes also become 2 and log nothing.
  const std::pair<int32_t, int32_t> cases[] = {{0, 2}, {1, 2}, {2, 2}, {-5, 2}, {3, 4}, {1024, 1024}, {1025, 2048}};
  for (auto [size, length] : cases) {
    Array<int> arr = a.Allocate(size, true);
    ASSERT_TRUE(arr) << size;
    EXPECT_EQ(arr.Length(), length) << size;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ArrayAllocatorTest, SizesBelowOneFailWithTheMessage) {
  ArrayAllocator<int> a;
  EXPECT_FALSE(a.Allocate(0, false));
  EXPECT_FALSE(a.Allocate(-3, false));
  EXPECT_FALSE(a.Allocate((1 << 30) + 1, true));  // rounding gives no positive length
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Can't got [0]size buffer, are u miss the param forcePowerof2 or size Error ?");
  EXPECT_EQ(errors[1], "Can't got [-3]size buffer, are u miss the param forcePowerof2 or size Error ?");
  // The message shows the size asked for, 2^30 + 1. The next power of two, 2^31, does not fit in
  // int32_t.
  EXPECT_EQ(errors[2], "Can't got [1073741825]size buffer, are u miss the param forcePowerof2 or size Error ?");
}

TEST_F(ArrayAllocatorTest, OddLengthsAreFiledBelow) {
  ArrayAllocator<int> a;
  Array<int> hundred = a.Allocate(100, false);
  ASSERT_EQ(hundred.Length(), 100);
  const int* raw = hundred.Data();
  Array<int> again = a.Allocate(100, false);  // never served from a queue
  EXPECT_NE(again.Data(), raw);
  a.DeAllocate(std::move(again), true);  // not a power of two: dropped
  EXPECT_EQ(a.FreeCount(64), 0);
  EXPECT_EQ(a.AccessCount(), 0);
  hundred[99] = 42;
  // With false, an odd length is accepted and filed under the largest power of two not above it.
  // With true, as in the hand-back before, it is refused and the access count stays 0.
  a.DeAllocate(std::move(hundred), false);  // filed under 64
  EXPECT_EQ(a.FreeCount(64), 1);
  Array<int> served = a.Allocate(64, true);
  EXPECT_EQ(served.Data(), raw);
  // A served array can be longer than requested, so callers must not take Length() for the size
  // they asked for.
  EXPECT_EQ(served.Length(), 100);
  EXPECT_EQ(served[99], 42);  // a reused array keeps what its last user wrote
}

TEST_F(ArrayAllocatorTest, FirstInFirstOutReuse) {
  ArrayAllocator<int> a;
  // Both arrays are held at the same time, so they are two distinct ones.
  Array<int> x = a.Allocate(8, true), y = a.Allocate(8, true);
  const int *px = x.Data(), *py = y.Data();
  a.DeAllocate(std::move(x), true);
  a.DeAllocate(std::move(y), true);
  // The temporary is destroyed and not handed back, so the next request reaches the second array
  // in the queue.
  EXPECT_EQ(a.Allocate(8, true).Data(), px);
  EXPECT_EQ(a.Allocate(8, true).Data(), py);
  EXPECT_EQ(a.Allocate(5, false).Length(), 5);  // exact size, not pooled
}

TEST_F(ArrayAllocatorTest, TrimEvery3000HandBacks) {
  ArrayAllocator<int> a;
  std::vector<const int*> first1024, first8;
  for (int i = 0; i < 50; ++i) {
    Array<int> arr(1024);
    // The first 35 addresses are kept to show later which arrays survive the trim.
    if (i < 35) first1024.push_back(arr.Data());
    a.DeAllocate(std::move(arr), true);
  }
  for (int i = 0; i < 10; ++i) a.DeAllocate(Array<int>(4096), true);
  for (int i = 0; i < 40; ++i) {
    Array<int> arr(8);
    if (i < 35) first8.push_back(arr.Data());
    a.DeAllocate(std::move(arr), true);
  }
  // 100 counted so far; refused hand-backs do not count.
  a.DeAllocate(Array<int>(6), true);
  a.DeAllocate(Array<int>(), true);
  EXPECT_EQ(a.AccessCount(), 100);
  // Hand-backs count and requests do not, so 100 + 2899 gives 2999.
  for (int i = 0; i < 2899; ++i) {  // 2999 counted: no trim yet
    Array<int> arr = a.Allocate(2, true);
    a.DeAllocate(std::move(arr), true);
  }
  EXPECT_EQ(a.AccessCount(), 2999);
  EXPECT_EQ(a.FreeCount(1024), 50);
  a.DeAllocate(a.Allocate(2, true), true);  // the 3000th
  EXPECT_EQ(a.AccessCount(), 0);
  // The trim limit depends on the length: 50 arrays of 1024 and 40 of 8 both shrink to 35, while
  // all ten of 4096 go.
  EXPECT_EQ(a.FreeCount(1024), 35);
  EXPECT_EQ(a.FreeCount(8), 35);
  EXPECT_EQ(a.FreeCount(4096), 0);
  // The survivors are the oldest 35, still in their order; the trim dropped the later arrivals.
  for (const int* p : first1024) EXPECT_EQ(a.Allocate(1024, true).Data(), p);
  for (const int* p : first8) EXPECT_EQ(a.Allocate(8, true).Data(), p);

  a.DeAllocate(Array<int>(16), true);
  a.ReleaseAllFreeBuffer();
  EXPECT_EQ(a.FreeCount(16), 0);
  a.DeAllocate(Array<int>(16), true);
  // A negative number to keep empties the queues, as zero would.
  a.ReleaseFreeListWithAliveNum(-1);
  EXPECT_EQ(a.FreeCount(16), 0);
}

TEST_F(ArrayAllocatorTest, ThreadSafeTrimReentersItsLock) {
  ThreadSafeArrayAllocator<int> a;
  // The 3000th hand-back starts the trim while this thread already holds the lock, so a lock that
  // cannot be re-entered would hang here.
  for (int i = 0; i < 3000; ++i) a.DeAllocate(Array<int>(4096), true);  // the last one trims inside the lock
  EXPECT_EQ(a.FreeCount(4096), 0);
  bool release = false;
  // The flag comes back true when the caller now holds the token and has to pair it with
  // ReleaseAccessToken.
  EXPECT_TRUE(a.GetAccessToken(release));
  EXPECT_TRUE(release);
  a.ReleaseAccessToken();
}

TEST_F(ArrayAllocatorTest, ResizeAndEnlarge) {
  using G = GlobalThreadSafeArrayAllocator<int>;
  G::ReleaseAllFreeBuffer();
  Array<int> none;
  // The result is the previous length, or -1 if there was no array; the new length is read from
  // the array itself.
  EXPECT_EQ(G::ResizeArray(none, 5), -1);
  EXPECT_EQ(none.Length(), 5);

  Array<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
  const int* raw = eight.Data();
  EXPECT_EQ(G::ResizeArray(eight, 8), 8);
  EXPECT_EQ(eight.Data(), raw);
  // Shrinking also moves to a new array of the exact length and copies the elements that fit.
  EXPECT_EQ(G::ResizeArray(eight, 3), 8);
  ASSERT_EQ(eight.Length(), 3);
  EXPECT_EQ(eight[2], 3);
  EXPECT_EQ(G::Allocate(8, true).Data(), raw);  // the old array went back to its queue

  Array<int> six(6);
  EXPECT_EQ(G::ResizeArray(six, 10), 6);
  EXPECT_EQ(six.Length(), 10);
  EXPECT_EQ(G::FreeCount(4), 0);  // a 6-element array is dropped, not filed

  Array<int> four{1, 2, 3, 4};
  const Array<int> tail{8, 9};
  // Appending two elements to four returns the old length 4 and leaves 6. A null or empty addition
  // changes nothing, and the integer overload adds that many slots: 6 + 2 = 8.
  EXPECT_EQ(G::EnlargeArray(four, tail), 4);
  ASSERT_EQ(four.Length(), 6);
  EXPECT_EQ(four[4], 8);
  EXPECT_EQ(four[5], 9);
  EXPECT_EQ(G::EnlargeArray(four, Array<int>()), 6);
  EXPECT_EQ(G::EnlargeArray(four, Array<int>(0)), 6);
  EXPECT_EQ(G::EnlargeArray(four, 2), 6);
  EXPECT_EQ(four.Length(), 8);
  EXPECT_EQ(four[0], 1);

  EXPECT_EQ(G::ResizeArray(four, 0), 8);  // size 0: logged, no array left
  EXPECT_FALSE(four);
  EXPECT_EQ(Errors().size(), 1u);
}

// The process-wide allocator keeps a few arrays per length in each thread; the rest, and a
// cache whose thread ends, go to the shared queues; ReleaseAllFreeBuffer empties every cache.
TEST(GlobalArrayAllocator, ThreadCachesAreBoundedAndReleased) {
  using G = GlobalThreadSafeArrayAllocator<double>;
  // Must be constexpr: the worker lambda captures nothing and still uses the value.
  constexpr int kDepth = G::kCacheDepth;
  G::ReleaseAllFreeBuffer();
  std::thread worker([] {
    for (int i = 0; i < kDepth + 2; ++i) G::DeAllocate(Array<double>(16), true);
    // Instance() counts the shared queues alone, while the static FreeCount adds the thread
    // caches. The cache takes kDepth arrays and the last two overflow.
    EXPECT_EQ(G::Instance().FreeCount(16), 2);
    EXPECT_EQ(G::FreeCount(16), kDepth + 2);
  });
  worker.join();
  EXPECT_EQ(G::Instance().FreeCount(16), kDepth + 2);
  Array<double> taken = G::Allocate(16, true);  // another thread reuses them
  EXPECT_EQ(G::FreeCount(16), kDepth + 1);
  G::DeAllocate(std::move(taken), true);

  // Phase 1 means that the holder's cache is filled, phase 2 that the checks are done. The holder
  // has to stay alive in between, since ending would move its arrays to the shared queues.
  std::atomic<int> phase{0};
  std::thread holder([&] {
    for (int i = 0; i < 3; ++i) G::DeAllocate(Array<double>(32), true);
    phase = 1;
    while (phase.load() != 2) std::this_thread::yield();
  });
  while (phase.load() != 1) std::this_thread::yield();
  EXPECT_EQ(G::FreeCount(32), 3);
  G::ReleaseAllFreeBuffer();
  EXPECT_EQ(G::FreeCount(32), 0);
  EXPECT_EQ(G::FreeCount(16), 0);
  phase = 2;
  holder.join();
  EXPECT_EQ(G::FreeCount(32), 0);
}

// A list that outlives its thread's cache (destroyed later at thread exit) still hands its
// array back, to the shared allocator.
TEST(GlobalArrayAllocator, ListReleasedAfterItsThreadCacheIsGone) {
  using G = GlobalThreadSafeArrayAllocator<int16_t>;
  G::ReleaseAllFreeBuffer();
  std::thread t([] {
    // Thread-local objects are destroyed in reverse order of construction, so this list goes after
    // the cache that its first Add brings into being.
    thread_local Container::BestList<int16_t> late;  // constructed before this thread's cache
    late.Add(1);
  });
  t.join();
  EXPECT_EQ(G::Instance().FreeCount(2), 1);
}

TEST(ArrayAllocatorPool, HoldersAndTypes) {
  // Only the addresses of these variables matter; they serve as registry keys.
  int h1 = 0, h2 = 0;
  auto& a1 = ArrayAllocatorPool::Get<int>(&h1);
  EXPECT_EQ(&ArrayAllocatorPool::Get<int>(&h1), &a1);
  EXPECT_NE(static_cast<void*>(&ArrayAllocatorPool::Get<int>(&h2)), static_cast<void*>(&a1));
  auto& f1 = ArrayAllocatorPool::Get<float>(&h1);
  EXPECT_NE(static_cast<void*>(&f1), static_cast<void*>(&a1));

  a1.DeAllocate(Array<int>(8), true);
  f1.DeAllocate(Array<float>(8), true);
  const size_t holders = ArrayAllocatorPool::HolderCount();
  ArrayAllocatorPool::Dispose<int>(&h1);  // removes the holder with both allocators
  EXPECT_EQ(ArrayAllocatorPool::HolderCount(), holders - 1);
  auto& fresh = ArrayAllocatorPool::Get<int>(&h1);
  EXPECT_EQ(fresh.FreeCount(8), 0);
  // The float allocator is new too, because disposing through one element type removed the
  // holder's whole entry.
  EXPECT_EQ(ArrayAllocatorPool::Get<float>(&h1).FreeCount(8), 0);

  int never = 0;
  ArrayAllocatorPool::Dispose<int>(&never);  // no entry: nothing happens
  EXPECT_EQ(ArrayAllocatorPool::HolderCount(), holders);
  // The registry is process-wide and keyed by address, so entries left behind could be found by a
  // later holder at the same stack address.
  ArrayAllocatorPool::Dispose<int>(&h1);
  ArrayAllocatorPool::Dispose<int>(&h2);
}

}  // namespace
}  // namespace yarv

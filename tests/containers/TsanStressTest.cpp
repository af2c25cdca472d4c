// Many threads on the shared pools at once. Run it under ThreadSanitizer:
//   tools/test --tsan -- -R TsanStress
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "containers/ArrayAllocator.h"
#include "containers/ArrayAllocatorPool.h"
#include "containers/BestList.h"
#include "containers/Dictionary.h"
#include "containers/ObjectAllocator.h"
#include "containers/ThreadLocker.h"

namespace yarv {
namespace {

using namespace InternalModule::ObjectPool;
using InternalModule::Threading::AccessGuard;
using InternalModule::Threading::ThreadLocker;

struct Job {
  int32_t owner = 0;
  int64_t payload = 0;
};

// A queue of work posted to one draining thread, guarded like the scheduler's notifier: the
// drain runs the tasks while it holds the lock, and a task may post again.
class Notifier {
 public:
  void Post(std::function<void()> task) {
    AccessGuard guard(m_lock);
    m_tasks.push_back(std::move(task));
  }
  int Drain() {
    AccessGuard guard(m_lock);
    int ran = 0;
    for (size_t i = 0; i < m_tasks.size(); ++i) {
      auto task = std::move(m_tasks[i]);
      task();
      ++ran;
    }
    m_tasks.clear();
    return ran;
  }

 private:
  ThreadLocker m_lock;
  std::vector<std::function<void()>> m_tasks;
};

TEST(TsanStress, PoolsUnderContention) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 4000;
  std::atomic<bool> failed{false};
  std::atomic<bool> stop{false};
  std::atomic<int64_t> posted{0}, ran{0};
  Notifier notifier;

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 rng(static_cast<uint32_t>(t) * 7919u + 1u);
      const int32_t stamp = t + 1;
      Container::BestList<int32_t> list;                                // global pool
      Container::BestList<int32_t> local(Container::ListPoolType::LocalPool);
      Container::Dictionary<int, int> dict;
      for (int round = 0; round < kRounds; ++round) {
        // Arrays taken from the shared pool belong to this thread alone until handed back.
        const int32_t size = 1 << (rng() % 12);
        Array<int32_t> a = GlobalThreadSafeArrayAllocator<int32_t>::Allocate(size, true);
        for (auto& v : a) v = stamp;
        std::this_thread::yield();
        for (auto v : a)
          if (v != stamp) failed = true;
        GlobalThreadSafeArrayAllocator<int32_t>::DeAllocate(std::move(a), true);

        for (int i = 0; i < static_cast<int>(rng() % 40); ++i) list.Add(stamp);
        for (int32_t v : list)
          if (v != stamp) failed = true;
        if (round % 3 == 0) list.Release(); else list.Clear();

        local.Add(round);
        if (round % 50 == 0) local.Release();

        auto job = GlobalThreadSafeAllocator<Job>::Allocate();
        job->owner = stamp;
        job->payload = round;
        if (job->owner != stamp) failed = true;
        GlobalThreadSafeAllocator<Job>::DeAllocate(std::move(job));

        dict.Set(round % 16, round);
        auto slot = ContainerUtilities::KeySlot::Get(round % 16);
        if (auto p = dict[slot]; p && p->Key != round % 16) failed = true;

        if (round % 500 == 0) GlobalThreadSafeArrayAllocator<int32_t>::ReleaseAllFreeBuffer();
        if (round % 700 == 0) GlobalThreadSafeArrayAllocator<int32_t>::Trim();
        if (t == 0 && round % 10 == 0) {
          ++posted;
          notifier.Post([&] {
            ++ran;
            // A posted task that posts again runs in the same drain.
            if (ran.load() % 50 == 0) {
              ++posted;
              notifier.Post([&] { ++ran; });
            }
          });
        }
      }
    });
  }
  std::thread drainer([&] {
    while (!stop.load()) {
      notifier.Drain();
      std::this_thread::yield();
    }
    notifier.Drain();
  });
  for (auto& th : threads) th.join();
  stop = true;
  drainer.join();
  EXPECT_FALSE(failed.load());
  EXPECT_EQ(posted.load(), ran.load());
}

}  // namespace
}  // namespace yarv

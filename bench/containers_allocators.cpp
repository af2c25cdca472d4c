// Array allocator take-and-return against new[]/delete[] of the same sizes (the power-of-two
// lengths 2..2048 that the pool keeps, of ints, zero-filled like a fresh pooled array),
// uncontended and with 8 threads on
// the one process-wide allocator; and the spin lock's acquire costs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "containers/ArrayAllocator.h"
#include "containers/ThreadLocker.h"

namespace {

using yarv::Array;
using yarv::InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator;
using yarv::InternalModule::Threading::AccessGuard;
using yarv::InternalModule::Threading::ThreadLocker;

constexpr int32_t kSizes[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
constexpr int kSizeCount = 11;

void BM_ArrayAllocator_TakeReturn(benchmark::State& state) {
  using G = GlobalThreadSafeArrayAllocator<int32_t>;
  int i = static_cast<int>(state.thread_index());
  for (auto _ : state) {
    Array<int32_t> a = G::Allocate(kSizes[i % kSizeCount], true);
    a.Data()[0] = i;
    benchmark::DoNotOptimize(a.Data());
    G::DeAllocate(std::move(a), true);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArrayAllocator_TakeReturn)->Threads(1)->Threads(8)->UseRealTime();

void BM_NewDelete_SameSizes(benchmark::State& state) {
  int i = static_cast<int>(state.thread_index());
  for (auto _ : state) {
    int32_t* a = new int32_t[static_cast<size_t>(kSizes[i % kSizeCount])]();
    a[0] = i;
    benchmark::DoNotOptimize(a);
    delete[] a;
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewDelete_SameSizes)->Threads(1)->Threads(8)->UseRealTime();

ThreadLocker g_lock;

void BM_ThreadLocker_Acquire(benchmark::State& state) {
  int64_t n = 0;
  for (auto _ : state) {
    AccessGuard g(g_lock);
    benchmark::DoNotOptimize(++n);
  }
}
BENCHMARK(BM_ThreadLocker_Acquire)->Threads(1)->Threads(8)->UseRealTime();

void BM_ThreadLocker_Reentry(benchmark::State& state) {
  AccessGuard outer(g_lock);
  for (auto _ : state) {
    AccessGuard inner(g_lock);
    benchmark::DoNotOptimize(&inner);
  }
}
BENCHMARK(BM_ThreadLocker_Reentry);

}  // namespace

BENCHMARK_MAIN();

// BestList<int> against std::vector<int>: refilling a list that keeps its storage (Clear, then
// Add), and a full for-each pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "containers/BestList.h"

namespace {

// Times three workloads twice, once on BestList and once on std::vector with the same loop body,
// so a pair of results differs by the container alone. Refilling and iterating keep one container
// for a whole run, while the fresh-growth pair builds and destroys one per iteration. The values
// are 0 to n - 1 with n taken from Arg, and the item count turns the times into a rate per
// element.
void BM_BestList_Add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  yarv::Container::BestList<int> l;
  for (auto _ : state) {
    l.Clear();
    for (int i = 0; i < n; ++i) l.Add(i);
    benchmark::DoNotOptimize(l.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BestList_Add)->Arg(1000)->Arg(10000);

void BM_Vector_Add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> v;
  for (auto _ : state) {
    // clear() leaves the capacity as it is, so once the first pass has grown the vector, the
    // push_backs write into existing storage and no reallocation is timed.
    v.clear();
    for (int i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Vector_Add)->Arg(1000)->Arg(10000);

void BM_BestList_Iterate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  yarv::Container::BestList<int> l;
  for (int i = 0; i < n; ++i) l.Add(i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int v : l) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BestList_Iterate)->Arg(1000)->Arg(10000);

void BM_Vector_Iterate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int x : v) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Vector_Iterate)->Arg(1000)->Arg(10000);

// Growing a fresh list each time: arrays come from and go back to the global pool.
void BM_BestList_FreshGrowth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    yarv::Container::BestList<int> l;
    for (int i = 0; i < n; ++i) l.Add(i);
    benchmark::DoNotOptimize(l.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BestList_FreshGrowth)->Arg(1000);

void BM_Vector_FreshGrowth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Declared inside the loop, so growth from empty and the release at the closing brace both
    // count towards the time; moving it out would turn this into the refill case.
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Vector_FreshGrowth)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

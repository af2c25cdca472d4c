// Container::Dictionary<int,int> against std::unordered_map plus a vector of the keys in
// insertion order: keyed lookup (hits, in a shuffled order) and a full insertion-ordered pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

#include "containers/Dictionary.h"

namespace {

// Measures Dictionary and an unordered_map with a key vector on identical data: Keys makes
// distinct non-negative keys in random order, and Probes reorders them for the lookups. Fixed
// seeds repeat the same keys and orders from run to run, so the container is what differs between
// paired results. Filling happens before the timed loops, which then look up, walk or, in the last
// benchmark, remove and re-add.
std::vector<int> Keys(int n) {
  std::vector<int> keys(static_cast<size_t>(n));
  std::mt19937 rng(42);
  // The mask clears the top bit, so a draw such as 0xffffffff becomes 0x7fffffff and fits a
  // non-negative int.
  for (auto& k : keys) k = static_cast<int>(rng() & 0x7fffffff);
  std::sort(keys.begin(), keys.end());
  // unique drops equal neighbours only, hence the sort before it. Repeated draws make the result
  // shorter than n, which is why the item counts come from the vector's size.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

std::vector<int> Probes(const std::vector<int>& keys) {
  std::vector<int> probes = keys;
  std::shuffle(probes.begin(), probes.end(), std::mt19937(7));
  return probes;
}

void BM_Dictionary_Lookup(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  const auto probes = Probes(keys);
  yarv::Container::Dictionary<int, int> d;
  for (int k : keys) d.Add(k, k ^ 0x55);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int k : probes) sum += d[k];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(probes.size()));
}
BENCHMARK(BM_Dictionary_Lookup)->Arg(100)->Arg(10000);

void BM_UnorderedMap_Lookup(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  const auto probes = Probes(keys);
  std::unordered_map<int, int> m;
  std::vector<int> order;
  for (int k : keys) {
    m.emplace(k, k ^ 0x55);
    order.push_back(k);
  }
  for (auto _ : state) {
    int64_t sum = 0;
    // The result of find is dereferenced with no test against end(): the probes are a permutation
    // of the inserted keys, so a miss cannot occur. Probing for other keys would need that test.
    for (int k : probes) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(probes.size()));
}
BENCHMARK(BM_UnorderedMap_Lookup)->Arg(100)->Arg(10000);

void BM_Dictionary_OrderedPass(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  yarv::Container::Dictionary<int, int> d;
  for (int k : keys) d.Add(k, k ^ 0x55);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& kv : d) sum += kv.Key + kv.Value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_Dictionary_OrderedPass)->Arg(100)->Arg(10000);

void BM_UnorderedMapKeyVector_OrderedPass(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  std::unordered_map<int, int> m;
  std::vector<int> order;
  for (int k : keys) {
    m.emplace(k, k ^ 0x55);
    order.push_back(k);
  }
  for (auto _ : state) {
    int64_t sum = 0;
    for (int k : order) sum += k + m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_UnorderedMapKeyVector_OrderedPass)->Arg(100)->Arg(10000);

void BM_Dictionary_RemoveFrom1000(benchmark::State& state) {
  const auto keys = Keys(1000);
  yarv::Container::Dictionary<int, int> d;
  for (int k : keys) d.Add(k, k);
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps, so with 1,000 keys iteration 1000 takes keys[0] again. Adding the key
    // straight back means it is present when its turn returns, and each removal starts from the
    // same number of entries.
    const int k = keys[i++ % keys.size()];
    d.Remove(k);
    d.Add(k, k);
  }
}
BENCHMARK(BM_Dictionary_RemoveFrom1000);

}  // namespace

BENCHMARK_MAIN();

// The world ranking's sort (Ranking::AllRankingData::SortRankData) over 5,000 rows, against
// std::stable_sort of the same rows by the same first values without the guards and the rank
// numbering (target: within 1.2 times). Both copy the unsorted message outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/support/Ratio.h"
#include "legacy/ArenaSystem.h"

namespace {

constexpr int kRankRows = 5000;

gorun::protobuf::GSS2CGetRankData RankRows() {
  gorun::protobuf::GSS2CGetRankData m;
  uint32_t x = 12345;
  for (int i = 0; i < kRankRows; ++i) {
    x = x * 1103515245u + 12345u;
    m.add_rankinfos()->add_values(static_cast<int32_t>((x >> 8) % 2000));
  }
  return m;
}

void BM_StableSortRankRows(benchmark::State& state) {
  const auto rows = RankRows();
  gorun::protobuf::GSS2CGetRankData work;
  for (auto _ : state) {
    state.PauseTiming();
    work = rows;
    state.ResumeTiming();
    auto* list = work.mutable_rankinfos();
    std::stable_sort(list->pointer_begin(), list->pointer_end(),
                     [](const auto* a, const auto* b) { return a->values(0) > b->values(0); });
    benchmark::DoNotOptimize(list->Mutable(0));
  }
}

void BM_SortRankData(benchmark::State& state) {
  const auto rows = RankRows();
  yarv::Ranking::AllRankingData all;
  all.WorldRanks = std::make_shared<gorun::protobuf::GSS2CGetRankData>();
  for (auto _ : state) {
    state.PauseTiming();
    *all.WorldRanks = rows;
    state.ResumeTiming();
    all.SortRankData();
    benchmark::DoNotOptimize(all.WorldRanks->mutable_rankinfos(0));
  }
}

}  // namespace

BENCHMARK(BM_StableSortRankRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortRankData)->Unit(benchmark::kMicrosecond);

YARV_BENCH_MAIN({{"BM_SortRankData", "BM_StableSortRankRows", 1.2}});

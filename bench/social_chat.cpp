// 10,000 chat records taken into one channel with the fight HUD's poll (GetNewChatList) after
// each, against the same records appended to a plain vector. Both build the records (the
// escaping of names and time included); the cache adds its per-type cap and the watermark of
// what was handed out, so a poll costs the new records only, however many came before.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "social/Chat.h"
#include "social/ClientChatData.h"

namespace {

using yarv::Chat;

constexpr int kRecords = 10000;

std::shared_ptr<Chat> Record(int i) {
  return std::make_shared<Chat>(Chat::Type::World, 0, 0, "uuid-7", "Ann", "", "line " + std::to_string(i), "05-03 02:07:09",
                                3, 2);
}

void BM_ChatPolled(benchmark::State& state) {
  engine::Engine engine;
  auto* cache = yarv::ClientChatData::Instance();
  size_t seen = 0;
  for (auto _ : state) {
    cache->ClearAllBuffer();
    for (int i = 0; i < kRecords; ++i) {
      cache->AddChat(Record(i));
      const auto fresh = cache->GetNewChatList(0);
      seen += fresh.size();
      benchmark::DoNotOptimize(fresh.data());
    }
  }
  if (seen != static_cast<size_t>(kRecords) * state.iterations()) state.SkipWithError("a poll missed a record");
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_VectorAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::shared_ptr<Chat>> all;
    for (int i = 0; i < kRecords; ++i) all.push_back(Record(i));
    benchmark::DoNotOptimize(all.data());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_ChatPolled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorAppend)->Unit(benchmark::kMillisecond);

}  // namespace

YARV_BENCH_MAIN({{"BM_ChatPolled", "BM_VectorAppend", 3.0}})

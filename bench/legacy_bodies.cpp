// Decoding the older binary bodies through their declared layouts: 10,000 world-boss information
// bodies (three rank rows each) through the layout interpreter, against a hand-written reader of
// the same layout into the same records (target: within 1.5 times).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "legacy/WorldBossSystem.h"

namespace {

using namespace yarv;
using WB = WorldBossSystem;

constexpr int kBodies = 10000;

// Low byte first: 40 goes out as 28 00 00 00.
void Int32(std::vector<uint8_t>& out, int32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}

// Body 7 has 2 + 40 + 4 bytes before the rows, three rows of 17 (4 + 4 + 1 + 1 and the 7 bytes of
// player7) and 12 + 4 + 16 bytes of inspire fields, 129 in all. HandInfo reads in exactly this
// order, so a change here needs the same change there.
std::vector<std::vector<uint8_t>> InfoBodies() {
  std::vector<std::vector<uint8_t>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    std::vector<uint8_t> b{0x10, 0x27};
    for (int f = 0; f < 10; ++f) Int32(b, i + f);
    // Three status bytes, then the number of rank rows, which must equal the bound of the loop
    // below.
    b.insert(b.end(), {2, 1, 1, 3});
    for (int r = 0; r < 3; ++r) {
      Int32(b, 40 + r);
      Int32(b, 100000 - i - r);
      b.push_back(static_cast<uint8_t>(r + 1));
      // The remainder keeps names at 7 to 9 bytes, well within what the single length byte can
      // hold.
      const std::string name = "player" + std::to_string(i % 1000);
      b.push_back(static_cast<uint8_t>(name.size()));
      b.insert(b.end(), name.begin(), name.end());
    }
    for (int f = 0; f < 3; ++f) Int32(b, f);
    b.insert(b.end(), {1, 5, 2, 6});
    for (int f = 0; f < 4; ++f) Int32(b, 10 * f);
    bodies.push_back(std::move(b));
  }
  return bodies;
}

// The same layout written out by hand.
std::shared_ptr<WB::WorldBossInfo> HandInfo(std::span<const uint8_t> message) {
  // Starts past the two leading bytes. The fields carry no tags, so a read left out or of the
  // wrong width shifts everything after it.
  ByteReader r(message, 2);
  auto info = std::make_shared<WB::WorldBossInfo>();
  info->BossID = r.ReadInt32();
  info->BossLevel = r.ReadInt32();
  info->Integral = r.ReadInt32();
  info->CurHP = r.ReadInt32();
  info->MaxHP = r.ReadInt32();
  info->ColddownTime = r.ReadInt32();
  info->NextCountdown = r.ReadInt32();
  info->ChallengeNum = r.ReadInt32();
  info->ClearCount = r.ReadInt32();
  info->ClearPrice = r.ReadInt32();
  info->HurtRewardStatus = static_cast<WB::hurtRewardStatus>(r.ReadByte());
  info->BossStatus = static_cast<WB::bossStatus>(r.ReadByte());
  info->ActivityStatus = static_cast<WB::activityStatus>(r.ReadByte());
  const int32_t rows = r.ReadByte();
  for (int32_t i = 0; i < rows; ++i) {
    WB::HurtRankPlayerInfo row;
    row.Level = r.ReadInt32();
    row.Hurt = r.ReadInt32();
    row.Rank = r.ReadByte();
    const int32_t len = r.ReadByte();
    row.Name = r.ReadUtf8(len);
    info->HurtRank.push_back(std::move(row));
  }
  // A reference, so the inspire fields land directly in the record being returned.
  auto& s = info->InspireInfo;
  s.GuildPromotePercent = r.ReadInt32();
  s.GoldInspireTotalPercent = r.ReadInt32();
  s.GemInspireTotalPercent = r.ReadInt32();
  s.GoldInspireNum = r.ReadByte();
  s.GoldInspireMaxNum = r.ReadByte();
  s.GemInspireNum = r.ReadByte();
  s.GemInspireMaxNum = r.ReadByte();
  s.GoldInspirePercent = r.ReadInt32();
  s.GoldInspireCost = r.ReadInt32();
  s.GemInspirePercent = r.ReadInt32();
  s.GemInspireCost = r.ReadInt32();
  return info;
}

void BM_HandWrittenWorldBossInfo(benchmark::State& state) {
  const auto bodies = InfoBodies();
  for (auto _ : state) {
    for (const auto& b : bodies) {
      // The record is freed at the end of each pass, so its release is timed with the decoding, as
      // it is in the layout benchmark.
      auto info = HandInfo(b);
      benchmark::DoNotOptimize(info.get());
    }
  }
  // Counts bodies, not rounds: one round adds 10,000.
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void BM_LayoutWorldBossInfo(benchmark::State& state) {
  const auto bodies = InfoBodies();
  for (auto _ : state) {
    for (const auto& b : bodies) {
      // Takes the whole body, leading bytes included. The template argument picks the layout, and
      // the record is the first element of the result.
      auto args = ReadLegacyBody<LegacyClient::PGetWorldBossInfo>(b);
      benchmark::DoNotOptimize(std::get<0>(args).get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

}  // namespace

BENCHMARK(BM_HandWrittenWorldBossInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWorldBossInfo)->Unit(benchmark::kMicrosecond);

YARV_BENCH_MAIN({{"BM_LayoutWorldBossInfo", "BM_HandWrittenWorldBossInfo", 1.5}});

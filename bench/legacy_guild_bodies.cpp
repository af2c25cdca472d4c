// Decoding the guild battle's body through its declared layout: 1,000 fighting-period bodies with
// 100 players on each side (powers repeating, so the stable sort has ties to keep), read and
// sorted by the layout interpreter, against a hand-written reader of the same layout with a
// direct stable sort (target: within 1.5 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "legacy/GuildBattle.h"

namespace {

using namespace yarv;
using GuildBattleBench = GuildBattle;

constexpr int kGuildBodies = 1000;
constexpr int kGuildPlayers = 100;

void GuildInt32(std::vector<uint8_t>& out, int32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}

void GuildPlayers(std::vector<uint8_t>& b, int body) {
  // The count is a single byte, so kGuildPlayers cannot go above 255 without being cut short.
  b.push_back(static_cast<uint8_t>(kGuildPlayers));
  for (int p = 0; p < kGuildPlayers; ++p) {
    // The remainder is taken before the multiplication, giving 41 possible powers from 1000 to
    // 5000 in steps of 100. With 100 players some must tie. In body 0, player 0 has 1000, player 1
    // has 4700 and player 41 has 1000 again.
    GuildInt32(b, 1000 + (p * 37 + body) % 41 * 100);
    for (int f = 0; f < 6; ++f) GuildInt32(b, p + f);
    // Unique within a list: player 7 of body 3 is u307.
    const std::string uuid = "u" + std::to_string(body * kGuildPlayers + p);
    const std::string name = "player" + std::to_string(p);
    // Position, Combat, both string lengths and the fight flag come first; the strings follow in
    // the order of their lengths.
    b.insert(b.end(), {2, 9, static_cast<uint8_t>(uuid.size()), static_cast<uint8_t>(name.size()), 1});
    b.insert(b.end(), uuid.begin(), uuid.end());
    b.insert(b.end(), name.begin(), name.end());
  }
}

std::vector<std::vector<uint8_t>> GuildBattleBodies() {
  std::vector<std::vector<uint8_t>> bodies;
  for (int i = 0; i < kGuildBodies; ++i) {
    std::vector<uint8_t> b{0x10, 0x27, 4};
    GuildInt32(b, 3600 + i);
    GuildInt32(b, 500 + i);
    GuildPlayers(b, i);
    b.push_back(1);
    GuildInt32(b, 12);
    GuildInt32(b, 900);
    const std::string uuid = "g1", name = "Wolves", server = "S12";
    // All three lengths (2, 6 and 3) come before the first string, so a reader has to hold on to
    // them.
    b.insert(b.end(), {static_cast<uint8_t>(uuid.size()), static_cast<uint8_t>(name.size()),
                       static_cast<uint8_t>(server.size())});
    for (const std::string* s : {&uuid, &name, &server}) b.insert(b.end(), s->begin(), s->end());
    // Passing i + 1 shifts the powers, so the two sides of a body differ.
    GuildPlayers(b, i + 1);
    bodies.push_back(std::move(b));
  }
  return bodies;
}

// The same layout written out by hand.
void HandGuildPlayers(ByteReader& r, std::vector<GuildBattleBench::GuildPlayerBaseInfo>& out) {
  const int32_t n = r.ReadByte();
  for (int32_t i = 0; i < n; ++i) {
    GuildBattleBench::GuildPlayerBaseInfo p;
    p.Power = r.ReadInt32();
    p.HeadIconID = r.ReadInt32();
    p.Title = r.ReadInt32();
    p.Point = r.ReadInt32();
    p.AttackNum = r.ReadInt32();
    p.WinNum = r.ReadInt32();
    p.Level = r.ReadInt32();
    p.Position = r.ReadByte();
    p.Combat = r.ReadByte();
    const int32_t uuidLength = r.ReadByte();
    const int32_t nameLength = r.ReadByte();
    p.IsFight = r.ReadByte() != 0;
    p.UUID = r.ReadUtf8(uuidLength);
    p.Name = r.ReadUtf8(nameLength);
    out.push_back(std::move(p));
  }
  // Highest power first. The comparison must stay strict: with >= two equal players would each
  // come before the other, which std::stable_sort does not allow. In body 0, players 0, 41 and 82
  // all have 1000 and stay in that order at the end.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.Power > b.Power; });
}

std::shared_ptr<GuildBattleBench::GuildBattleInfo> HandGuildBattleInfo(std::span<const uint8_t> message) {
  ByteReader r(message, 2);
  auto info = std::make_shared<GuildBattleBench::GuildBattleInfo>();
  info->Period = static_cast<GuildBattleBench::PERIOD>(r.ReadByte());
  info->NextPeriodTime = r.ReadInt32();
  info->MyselfPoint = r.ReadInt32();
  HandGuildPlayers(r, info->MyselfPlayerList);
  info->ISHostileGuild = r.ReadByte() != 0;
  auto g = std::make_shared<GuildBattleBench::HostileGuildBaseInfo>();
  g->ServerID = r.ReadInt32();
  g->GuildBattlePoint = r.ReadInt32();
  // These are initialised from left to right, so a, b and c are the lengths of UUID, Name and
  // ServerName. Moving the reads into the arguments of one call would lose that order.
  const int32_t a = r.ReadByte(), b = r.ReadByte(), c = r.ReadByte();
  g->UUID = r.ReadUtf8(a);
  g->Name = r.ReadUtf8(b);
  g->ServerName = r.ReadUtf8(c);
  info->HostileGuild = std::move(g);
  HandGuildPlayers(r, info->HostilePlayerList);
  return info;
}

void BM_HandWrittenGuildBattleInfo(benchmark::State& state) {
  // Built before the loop, so only decoding, sorting and freeing are timed.
  const auto bodies = GuildBattleBodies();
  for (auto _ : state) {
    for (const auto& b : bodies) {
      auto info = HandGuildBattleInfo(b);
      benchmark::DoNotOptimize(info.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kGuildBodies);
}

void BM_LayoutGuildBattleInfo(benchmark::State& state) {
  const auto bodies = GuildBattleBodies();
  for (auto _ : state) {
    for (const auto& b : bodies) {
      auto args = ReadLegacyBody<LegacyClient::PGetGuildBattleBaseInfo>(b);
      benchmark::DoNotOptimize(std::get<0>(args).get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kGuildBodies);
}

}  // namespace

BENCHMARK(BM_HandWrittenGuildBattleInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutGuildBattleInfo)->Unit(benchmark::kMicrosecond);

YARV_BENCH_MAIN({{"BM_LayoutGuildBattleInfo", "BM_HandWrittenGuildBattleInfo", 1.5}});

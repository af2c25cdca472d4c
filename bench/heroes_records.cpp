// Reading the binary body records and the tab-separated tables: 10,000 hero meta records from
// one body against the same fields read without checks (target: within 4 times), a 1 MB body whose
// dungeon count is 2^31-1 (it must fail at the end of the data, allocating only for the records
// the data holds), and 10,000-row tables in the text, whole-text and packed row forms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "heroes/TabFile.h"

namespace {

using namespace yarv;

constexpr int kRecords = 10000;
constexpr int kRows = 10000;

// Appends v low byte first, the order BM_UncheckedMetaRecords copies straight into its fields. The
// cast to uint32_t keeps the shifts plain for negative values too. 100000 (0x000186A0) goes out as
// A0 86 01 00.
void Int32(std::vector<uint8_t>& out, int32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}

// A record takes 4 + 4 + 1 + 1 + 4 + 4 = 18 bytes, so record i starts at 2 + 18 * i. Order and
// widths must stay in step with the offsets in BM_UncheckedMetaRecords, which moves on by
// Card::MetaData::kSize.
std::vector<uint8_t> MetaBody() {
  std::vector<uint8_t> b(2, 0);
  for (int i = 0; i < kRecords; ++i) {
    Int32(b, i);
    Int32(b, 100000 + i);
    b.push_back(static_cast<uint8_t>(i % 6));
    b.push_back(static_cast<uint8_t>(i % 17));
    Int32(b, 1 + i % 90);
    Int32(b, 1000 + i);
  }
  return b;
}

// The same fields read with no bounds checks (the host is little-endian).
void BM_UncheckedMetaRecords(benchmark::State& state) {
  const auto body = MetaBody();
  std::vector<Card::MetaData> out;
  // Room is made before timing and clear() keeps it, so no round pays for growth.
  out.reserve(kRecords);
  for (auto _ : state) {
    out.clear();
    const uint8_t* p = body.data() + 2;
    for (int i = 0; i < kRecords; ++i) {
      Card::MetaData& m = out.emplace_back();
      // Copied with memcpy because the fields are not aligned: the first Index starts at byte 2 of
      // the body.
      std::memcpy(&m.Index, p, 4);
      std::memcpy(&m.ID, p + 4, 4);
      m.Star = p[8];
      m.Quality = p[9];
      std::memcpy(&m.Level, p + 10, 4);
      std::memcpy(&m.BattlePoint, p + 14, 4);
      p += Card::MetaData::kSize;
    }
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_ReadMetaRecords(benchmark::State& state) {
  const auto body = MetaBody();
  std::vector<Card::MetaData> out;
  out.reserve(kRecords);
  for (auto _ : state) {
    out.clear();
    int32_t offset = 2;
    // The loop never moves offset itself. It relies on the constructor to advance it past each
    // record, from 2 to 20 to 38.
    for (int i = 0; i < kRecords; ++i) out.emplace_back(body, offset);
    benchmark::DoNotOptimize(out.data());
  }
}

// The same records from one reader running over the body.
void BM_ReadMetaRecordsFromReader(benchmark::State& state) {
  const auto body = MetaBody();
  std::vector<Card::MetaData> out;
  out.reserve(kRecords);
  for (auto _ : state) {
    out.clear();
    ByteReader r(body, 2);
    for (int i = 0; i < kRecords; ++i) out.emplace_back(r);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_AbsurdCountFailsAtTheEnd(benchmark::State& state) {
  std::vector<uint8_t> body;
  Int32(body, 5);
  Int32(body, 50000001);
  for (int i = 0; i < 5; ++i) body.push_back(0);
  // The count sits at bytes 13 to 16, after two integers and five single bytes. Only 1,048,559
  // bytes follow it, all of them 1, far too few for 2,147,483,647 records.
  Int32(body, std::numeric_limits<int32_t>::max());
  body.resize(1 << 20, 1);
  for (auto _ : state) {
    int32_t offset = 0;
    try {
      // The throw is the expected result. Only ByteReadError is caught, so a std::bad_alloc from
      // storage sized by the count would escape the benchmark.
      Item::AtlasLoot loot(body, offset);
      state.SkipWithError("an absurd count read through");
    } catch (const ByteReadError&) {
    }
  }
}

std::string TableText() {
  // The first line holds the column names. Row 3 is then 100003, hero3, 21, 0.5, and the
  // benchmarks read column 2, Power.
  std::string t = "ID\tName\tPower\tRate\n";
  for (int i = 0; i < kRows; ++i)
    t += std::to_string(100000 + i) + "\thero" + std::to_string(i) + "\t" + std::to_string(i * 7) + "\t0.5\n";
  return t;
}

void BM_TabFileTextLines(benchmark::State& state) {
  const std::string text = TableText();
  for (auto _ : state) {
    // Reading uses the stream up, so each round makes a new one, and its copy of the text is timed
    // too.
    std::istringstream in(text);
    TabFile t;
    int64_t sum = 0;
    while (t.processOneLineEx(in)) sum += t.getInteger(0, 2, 0);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_TabFileWholeText(benchmark::State& state) {
  const std::string text = TableText();
  for (auto _ : state) {
    TabFile t(text);
    benchmark::DoNotOptimize(t.getInteger(t.RowNum() - 1, 2, 0));
  }
}

void BM_TabFilePackedRows(benchmark::State& state) {
  engine::Engine engine;  // the end of the data logs once
  std::vector<uint8_t> bytes;
  for (int i = 0; i < kRows; ++i) {
    const std::string cells[] = {std::to_string(100000 + i), "hero" + std::to_string(i), std::to_string(i * 7), "0.5"};
    // A packed row is its cell count, then each cell as a length and its bytes: row 3 takes 4 + 10
    // + 9 + 6 + 7 = 36 bytes. Unlike TableText, no row of column names comes first.
    Int32(bytes, 4);
    for (const auto& c : cells) {
      Int32(bytes, static_cast<int32_t>(c.size()));
      bytes.insert(bytes.end(), c.begin(), c.end());
    }
  }
  for (auto _ : state) {
    ByteReader r(bytes);
    TabFile t;
    int64_t sum = 0;
    while (t.processOneLineEx(r)) sum += t.getInteger(0, 2, 0);
    engine.Log().Clear();
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_UncheckedMetaRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMetaRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMetaRecordsFromReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbsurdCountFailsAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabFileTextLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabFileWholeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabFilePackedRows)->Unit(benchmark::kMillisecond);

// The names are strings, so renaming a benchmark function means changing them here too.
YARV_BENCH_MAIN({{"BM_ReadMetaRecords", "BM_UncheckedMetaRecords", 4.0},
                 {"BM_ReadMetaRecordsFromReader", "BM_UncheckedMetaRecords", 4.0}});

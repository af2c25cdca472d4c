// Wire hot paths on payloads of a few KB such as a game server sends (text-like and binary):
//   - LZW decode of a stream of frames on one persistent dictionary, against the classic LZW
//     tool `uncompress` (ncompress) on the same data made by `compress` (process start-up
//     measured on a tiny file and taken off), and against zlib inflate of the same frames
//     deflated by zlib;
//   - the session cipher of one packet against a plain copy of it.
// Machine load moves the single figures; BM_DecodeRatios runs the three decoders in turn and
// gives the steadier ratios.
// The ratios are printed after the runs (of the medians with --benchmark_repetitions).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "net/Compress.h"
#include "net/SessionCipher.h"

extern char** environ;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kFrameBytes = 4096;
constexpr size_t kStreamBytes = 8u << 20;  // large enough to hide the tool's start-up

// A reply of the game server as text: records with names, ids and counts.
Bytes TextFrame(std::mt19937& rng) {
  static const char* names[] = {"Ayla", "Borun", "Cedric", "Dorn", "Elwyn", "Fyra", "Gorak", "Hesta"};
  static const char* keys[] = {"\"card\"", "\"item\"", "\"reward\"", "\"guild\"", "\"level\"", "\"count\""};
  std::string s;
  while (s.size() < kFrameBytes) {
    s += "{\"uuid\":\"";
    for (int i = 0; i < 8; ++i) s += "0123456789abcdef"[rng() % 16];
    s += "\",\"name\":\"";
    s += names[rng() % 8];
    s += "_" + std::to_string(rng() % 1000) + "\",";
    s += keys[rng() % 6];
    s += ":" + std::to_string(44080000 + rng() % 40) + ",\"lv\":" + std::to_string(rng() % 90) + "},";
  }
  s.resize(kFrameBytes);
  return Bytes(s.begin(), s.end());
}

// A reply as serialized records: tags, varints of ids and counts, short strings, a few
// random bytes (unique ids).
Bytes BinaryFrame(std::mt19937& rng) {
  Bytes b;
  auto varint = [&](uint64_t v) {
    while (v >= 0x80) {
      b.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    b.push_back(static_cast<uint8_t>(v));
  };
  while (b.size() < kFrameBytes) {
    b.push_back(0x0A);
    b.push_back(static_cast<uint8_t>(30 + rng() % 8));
    b.push_back(0x08);
    varint(rng() % 5000);
    b.push_back(0x10);
    varint(10000000 + rng() % 200);
    b.push_back(0x18);
    varint(rng() % 100);
    b.push_back(0x22);
    b.push_back(8);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(rng()));
    b.push_back(0x28);
    varint(rng() % 3);
    b.push_back(0x32);
    b.push_back(4);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>('a' + rng() % 6));
  }
  b.resize(kFrameBytes);
  return b;
}

struct Corpus {
  std::vector<Bytes> frames;  // plain frames, kFrameBytes each
  std::vector<Bytes> lzw;     // compressed by one compressor, in order
  std::vector<Bytes> zlib;    // each deflated alone
  std::string plainPath, zPath;
  size_t lzwBytes = 0, zlibBytes = 0, toolBytes = 0;
  size_t Total() const { return frames.size() * kFrameBytes; }
};

std::filesystem::path TempDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench_net_wire_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Runs a command with stdin and stdout redirected; true when it exits with 0.
bool Run(const std::vector<std::string>& argv, const std::string& in, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

const Corpus& Data(bool text) {
  static std::map<bool, Corpus> cache;
  auto it = cache.find(text);
  if (it != cache.end()) return it->second;
  Corpus& c = cache[text];
  std::mt19937 rng(text ? 11 : 22);
  Bytes all;
  yarv::Compress sender;
  Bytes out(kFrameBytes * 2 + 64);
  while (c.Total() < kStreamBytes) {
    Bytes f = text ? TextFrame(rng) : BinaryFrame(rng);
    const int32_t n = sender.compress(f, out);
    c.lzw.emplace_back(out.begin(), out.begin() + n);
    c.lzwBytes += static_cast<size_t>(n);
    uLongf zn = compressBound(f.size());
    Bytes z(zn);
    compress2(z.data(), &zn, f.data(), f.size(), Z_DEFAULT_COMPRESSION);
    z.resize(zn);
    c.zlibBytes += zn;
    c.zlib.push_back(std::move(z));
    all.insert(all.end(), f.begin(), f.end());
    c.frames.push_back(std::move(f));
  }
  const std::string base = (TempDir() / (text ? "text" : "binary")).string();
  c.plainPath = base;
  c.zPath = base + ".Z";
  WriteFile(c.plainPath, all);
  if (Run({"/usr/bin/compress", "-c"}, c.plainPath, c.zPath)) c.toolBytes = std::filesystem::file_size(c.zPath);
  return c;
}

// One pass over the stream each; false when a decoder fails.
bool LzwPass(const Corpus& c, yarv::Compress& link, Bytes& out) {
  link.reset();
  for (const Bytes& frame : c.lzw) {
    if (link.decompress(frame, out) != static_cast<int32_t>(kFrameBytes)) return false;
  }
  benchmark::DoNotOptimize(out.data());
  return true;
}

bool ZlibPass(const Corpus& c, z_stream& z, Bytes& out) {
  for (const Bytes& frame : c.zlib) {
    inflateReset(&z);
    z.next_in = const_cast<Bytef*>(frame.data());
    z.avail_in = static_cast<uInt>(frame.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) return false;
  }
  benchmark::DoNotOptimize(out.data());
  return true;
}

void BM_LzwDecode(benchmark::State& state) {
  const Corpus& c = Data(state.range(0) != 0);
  yarv::Compress link;
  Bytes out(64 * 1024);
  for (auto _ : state) {
    if (!LzwPass(c, link, out)) {
      state.SkipWithError("decode failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.Total()));
  state.counters["ratio_pct"] = 100.0 * static_cast<double>(c.lzwBytes) / static_cast<double>(c.Total());
}

void BM_ZlibInflate(benchmark::State& state) {
  const Corpus& c = Data(state.range(0) != 0);
  z_stream z{};
  inflateInit(&z);
  Bytes out(64 * 1024);
  for (auto _ : state) {
    if (!ZlibPass(c, z, out)) {
      state.SkipWithError("inflate failed");
      inflateEnd(&z);
      return;
    }
  }
  inflateEnd(&z);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.Total()));
  state.counters["ratio_pct"] = 100.0 * static_cast<double>(c.zlibBytes) / static_cast<double>(c.Total());
}

// The tool's start-up: the best of a few runs on a tiny file.
double ToolStartup() {
  static const double startup = [] {
    const std::string tinyPlain = (TempDir() / "tiny").string();
    const std::string tinyZ = tinyPlain + ".Z";
    WriteFile(tinyPlain, Bytes{'x'});
    Run({"/usr/bin/compress", "-c"}, tinyPlain, tinyZ);
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!Run({"/usr/bin/uncompress", "-c"}, tinyZ, "/dev/null")) return -1.0;
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  }();
  return startup;
}

// Seconds the tool takes on the whole stream, start-up taken off; < 0 when it fails.
double ToolPass(const Corpus& c) {
  const auto t0 = std::chrono::steady_clock::now();
  if (!Run({"/usr/bin/uncompress", "-c"}, c.zPath, "/dev/null")) return -1.0;
  return std::max(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() - ToolStartup(), 1e-9);
}

void BM_NcompressUncompress(benchmark::State& state) {
  const Corpus& c = Data(state.range(0) != 0);
  if (c.toolBytes == 0 || ToolStartup() < 0) {
    state.SkipWithError("ncompress is not available");
    return;
  }
  for (auto _ : state) {
    const double t = ToolPass(c);
    if (t < 0) {
      state.SkipWithError("uncompress failed");
      return;
    }
    state.SetIterationTime(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.Total()));
  state.counters["ratio_pct"] = 100.0 * static_cast<double>(c.toolBytes) / static_cast<double>(c.Total());
  state.counters["startup_ms"] = ToolStartup() * 1000.0;
}

// The three decoders in turn on the same stream and the same core, so that they meet the same
// machine load; the best pass of each gives the ratios.
void BM_DecodeRatios(benchmark::State& state) {
  const Corpus& c = Data(state.range(0) != 0);
  if (c.toolBytes == 0 || ToolStartup() < 0) {
    state.SkipWithError("ncompress is not available");
    return;
  }
  // All on one core (the tool inherits it), so that all meet the same neighbours.
  cpu_set_t before;
  CPU_ZERO(&before);
  sched_getaffinity(0, sizeof before, &before);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
  yarv::Compress link;
  z_stream z{};
  inflateInit(&z);
  Bytes out(64 * 1024);
  double lzw = 1e9, zlib = 1e9, tool = 1e9;
  auto seconds = [](auto&& pass) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = pass();
    return ok ? std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() : -1.0;
  };
  for (auto _ : state) {
    const double a = seconds([&] { return LzwPass(c, link, out); });
    const double b = seconds([&] { return ZlibPass(c, z, out); });
    const double t = ToolPass(c);
    if (a < 0 || b < 0 || t < 0) {
      state.SkipWithError("a decoder failed");
      break;
    }
    lzw = std::min(lzw, a);
    zlib = std::min(zlib, b);
    tool = std::min(tool, t);
  }
  inflateEnd(&z);
  sched_setaffinity(0, sizeof before, &before);
  state.counters["lzw_MBps"] = static_cast<double>(c.Total()) / lzw / 1e6;
  state.counters["over_uncompress"] = tool / lzw;
  state.counters["over_zlib"] = zlib / lzw;
}

void BM_Cipher(benchmark::State& state) {
  const Corpus& c = Data(state.range(0) != 0);
  const yarv::SessionCipher cipher("8f1c2a7e9b3d4c5f");
  Bytes packet = c.frames[0];
  for (auto _ : state) {
    cipher.encode(packet, yarv::SessionCipher::EncodeOffset);
    benchmark::DoNotOptimize(packet.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packet.size()));
}

void BM_PlainCopy(benchmark::State& state) {
  const Corpus& c = Data(state.range(0) != 0);
  const Bytes& packet = c.frames[0];
  Bytes copy(packet.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), packet.data(), packet.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packet.size()));
}

BENCHMARK(BM_LzwDecode)->ArgName("text")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->ArgName("text")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NcompressUncompress)->ArgName("text")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRatios)->ArgName("text")->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cipher)->ArgName("text")->Arg(1)->Arg(0);
BENCHMARK(BM_PlainCopy)->ArgName("text")->Arg(1)->Arg(0);

// Keeps each run's throughput and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) rate_[r.run_name.str()] = it->second.value;
      for (const char* k : {"over_uncompress", "over_zlib", "lzw_MBps"}) {
        auto p = r.counters.find(k);
        if (p != r.counters.end()) paired_[r.run_name.str() + " " + k] = p->second.value;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [&](const std::string& a, const std::string& b, const char* what) {
      auto x = rate_.find(a);
      auto y = rate_.find(b);
      if (x == rate_.end() || y == rate_.end() || y->second <= 0) return;
      std::printf("%-44s %9.4fx  (%.0f vs %.0f MB/s)\n", what, x->second / y->second, x->second / 1e6,
                  y->second / 1e6);
    };
    std::printf("\nRatios (throughput of the first over the second):\n");
    for (const char* kind : {"1", "0"}) {
      const std::string k = std::string("BM_DecodeRatios/text:") + kind;
      const std::string label = kind[0] == '1' ? "text" : "binary";
      auto u = paired_.find(k + "/iterations:5 over_uncompress");
      auto z = paired_.find(k + "/iterations:5 over_zlib");
      auto m = paired_.find(k + "/iterations:5 lzw_MBps");
      if (u == paired_.end() || z == paired_.end() || m == paired_.end()) continue;
      std::printf("%-44s %9.4fx  (LZW %.0f MB/s, best of 5 passes taken in turn)\n",
                  ("LZW decode / uncompress, paired, " + label).c_str(), u->second, m->second);
      std::printf("%-44s %9.4fx\n", ("LZW decode / zlib inflate, paired, " + label).c_str(), z->second);
    }
    // The paired figures are the steadier ones: tools/bench reads these lines.
    for (const char* kind : {"1", "0"}) {
      const std::string k = std::string("BM_DecodeRatios/text:") + kind + "/iterations:5 ";
      const std::string label = kind[0] == '1' ? "text" : "binary";
      auto u = paired_.find(k + "over_uncompress");
      auto z = paired_.find(k + "over_zlib");
      if (z != paired_.end())
        yarv::bench::PrintPairAtLeast("LzwDecode(" + label + ")", "ZlibInflate(" + label + ")", "throughput ratio",
                                      z->second, 1.0);
      if (u != paired_.end())
        yarv::bench::PrintPairAtLeast("LzwDecode(" + label + ")", "Uncompress(" + label + ")", "throughput ratio",
                                      u->second, 1.2);
    }
    for (const char* kind : {"1", "0"}) {
      const std::string k = std::string("/text:") + kind;
      const std::string label = kind[0] == '1' ? "text" : "binary";
      ratio("BM_LzwDecode" + k, "BM_NcompressUncompress" + k + "/manual_time",
            ("LZW decode / uncompress, " + label).c_str());
      ratio("BM_LzwDecode" + k, "BM_ZlibInflate" + k, ("LZW decode / zlib inflate, " + label).c_str());
      ratio("BM_Cipher" + k, "BM_PlainCopy" + k, ("cipher / plain copy, " + label).c_str());
    }
  }

 private:
  std::map<std::string, double> rate_;
  std::map<std::string, double> paired_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TempDir(), ec);
  return 0;
}

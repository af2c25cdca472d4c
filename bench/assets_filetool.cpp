// The updater's file tools on 200 MB: hashing a file against EVP MD5 of the same bytes in
// memory, and joining 200 parts of 1 MB against std::filesystem::copy_file of the whole file.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/FileTool.h"
#include "bench/support/Ratio.h"
#include "engine/Paths.h"

namespace {

// Builds one pseudo-random file of 209,715,200 bytes, keeps the same bytes in memory and splits a
// copy of the file into parts, then times two pairs of benchmarks on them. The fixture is created
// by the first call of F(), before the timed loop, and serves all four benchmarks, so its source
// file, bytes and parts must survive every iteration. Joined and copied results go into the same
// temporary folder, which the fixture removes when the process exits normally.
constexpr size_t kBytes = size_t{200} << 20;
constexpr int kPartKb = 1024;

struct Fixture {
  std::string root;
  std::string source;
  std::string bytes;
  std::vector<std::string> parts;

  Fixture() {
    root = engine::Paths::MakeTemporaryFolder("yarv-bench-filetool-");
    source = root + "/source.bin";
    bytes.resize(kBytes);
    // Xorshift maps zero to zero, so the seed must not be 0. Being fixed, it yields the same bytes
    // on every run.
    uint32_t x = 2463534242u;
    for (auto& c : bytes) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = static_cast<char>(x);
    }
    std::string error;
    if (!engine::Paths::WriteAllBytesAtomic(source, bytes, error)) std::fprintf(stderr, "%s\n", error.c_str());
    // The split works on a copy, so source.bin stays whole for the hash and copy benchmarks. The
    // folder has to exist first, because copy_file does not create it.
    const std::string split = root + "/parts/pack.bin";
    std::filesystem::create_directories(root + "/parts");
    std::filesystem::copy_file(source, split);
    if (!yarv::FileTool::FileSplit(split, kPartKb, true)) std::fprintf(stderr, "split failed\n");
    for (size_t k = 1; k <= (kBytes + kPartKb * 1024 - 1) / (kPartKb * 1024); ++k)
      parts.push_back(split + "@_" + std::to_string(k) + ".split");
  }
  ~Fixture() { engine::Paths::DeleteRecursively(root); }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_GetMD5HashFromFile(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    const std::string hash = yarv::FileTool::GetMD5HashFromFile(f.source);
    // The 16 bytes of an MD5 digest make 32 hex digits.
    if (hash.size() != 32) state.SkipWithError("no hash");
    benchmark::DoNotOptimize(hash.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
// A fixed iteration count becomes part of the registered name, so the table at the end must carry
// the same "/iterations:3" suffix.
BENCHMARK(BM_GetMD5HashFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EvpMd5InMemory(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, f.bytes.data(), f.bytes.size());
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_EvpMd5InMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FileCombine(benchmark::State& state) {
  Fixture& f = F();
  const std::string target = f.root + "/joined.bin";
  for (auto _ : state) {
    if (yarv::FileTool::FileCombineTo(f.parts, false, target) != yarv::FileTool::JoinResult::Joined)
      state.SkipWithError("join failed");
  }
  // Runs after the timing and sees only the last join, as each iteration writes to the same
  // target.
  if (std::filesystem::file_size(target) != kBytes) state.SkipWithError("wrong size");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_FileCombine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyFile(benchmark::State& state) {
  Fixture& f = F();
  const std::string target = f.root + "/copied.bin";
  // From the second iteration on the target exists, and copy_file would fail without the overwrite
  // option.
  for (auto _ : state)
    std::filesystem::copy_file(f.source, target, std::filesystem::copy_options::overwrite_existing);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

YARV_BENCH_MAIN({{"BM_GetMD5HashFromFile/iterations:3", "BM_EvpMd5InMemory/iterations:3", 1.2},
                 {"BM_FileCombine/iterations:3", "BM_CopyFile/iterations:3", 2.0}})

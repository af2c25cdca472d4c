// Opening a bundle and loading 1,000 small text assets synchronously, against reading the same
// bytes from 1,000 loose files with std::ifstream.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "engine/AssetPacker.h"
#include "engine/Paths.h"

namespace {

// Writes 1,000 generated texts once, each both as a loose file and as an asset of one bundle, then
// times reading them back by either route. Both benchmarks share the fixture that F() builds on
// first use, and each checks the bytes it read against the total counted during setup. The table
// at the end pairs them by registered name, with 2.0 as the limit for the bundle.
constexpr int kAssets = 1000;

struct Fixture {
  std::string root;
  std::string bundlePath;
  std::vector<std::string> names;
  std::vector<std::string> files;
  size_t bytes = 0;

  Fixture() {
    root = engine::Paths::MakeTemporaryFolder("yarv-bench-bundle-");
    engine::PackedBundle bundle;
    bundle.name = "texts";
    std::string error;
    for (int i = 0; i < kAssets; ++i) {
      const std::string name = "Text" + std::to_string(i);
      std::string text = "Line " + std::to_string(i) + ": " + std::string(40 + i % 120, static_cast<char>('a' + i % 26));
      bytes += text.size();
      names.push_back(name);
      files.push_back(root + "/loose/" + name + ".txt");
      if (!engine::Paths::WriteAllBytesAtomic(files.back(), text, error)) std::fprintf(stderr, "%s\n", error.c_str());
      // The move has to come last, since the byte count and the loose file need the text intact.
      bundle.assets.push_back(engine::PackedAsset::Text(name, std::move(text)));
    }
    bundlePath = root + "/texts";
    if (!engine::AssetPacker::WriteBundle(bundle, bundlePath, error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ~Fixture() { engine::Paths::DeleteRecursively(root); }
};

// Called ahead of the timed loops, so the writes of the setup stay out of the measurement.
Fixture& F() {
  static Fixture f;
  return f;
}

void BM_BundleOpenAndLoad1000(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    auto bundle = engine::AssetBundle::LoadFromFile(f.bundlePath);
    size_t total = 0;
    for (const auto& name : f.names) {
      auto text = bundle->LoadAsset<engine::TextAsset>(name);
      total += text->text().size();
    }
    if (total != f.bytes) state.SkipWithError("wrong byte count");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_BundleOpenAndLoad1000)->Unit(benchmark::kMillisecond);

void BM_LooseFiles1000(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    size_t total = 0;
    for (const auto& path : f.files) {
      std::ifstream in(path, std::ios::binary);
      // The extra parentheses keep this from being parsed as a function declaration.
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      total += text.size();
    }
    // A failed write only prints a message in the setup; here the missing file reads as zero bytes
    // and the total falls short.
    if (total != f.bytes) state.SkipWithError("wrong byte count");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_LooseFiles1000)->Unit(benchmark::kMillisecond);

}  // namespace

YARV_BENCH_MAIN({{"BM_BundleOpenAndLoad1000", "BM_LooseFiles1000", 2.0}})

// The main-thread selection of an update run: 5,000 list entries whose local copies have trusted
// saved records (no hashing), against 5,000 std::filesystem::exists on the same paths.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/UpdateManager.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Paths.h"

namespace {

// Sets up an update manager whose download list, saved records and files on disk all agree, then
// times how long it takes to find that nothing needs downloading. The baseline checks the same
// paths for existence only. Both use the one fixture that F() builds on first use, outside the
// timed loops, and the table at the end allows the selection 2.0 times the baseline.
constexpr int kEntries = 5000;

struct Fixture {
  engine::Engine engine;
  std::string root;
  std::vector<std::string> paths;
  yarv::UpdateManager* um = nullptr;

  Fixture() {
    root = engine::Paths::MakeTemporaryFolder("yarv-bench-selection-");
    // The root is set before the manager and the document path are requested, so that the files
    // belong to the temporary folder that the destructor deletes.
    engine.SetRootFolder(root);
    um = yarv::UpdateManager::Instance();
    um->m_downLoadPos = 0;
    const std::string docs = yarv::AssetBundleManager::GetDocumentPath();
    std::string error;
    for (int i = 0; i < kEntries; ++i) {
      yarv::CDownLoadFileInfo e;
      e.m_id = i;
      // Spreads the files over 50 folders of 100 each: entry 123 becomes bundles/23/file123.bin.
      e.m_savePath = "bundles/" + std::to_string(i % 50);
      e.m_fileName = e.m_savePath + "/file" + std::to_string(i) + ".bin";
      // Not computed from the bytes written below; list entry and saved record agree because both
      // come from e.
      e.m_md5 = "0123456789abcdef0123456789abcdef";
      e.m_version = 3;
      // Must match the length of the content written below, which is 16 bytes.
      e.m_size = 16;
      paths.push_back(docs + e.m_fileName);
      if (!engine::Paths::WriteAllBytesAtomic(paths.back(), "sixteen bytes...", error)) std::fprintf(stderr, "%s\n", error.c_str());
      // The record is stored before e is moved into the list; the other way round it would be
      // taken from a moved-from entry.
      um->m_saveFileInfos.Set(e.m_fileName, e);
      um->m_downLoadList.m_list.push_back(std::move(e));
    }
  }
  ~Fixture() { engine::Paths::DeleteRecursively(root); }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_SelectTrusted5000(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    auto files = f.um->GetDownLoadFiles(false);
    // One selected entry is enough to show that the run no longer measures the path without
    // hashing.
    if (!files.empty()) state.SkipWithError("a trusted copy was selected");
    benchmark::DoNotOptimize(files);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SelectTrusted5000)->Unit(benchmark::kMillisecond);

void BM_Exists5000(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    int found = 0;
    for (const auto& p : f.paths) found += std::filesystem::exists(p) ? 1 : 0;
    if (found != kEntries) state.SkipWithError("missing files");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_Exists5000)->Unit(benchmark::kMillisecond);

}  // namespace

YARV_BENCH_MAIN({{"BM_SelectTrusted5000", "BM_Exists5000", 2.0}})

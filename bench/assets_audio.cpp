// The audio manager's per-frame pass over 256 registered, looping, fading players, against a
// plain loop applying the same tick arithmetic to 256 records; the pass must not allocate after
// warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/Paths.h"

namespace {

using yarv::YarvGame::AudioManager;
constexpr int kPlayers = 256;
constexpr float kFrame = 0.016f;

struct Setup {
  engine::Engine engine;
  std::string root = engine::Paths::MakeTemporaryFolder("yarv-bench-audio-");
  AudioManager* audio = nullptr;
  Setup() {
    engine.App().streamingAssetsPath = root;
    engine.App().persistentDataPath = root + "/persistent";
    engine::PackedBundle bundle;
    bundle.name = "sounds/fx";
    for (int i = 0; i < 16; ++i) bundle.assets.push_back(engine::PackedAsset::Audio("Clip" + std::to_string(i), 2));
    std::string error;
    if (!engine::AssetPacker::WriteAll({bundle}, root, error)) std::fprintf(stderr, "%s\n", error.c_str());
    auto* abm = yarv::AssetBundleManager::Create();
    for (int i = 0; i < 20 && !abm->IsInitialized(); ++i) engine.Step(kFrame);
    if (!abm->IsInitialized()) std::abort();
    yarv::YarvGame::ResourceLoadManager::Create();
    audio = AudioManager::Create();
    for (int i = 0; i < kPlayers; ++i) {
      // Looping music and sounds, a quarter of them fading out toward the floor.
      const auto type = i % 2 ? AudioManager::PlaySoundType::Sound : AudioManager::PlaySoundType::Music;
      const auto fade = i % 4 == 0 ? AudioManager::FadeState::FadingOut : AudioManager::FadeState::None;
      if (audio->PlayAudio("sounds/fx", "Clip" + std::to_string(i % 16), type, AudioManager::PlayMode::Shared, true,
                           fade) < 0)
        std::abort();
    }
    audio->ModuleUpdate(kFrame, kFrame);  // warm-up
  }
  ~Setup() { engine::Paths::DeleteRecursively(root); }
};

Setup& S() {
  static Setup s;
  return s;
}

void AudioPass(benchmark::State& state) {
  AudioManager* audio = S().audio;
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) audio->ModuleUpdate(kFrame, kFrame);
  state.counters["allocs_per_pass"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  if (audio->RegisteredCount(AudioManager::PlaySoundType::Music) + audio->RegisteredCount(AudioManager::PlaySoundType::Sound) !=
      kPlayers)
    state.SkipWithError("players were dropped");
}
BENCHMARK(AudioPass);

// The same arithmetic on plain records.
struct Record {
  float life = 1e30f;
  float volume = 0.5f;
  float target = 0.5f;
  int fade = 0;
  bool loop = true;
  bool paused = false;
  bool active = true;
};

void PlainRecords(benchmark::State& state) {
  std::vector<Record> records(kPlayers);
  for (int i = 0; i < kPlayers; i += 4) records[i].fade = 2;
  for (auto _ : state) {
    for (Record& r : records) {
      r.life -= kFrame;
      if (!r.active || r.paused) continue;
      const float step = kFrame * 0.2f * r.target;
      if (r.fade == 1) {
        if (r.volume < r.target) r.volume = std::clamp(r.volume + step, 0.0f, r.target); else r.fade = 0;
      } else if (r.fade == 2) {
        if (r.volume > 0.1f) r.volume = std::clamp(r.volume - step, 0.0f, 1.0f); else r.fade = 0;
      }
    }
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(PlainRecords);

}  // namespace

YARV_BENCH_MAIN({{"AudioPass", "PlainRecords", 2.0}})

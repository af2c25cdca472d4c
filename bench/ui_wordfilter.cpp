// The word filter on 200-character lines with 5,000 words, against one substring search per
// word on the same lines: detection on clean lines, and replacement on lines holding two words.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "ui/SensitiveWordsManager.h"

namespace {

struct Setup {
  engine::Engine engine;
  yarv::SensitiveWordsManager* filter = nullptr;
  std::vector<std::string> words, clean, dirty;

  // The fixed seed gives each run the same words and lines, so timings of different runs compare
  // like with like.
  Setup() {
    std::mt19937 rng(11);
    auto text = [&](size_t n) {
      std::string s(n, 'a');
      for (char& c : s) c = static_cast<char>('a' + rng() % 26);
      return s;
    };
    // Lengths run from 4 to 8 letters, since rng() % 5 yields 0 to 4.
    for (int i = 0; i < 5000; ++i) words.push_back(text(4 + rng() % 5));
    filter = yarv::SensitiveWordsManager::Instance();
    filter->SetWords(words);
    // The filter itself picks the clean lines, so its words must be set first; a random line that
    // happens to hold a word is thrown away and another drawn.
    while (clean.size() < 64) {
      std::string line = text(200);
      if (!filter->DetectionSensitiveWords(line)) clean.push_back(line);
    }
    for (const std::string& line : clean) {
      std::string d = line;
      // Each word overwrites as many letters as it has, so the line stays at 200; the first ends
      // by 48 at the latest, well short of 120.
      d.replace(40, words[100].size(), words[100]);
      d.replace(120, words[4000].size(), words[4000]);
      dirty.push_back(d);
    }
  }
};

// Built at the first call, which each benchmark makes ahead of its timed loop.
Setup& S() {
  static Setup s;
  return s;
}

// A clean line is the costliest case: no word ends the loop early, so all 5,000 are searched.
bool NaiveDetect(const std::vector<std::string>& words, const std::string& value) {
  for (const std::string& w : words)
    if (!w.empty() && value.find(w) != std::string::npos) return true;
  return false;
}

std::string NaiveReplace(const std::vector<std::string>& words, const std::string& value) {
  std::string result = value;
  for (const std::string& w : words) {
    // An empty word is found at every position, and stepping on by its size of 0 would keep the
    // loop below from ending.
    if (w.empty() || value.find(w) == std::string::npos) continue;
    for (size_t at = result.find(w); at != std::string::npos; at = result.find(w, at + w.size()))
      result.replace(at, w.size(), std::string(w.size(), '*'));
  }
  return result;
}

void Detect(benchmark::State& state) {
  Setup& s = S();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.filter->DetectionSensitiveWords(s.clean[i++ % s.clean.size()]));
}
void NaiveDetectClean(benchmark::State& state) {
  Setup& s = S();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NaiveDetect(s.words, s.clean[i++ % s.clean.size()]));
}
void Replace(benchmark::State& state) {
  Setup& s = S();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& line = s.dirty[i++ % s.dirty.size()];
    std::string out = s.filter->ReplaceSensitiveWords(line);
    // i has already moved on, so 1 means the first pass: one comparison per call.
    if (i == 1 && out != NaiveReplace(s.words, line)) state.SkipWithError("results differ");
    benchmark::DoNotOptimize(out.size());
  }
}
void NaiveReplaceDirty(benchmark::State& state) {
  Setup& s = S();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NaiveReplace(s.words, s.dirty[i++ % s.dirty.size()]).size());
}
BENCHMARK(Detect)->Unit(benchmark::kMicrosecond);
BENCHMARK(NaiveDetectClean)->Unit(benchmark::kMicrosecond);
BENCHMARK(Replace)->Unit(benchmark::kMicrosecond);
BENCHMARK(NaiveReplaceDirty)->Unit(benchmark::kMicrosecond);

}  // namespace

YARV_BENCH_MAIN({{"Detect", "NaiveDetectClean", 0.2}, {"Replace", "NaiveReplaceDirty", 1.0}})

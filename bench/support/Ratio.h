#pragma once
// Side-by-side benchmarks: runs every registered benchmark, then prints the ratio of each named
// pair's CPU time per iteration (manual time where a benchmark sets it), with its target, so one
// run shows how far a piece is from its baseline (the median when the run repeats:
// --benchmark_repetitions=N). Use
// YARV_BENCH_MAIN({{"pass", "baseline", 1.5}, ...}) instead of BENCHMARK_MAIN(); a second list
// bounds single figures: {{"benchmark", "counter", 5.0}, ...} (an empty counter bounds the
// benchmark's time in its own unit).
//
// One line per pair and per bound, which tools/bench collects:
//   pair PASS / BASELINE: 1.23 us / 0.45 us = 2.733 (target <= 3.00)
//   bound BENCHMARK COUNTER: 4.1 (target <= 5.00)
// with "  ABOVE TARGET" at the end of a line that misses.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace yarv::bench {

struct RatioSpec {
  std::string measured;
  std::string baseline;
  double target;  // the measured time should be at most target * baseline
};

struct BoundSpec {
  std::string benchmark;
  std::string counter;  // empty: the time per iteration in the benchmark's unit
  double limit;         // the figure should be at most this
};

inline void PrintPair(const std::string& measured, const std::string& baseline, const std::string& times,
                      double ratio, double target) {
  std::printf("pair %s / %s: %s = %.3f (target <= %.2f)%s\n", measured.c_str(), baseline.c_str(), times.c_str(), ratio,
              target, ratio <= target ? "" : "  ABOVE TARGET");
}

// For figures where more is better (a speed-up): the ratio should be at least `target`.
inline void PrintPairAtLeast(const std::string& measured, const std::string& baseline, const std::string& detail,
                             double ratio, double target) {
  std::printf("pair %s / %s: %s = %.3f (target >= %.2f)%s\n", measured.c_str(), baseline.c_str(), detail.c_str(),
              ratio, target, ratio >= target ? "" : "  BELOW TARGET");
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  struct Figure {
    double time = 0;
    benchmark::TimeUnit unit = benchmark::kNanosecond;
    std::map<std::string, double> counters;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median of the repetitions stands for the benchmark.
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      std::string name = r.run_name.str();
      // The process's CPU time: on a shared machine the wall clock also counts the time the
      // benchmark waited for a core. A benchmark that times itself (manual time) keeps its own.
      bool manual = false;
      if (const auto at = name.rfind("/manual_time"); at != std::string::npos) {
        name.erase(at);
        manual = true;
      }
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && (r.run_type == Run::RT_Aggregate || medians[name])) continue;
      if (median) medians[name] = true;
      Figure& f = figures[name];
      f.time = manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
      f.unit = r.time_unit;
      for (const auto& [key, counter] : r.counters) f.counters[key] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Figure> figures;
  std::map<std::string, bool> medians;
};

inline std::string FormatTime(double t, benchmark::TimeUnit unit) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4g %s", t, benchmark::GetTimeUnitString(unit));
  return buf;
}

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioSpec>& ratios,
                         const std::vector<BoundSpec>& bounds = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  for (const auto& spec : ratios) {
    auto m = reporter.figures.find(spec.measured), b = reporter.figures.find(spec.baseline);
    if (m == reporter.figures.end() || b == reporter.figures.end()) continue;
    // Compare in one unit.
    const double mt = m->second.time * benchmark::GetTimeUnitMultiplier(b->second.unit) /
                      benchmark::GetTimeUnitMultiplier(m->second.unit);
    if (b->second.time <= 0) continue;
    PrintPair(spec.measured, spec.baseline,
              FormatTime(m->second.time, m->second.unit) + " / " + FormatTime(b->second.time, b->second.unit),
              mt / b->second.time, spec.target);
  }
  for (const auto& spec : bounds) {
    auto f = reporter.figures.find(spec.benchmark);
    if (f == reporter.figures.end()) continue;
    double value = f->second.time;
    std::string label = benchmark::GetTimeUnitString(f->second.unit);
    if (!spec.counter.empty()) {
      auto c = f->second.counters.find(spec.counter);
      if (c == f->second.counters.end()) continue;
      value = c->second;
      label = spec.counter;
    }
    std::printf("bound %s %s: %.4g (target <= %.4g)%s\n", spec.benchmark.c_str(), label.c_str(), value, spec.limit,
                value <= spec.limit ? "" : "  ABOVE TARGET");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace yarv::bench

#define YARV_BENCH_MAIN(...) \
  int main(int argc, char** argv) { return ::yarv::bench::RunWithRatios(argc, argv, __VA_ARGS__); }

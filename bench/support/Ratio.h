#pragma once
// Side-by-side benchmarks: runs every registered benchmark, then prints the ratio of each named
// pair's time per iteration, with its target, so one run shows how far a piece is from its
// baseline (the median when the run repeats: --benchmark_repetitions=N). Use YARV_BENCH_MAIN({{"pass", "baseline", 1.5}, ...}) instead of BENCHMARK_MAIN().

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

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median of the repetitions stands for the benchmark.
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      std::string name = r.run_name.str();
      if (const auto at = name.rfind("/manual_time"); at != std::string::npos) name.erase(at);
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") {
          times[name] = r.GetAdjustedRealTime();
          medians[name] = true;
        }
      } else if (!medians[name]) {
        times[name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, bool> medians;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioSpec>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& spec : ratios) {
    auto m = reporter.times.find(spec.measured), b = reporter.times.find(spec.baseline);
    if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
    const double ratio = m->second / b->second;
    std::printf("ratio %s / %s = %.3f (target <= %.2f)%s\n", spec.measured.c_str(), spec.baseline.c_str(), ratio,
                spec.target, ratio <= spec.target ? "" : "  ABOVE TARGET");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace yarv::bench

#define YARV_BENCH_MAIN(...) \
  int main(int argc, char** argv) { return ::yarv::bench::RunWithRatios(argc, argv, __VA_ARGS__); }

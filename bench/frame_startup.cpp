// Start-up time: boot to the login state on the sample data (updating off), with the peak of
// live C++ heap bytes during the walk (the Lua state's own allocator is not counted) and the
// frames it took (file addresses are read when their request is sent; the announcement request
// runs on a worker thread, so the count still depends on the machine's load).
// The timed region is the boot alone: from the engine's creation to the login state. Clearing
// the previous run's statics and shutting the game down are not timed; the shutdown's
// processor time is the counter teardown_ms.
// The baseline later changes are measured against.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <new>
#include <string>
#include <thread>

#include "bench/support/Ratio.h"
#include "bench/support/SampleData.h"
#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "frame/GameModule.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "startup/GameEntry.h"

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Track(long long delta) {
  const long long now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void* Allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  Track(static_cast<long long>(malloc_usable_size(p)));
  return p;
}
void Release(void* p) {
  if (!p) return;
  Track(-static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

bool InLogin() {
  const auto& fsm = yarv::YarvFsm::MainFsm();
  if (!fsm) return false;
  const auto* state = fsm->CurrentState();
  return state && yarv::TypeRegistry::Of(typeid(*state)).shortName == "YarvLoginState";
}

void BM_BootToLogin(benchmark::State& state) {
  const std::string data = yarv::bench::SampleData();
  if (!yarv::bench::UseSampleKey(data)) {
    state.SkipWithError("no sample key (is the sample data built?)");
    return;
  }
  long long frames = 0;
  long long peakBytes = 0;
  double teardownMs = 0;
  bool reached = true;
  for (auto _ : state) {
    state.PauseTiming();
    yarv::ResetStatics();
    yarv::hotfix::ClearAll();
    yarv::bench::UseSampleKey(data);
    const long long base = g_live.load();
    g_peak.store(base);
    state.ResumeTiming();
    double teardownStart = 0;
    {
      engine::Engine engine;
      engine.App().streamingAssetsPath = data + "/streaming";
      engine.App().dataPath = data;
      engine::SceneObject* boot = engine.CreateObject("YarvBase");
      boot->AddComponent<yarv::YarvBaseComponent>(yarv::YarvBaseSettings{});
      int i = 0;
      for (; i < 2000 && !InLogin(); ++i) {
        engine.Step(1.0f / 30);
        // Web requests finish on worker threads: give them the processor between frames.
        if (!InLogin()) std::this_thread::yield();
      }
      reached = reached && InLogin();
      frames = i;
      peakBytes = g_peak.load() - base;
      state.PauseTiming();
      teardownStart = ThreadCpuMs();
      yarv::YarvBaseComponent::ShutdownGame();
      engine.Step(0);
    }
    teardownMs += ThreadCpuMs() - teardownStart;
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["teardown_ms"] = teardownMs / static_cast<double>(state.iterations());
  state.counters["peak_heap_MiB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
  if (!reached) state.SkipWithError("the login state was not reached (is the sample data built?)");
}
BENCHMARK(BM_BootToLogin)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

// The boot thread's processor milliseconds (the benchmark's CPU time: the file reads and web
// requests on worker threads, and waits such as fsync's, are not in it) and the peak heap.
YARV_BENCH_MAIN({}, {{"BM_BootToLogin/iterations:5", "", 5.0}, {"BM_BootToLogin/iterations:5", "peak_heap_MiB", 0.66}})

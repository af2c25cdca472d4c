// One scheduler pass with 1,000 idle timers and 100 due (repeating) ones, against calling a
// std::vector of 1,100 callbacks; and a pass over notifiers with nothing due, which must not
// allocate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "frame/Scheduler.h"

namespace {

// Times a scheduler pass in which few timers are due against simply calling as many callbacks as
// there are timers. Setup fills the shared scheduler once and proves the load before anything is
// timed. IdleNotifiersPass works on notifiers of its own, so the scheduler's timers do not affect
// it.
constexpr int kIdle = 1000;
constexpr int kDue = 100;
constexpr float kFrame = 0.016f;

long long g_work = 0;

struct Setup {
  engine::Engine engine;
  yarv::Scheduler* scheduler = yarv::Scheduler::Instance();
  std::vector<std::function<void()>> callbacks;
  Setup() {
    for (int i = 0; i < kIdle; ++i) scheduler->WaitTime(1e9f, [] { ++g_work; });
    // Half a frame as the interval makes each of these timers due on every pass.
    for (int i = 0; i < kDue; ++i) scheduler->RepeatTime(kFrame / 2, [] { ++g_work; });
    scheduler->ModuleUpdate(kFrame, kFrame);  // the timers join the running list
    for (int i = 0; i < kIdle + kDue; ++i) callbacks.emplace_back([] { ++g_work; });
    const long long before = g_work;
    scheduler->ModuleUpdate(kFrame, kFrame);
    // One pass must run exactly 100 callbacks; with any other count the timing would describe a
    // different load, so the program stops.
    if (g_work - before != kDue) std::abort();
  }
};

// The static keeps the timers from being added to the shared scheduler a second time.
Setup& S() {
  static Setup s;
  return s;
}

void SchedulerPass(benchmark::State& state) {
  auto* s = S().scheduler;
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) s->ModuleUpdate(kFrame, kFrame);
  state.counters["allocs_per_pass"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(SchedulerPass);

void CallbackVector(benchmark::State& state) {
  auto& callbacks = S().callbacks;
  for (auto _ : state)
    for (auto& cb : callbacks) cb();
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(CallbackVector);

// Every notifier with nothing due: 1,000 waiting timers, no tasks, no waits.
void IdleNotifiersPass(benchmark::State& state) {
  S();
  yarv::ThreadNotifier posts;
  yarv::NextFrameNotifier nextFrame;
  yarv::AsyncOptNotifier waits;
  yarv::TimeNotifier timers;
  for (int i = 0; i < kIdle; ++i) timers.AddTimer(1e9f, -1, false, [] { ++g_work; });
  // Ticks once before the count starts, so what the timers allocate on their first pass is left
  // out.
  timers.Tick(kFrame, kFrame);
  int64_t frame = 0;
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) {
    posts.Tick();
    // The number rises on each pass, so every call is a new frame to the notifier.
    nextFrame.Tick(++frame);
    waits.Tick();
    timers.Tick(kFrame, kFrame);
  }
  state.counters["allocs_per_pass"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(IdleNotifiersPass);

}  // namespace

YARV_BENCH_MAIN({{"SchedulerPass", "CallbackVector", 3.0}})

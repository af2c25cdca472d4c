// Event-bus send to 10 handlers against 10 direct calls through the same delegate type, with a
// count of heap allocations per send.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <new>

#include "bench/support/Ratio.h"
#include "core/StaticReset.h"
#include "frame/EventCenter.h"

namespace {

// Compares sending through the event bus with calling the same ten delegates directly, and counts
// heap allocations on the way. The replaced operator new feeds one counter, which the benchmarks
// read before and after their loops. Setup supplies the listeners, delegates and arguments to each
// benchmark, and the bus benchmarks reset the shared statics before and after so that no handler
// carries over.
std::atomic<long long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions (malloc-backed on both sides).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Only the total matters and nothing is ordered by it, so relaxed order is enough.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which would look like running out of memory, so such a
  // request asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form must be replaced too, so that every block from malloc goes back through free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using yarv::EEventKey;
using yarv::EventCenter;
using yarv::Value;
using yarv::Values;

constexpr int kHandlers = 10;

struct Listener {
  long long sum = 0;
  void On(Values v) { sum += static_cast<long long>(v.size()); }
};

struct Setup {
  std::array<Listener, kHandlers> listeners;
  std::array<EventCenter::EventHandler, kHandlers> handlers;
  const Value args[2] = {Value(1), Value(2.5f)};
  Setup() {
    // Each delegate stores the address of a listener inside this object, so a Setup must not be
    // copied or moved once built.
    for (int i = 0; i < kHandlers; ++i) handlers[i] = EventCenter::EventHandler::Bind<&Listener::On>(&listeners[i]);
  }
};

void BM_DirectDelegateCalls(benchmark::State& state) {
  Setup s;
  const Values values(s.args);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    for (const auto& h : s.handlers) h(values);
    // Makes the compiler treat memory as read, so the listeners' sums are really written on each
    // pass.
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(s.listeners[0].sum);
}
BENCHMARK(BM_DirectDelegateCalls);

// Interleaved timing of the two loops (best of several rounds), as a ratio bus / direct.
double RatioToDirect(Setup& s, EventCenter* bus) {
  using Clock = std::chrono::steady_clock;
  // The two loops alternate within each round, so a slow drift in machine speed touches both, and
  // taking the best round drops the disturbed ones. Each loop makes 100,000 x 10 = 1 million
  // handler calls.
  constexpr int kRounds = 7;
  constexpr int kSends = 100000;
  const Values values(s.args);
  double bestDirect = 1e300, bestBus = 1e300;
  for (int r = 0; r < kRounds; ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < kSends; ++i) {
      for (const auto& h : s.handlers) h(values);
      benchmark::ClobberMemory();
    }
    auto t1 = Clock::now();
    for (int i = 0; i < kSends; ++i) {
      bus->SendNotify(EEventKey::OnGetMailList, values);
      benchmark::ClobberMemory();
    }
    auto t2 = Clock::now();
    bestDirect = std::min(bestDirect, std::chrono::duration<double>(t1 - t0).count());
    bestBus = std::min(bestBus, std::chrono::duration<double>(t2 - t1).count());
  }
  // 1.2 means that a send takes 20 % longer than the ten direct calls.
  return bestBus / bestDirect;
}

void BM_EventBusSend(benchmark::State& state) {
  yarv::ResetStatics();
  Setup s;
  EventCenter* bus = EventCenter::Instance();
  for (const auto& h : s.handlers) bus->Register(EEventKey::OnGetMailList, h);
  const Values values(s.args);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    bus->SendNotify(EEventKey::OnGetMailList, values);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
  // Must run while the ten handlers are still registered. The allocation counter above is already
  // taken, so these extra sends do not enter it.
  state.counters["ratio_to_direct"] = RatioToDirect(s, bus);
  benchmark::DoNotOptimize(s.listeners[0].sum);
  bus->UnRegisterAll();
  yarv::ResetStatics();
}
BENCHMARK(BM_EventBusSend);

// Register and unregister one handler on a key that already holds 10 (each builds a new chain).
void BM_EventBusRegisterChurn(benchmark::State& state) {
  yarv::ResetStatics();
  Setup s;
  Listener extra;
  const auto h = EventCenter::EventHandler::Bind<&Listener::On>(&extra);
  EventCenter* bus = EventCenter::Instance();
  for (const auto& x : s.handlers) bus->Register(EEventKey::OnGetMailList, x);
  for (auto _ : state) {
    bus->Register(EEventKey::OnGetMailList, h);
    // Brings the key back to ten handlers, so each iteration starts from the same chain.
    bus->UnRegister(EEventKey::OnGetMailList, h);
  }
  bus->UnRegisterAll();
  yarv::ResetStatics();
}
BENCHMARK(BM_EventBusRegisterChurn);

}  // namespace

// The interleaved ratio is the steadier figure of the two.
YARV_BENCH_MAIN({{"BM_EventBusSend", "BM_DirectDelegateCalls", 1.2}}, {{"BM_EventBusSend", "ratio_to_direct", 1.2}})

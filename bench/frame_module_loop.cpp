// One module-loop pass over 150 registered modules of which 20 update, against a plain loop of
// 150 virtual calls over the same objects and against a loop that asks each module and updates
// those that answer; and the unbound hot-fix check on a trivial method.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "frame/GameModule.h"

namespace {

long long g_work = 0;

class BenchModuleBase : public yarv::IGameModule {
 public:
  explicit BenchModuleBase(bool updates) : m_updates(updates) {}
  bool EnableUpdate() const override { return m_updates; }
  void ModuleUpdate(float e, float) override {
    if (m_updates) g_work += static_cast<long long>(e);
    ++g_work;
  }

 private:
  bool m_updates;
};

// Distinct run-time classes: the module list keeps one module per class.
template <int N>
class BenchModule final : public BenchModuleBase {
 public:
  BenchModule() : BenchModuleBase(N % 7 == 0 && N < 140) {}
};

template <int... N>
std::vector<std::shared_ptr<yarv::IGameModule>> MakeModules(std::integer_sequence<int, N...>) {
  return {std::make_shared<BenchModule<N>>()...};
}

struct Setup {
  engine::Engine engine;
  std::vector<std::shared_ptr<yarv::IGameModule>> modules = MakeModules(std::make_integer_sequence<int, 150>{});
  Setup() {
    int updating = 0;
    for (auto& m : modules) {
      yarv::YarvBaseComponent::RegisterComponent(m);
      updating += m->EnableUpdate();
    }
    yarv::YarvBaseComponent::ModuleUpdate(0, 0);  // applies the registrations
    if (updating != 20 || yarv::YarvBaseComponent::Modules().size() != 150) std::abort();
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void ModuleLoopPass(benchmark::State& state) {
  S();
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) yarv::YarvBaseComponent::ModuleUpdate(0.016f, 0.016f);
  state.counters["allocs_per_pass"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["ns_per_module"] = benchmark::Counter(150.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(ModuleLoopPass);

void PlainVirtualLoop(benchmark::State& state) {
  auto& mods = S().modules;
  for (auto _ : state)
    for (auto& m : mods) m->ModuleUpdate(0.016f, 0.016f);
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(PlainVirtualLoop);

// The same decision as the pass, without the module list: ask each module, update those that
// answer.
void PlainCheckedLoop(benchmark::State& state) {
  auto& mods = S().modules;
  for (auto _ : state)
    for (auto& m : mods)
      if (m->EnableUpdate()) m->ModuleUpdate(0.016f, 0.016f);
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(PlainCheckedLoop);

class HotFixed {
 public:
  __attribute__((noinline)) int WithCheck(int a) {
    YARV_HOTFIX("HotFixed.WithCheck", this, a);
    return a * 3 + m_bias;
  }
  __attribute__((noinline)) int Plain(int a) { return a * 3 + m_bias; }
  int m_bias = 1;
};

void HotFixUnbound(benchmark::State& state) {
  HotFixed h;
  int x = 0;
  for (auto _ : state) {
    x = h.WithCheck(x) & 0xffff;
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(HotFixUnbound);

void HotFixNone(benchmark::State& state) {
  HotFixed h;
  int x = 0;
  for (auto _ : state) {
    x = h.Plain(x) & 0xffff;
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(HotFixNone);

}  // namespace

// The pass asks every module EnableUpdate (a module's answer may change from one pass to the
// next, so it is not kept) and updates the 20 that answer true: 170 virtual calls against the
// plain loop's 150. Profiled, the EnableUpdate calls take 54 % of the pass and the vtable loads
// before them 33 %; the plain checked loop, which makes the same 170 calls, takes 1.13 to 1.33
// times the plain loop on its own. The list's own bookkeeping (a shutdown from inside a pass,
// the pending registrations) is measured against that loop; the pass against the bare loop is
// held to what the 170 calls allow.
// The unbound hot-fix check is a flag load, a test and a branch not taken, plus the frame that
// the bound path's call needs: that path rejoins the method's body, so the frame is set up on
// entry. About one cycle (0.1 to 0.45 ns measured) on a method whose whole call costs 1.6 to
// 2.2 ns; a method with any real body hides it.
YARV_BENCH_MAIN({{"ModuleLoopPass", "PlainCheckedLoop", 1.25},
                 {"ModuleLoopPass", "PlainVirtualLoop", 1.45},
                 {"HotFixUnbound", "HotFixNone", 1.35}})

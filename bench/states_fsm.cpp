// The entity machines' frame: one root update over 500 actors with 4 running sub-states each,
// against 2,000 plain virtual calls on the same sub-state objects and against the 2,000
// sub-state updates called directly; and a stun switched on (EnterState) and off (EndState) on
// one actor, with the root update that follows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "entity/EntityFSM.h"

namespace {

using yarv::Game::FSM::EntityFSM;
using yarv::Game::FSM::EntityState;

long long g_work = 0;

class BenchState final : public EntityFSM {
 public:
  explicit BenchState(EntityState id) : EntityFSM(nullptr, id) {}
  __attribute__((noinline)) virtual void Tick(float dt) { g_work += 1 + static_cast<long long>(dt); }

 protected:
  bool OnUpdate(float dt) override {
    g_work += 1 + static_cast<long long>(dt);
    return true;
  }
};

constexpr int kActors = 500;
constexpr EntityState kRunning[] = {EntityState::Battle, EntityState::Move, EntityState::CastSkill,
                                    EntityState::Silence};

struct Actors {
  std::vector<std::unique_ptr<EntityFSM>> roots;
  std::vector<BenchState*> states;
  Actors() {
    for (int i = 0; i < kActors; ++i) {
      auto root = std::make_unique<EntityFSM>(nullptr, EntityState::Alive);
      for (EntityState id : kRunning) {
        auto s = std::make_shared<BenchState>(id);
        states.push_back(s.get());
        if (!root->TryPushState(s)) std::abort();
      }
      roots.push_back(std::move(root));
    }
  }
};

Actors& A() {
  static Actors a;
  return a;
}

void RootUpdate500x4(benchmark::State& state) {
  auto& roots = A().roots;
  const long long before = yarv::bench::Allocations();
  for (auto _ : state)
    for (auto& r : roots) r->Update(0.016f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(RootUpdate500x4);

void PlainVirtual2000(benchmark::State& state) {
  auto& states = A().states;
  for (auto _ : state)
    for (BenchState* s : states) s->Tick(0.016f);
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(PlainVirtual2000);

// The sub-states' own updates called one by one: what the roots' walk adds to them.
void SubStateUpdates2000(benchmark::State& state) {
  auto& states = A().states;
  for (auto _ : state)
    for (BenchState* s : states) s->Update(0.016f);
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(SubStateUpdates2000);

void StunOnOffPair(benchmark::State& state) {
  EntityFSM root(nullptr, EntityState::Alive);
  root.TryPushState(std::make_shared<BenchState>(EntityState::Battle));
  root.TryPushState(std::make_shared<BenchState>(EntityState::Move));
  auto stun = std::make_shared<BenchState>(EntityState::Stun);
  root.Update(0.016f);
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) {
    root.EnterState(stun);
    root.EndState(EntityState::Stun);
    root.Update(0.016f);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_pair"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(g_work);
}
BENCHMARK(StunOnOffPair);

}  // namespace

// Every entity state is itself a machine: its Update checks the updating flag, calls OnUpdate
// (a second virtual call) and looks at its own sub-state list, so the 2,000 sub-state updates
// alone take about twice the plain virtual calls; that is the first target's floor. The roots
// no longer read their sub-states for the Dead answer (that walk was a third of the pass);
// profiled, what the pass adds now is the loads along root -> list -> state (the updating flag
// of each state, first touched there, is half of FSM::Update's samples), which the direct loops
// over one contiguous array of the states never make.
YARV_BENCH_MAIN({{"RootUpdate500x4", "PlainVirtual2000", 5.0}, {"RootUpdate500x4", "SubStateUpdates2000", 2.5}})

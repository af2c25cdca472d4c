// The fight rules' hot reads: a unit's buffed attribute over its states (the damage formulas read
// several per hit; 6 units with 10 states of 2 additions each, against the unbuffed read), 1,000
// seeded draws, and the flattening of a cast with 40 children, 10 of them root casts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightRandom.h"
#include "fight/FightStateManager.h"

namespace {

using namespace yarv;

// Times four separate pieces of the fight rules. Fight builds a core with six units and gives each
// of them ten attack states through the shared state manager; the stored and buffed attribute
// benchmarks run the same loop over those units, so their difference is the cost of the states.
// The random and flattening benchmarks do not use Fight.
struct Fight {
  Fight() {
    core = std::make_shared<FightCore>(100);
    auto* states = FightStateManager::Instance();
    // The dictionary for key 0 has to exist before GetStates(0, i) below, whose result is
    // dereferenced without a test.
    states->CreateStateDict(0);
    for (int32_t i = 0; i < 6; ++i) {
      auto u = std::make_shared<FightUnit>();
      u->index = i;
      u->attack = 100 + i;
      u->core = core;
      core->teamPlayer.push_back(u);
      for (int s = 0; s < 10; ++s) {
        auto st = std::make_shared<FightState>();
        st->AddChangeAttribute(Attribute::Attack, 1.5f, 1);
        st->AddChangeAttribute(Attribute::Attack, 2.25f, 2);
        states->GetStates(0, i)->push_back(st);
      }
    }
  }
  // Declared first, so the engine exists before the constructor body runs and is destroyed after
  // core.
  engine::Engine engine;
  std::shared_ptr<FightCore> core;
};

void BM_StoredAttribute(benchmark::State& state) {
  Fight f;
  for (auto _ : state) {
    int32_t sum = 0;
    for (const auto& u : f.core->teamPlayer) sum += u->GetAttribute(Attribute::Attack);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_BuffedAttribute(benchmark::State& state) {
  Fight f;
  for (auto _ : state) {
    int32_t sum = 0;
    for (const auto& u : f.core->teamPlayer) sum += u->GetBuffedAttribute(Attribute::Attack);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_FightRandomDraws(benchmark::State& state) {
  // Made once, so the sequence runs on from one iteration to the next instead of restarting at the
  // seed.
  FightRandom r(100);
  for (auto _ : state) {
    int32_t sum = 0;
    for (int i = 0; i < 1000; ++i) sum += r.RandomInt10000();
    benchmark::DoNotOptimize(sum);
  }
}

PerformanceActionPtr Cast() {
  auto cast = std::make_shared<FPACastSkill>();
  for (int i = 0; i < 40; ++i) {
    // Picks i = 3, 7, ... 39, which gives 10 inner casts with two children each and 30 plain
    // children: 61 actions with the root.
    if (i % 4 == 3) {
      auto inner = std::make_shared<FPACastSkill>();
      inner->AddChilcAction(std::make_shared<FPAChangeAttribute>());
      inner->AddChilcAction(std::make_shared<FPAChangeAttribute>());
      cast->AddChilcAction(inner);
    } else {
      cast->AddChilcAction(std::make_shared<FPAChangeAttribute>());
    }
  }
  return cast;
}

void BM_FlattenCast(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) {
    // Building the tree is kept out of the time, and each call flattens a newly built one. Both
    // the tree and the flat list are released at the end of the iteration, with the clock running.
    state.PauseTiming();
    auto cast = Cast();
    state.ResumeTiming();
    auto flat = FlattenPerformanceAction(cast);
    benchmark::DoNotOptimize(flat.data());
  }
}

}  // namespace

BENCHMARK(BM_StoredAttribute);
BENCHMARK(BM_BuffedAttribute);
BENCHMARK(BM_FightRandomDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlattenCast)->Unit(benchmark::kMicrosecond);

YARV_BENCH_MAIN({});

// Unit queries and target resolution on a full board (6 heroes, 5 giants of 5 parts): a sorted
// filter query on a reused list (allocations per query reported: 0 expected), the engine's
// first-match query, and one resolution of a shuffled selection type and of a sorted one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "fight/FightCore.h"
#include "fight/FightSkill.h"
#include "fight/FightStateManager.h"

namespace {

using namespace yarv;

// Builds a fight board by hand and times queries on it. The constructor creates the core, then Add
// numbers the heroes 1 to 6 and the giants' parts 7 to 31, deriving life, power and type from the
// number so that the data varies between units yet repeats from run to run. Each benchmark makes
// its own Board, and the two filter benchmarks run one query before they start counting
// allocations.
struct Board {
  Board() {
    core = std::make_shared<FightCore>(100);
    FightStateManager::Instance()->CreateStateDict(0);
    int32_t index = 1;
    for (int32_t slot = 0; slot < 6; ++slot) Add(core->teamPlayer, index++, slot, -1, GorunBody::HeadAndNeck);
    for (int32_t g = 0; g < 5; ++g)
      for (int32_t part = 0; part < 5; ++part) Add(core->teamEnemy, index++, g * 5 + part, g, static_cast<GorunBody>(part));
    // Enemy numbers are 7 + 5 * g + part, so these are hero 3, part 0 of giant 1 and part 3 of
    // giant 2.
    core->deadList = {3, 12, 20};
  }
  void Add(FightUnitList& team, int32_t index, int32_t slot, int32_t group, GorunBody part) {
    auto u = std::make_shared<FightUnit>();
    u->index = index;
    u->PosIndex = slot;
    u->groupIndex = group;
    u->bodyPart = part;
    // The product and remainder are taken before the subtraction: unit 14 gets 1000 - 518 % 500 =
    // 982. Life therefore stays between 501 and 1000, below maxLife.
    u->life = 1000 - 37 * index % 500;
    u->maxLife = 1000 + index;
    u->maxPower = index % 2 ? 100 : 0;
    u->core = core;
    u->config = std::make_shared<DataBase::cards_LocalDataTable>();
    u->config->Type = index % 3 + 1;
    team.push_back(u);
  }
  // Declared before core, so it exists when the constructor body asks for the state manager, and
  // it is destroyed after the core member.
  engine::Engine engine;
  std::shared_ptr<FightCore> core;
};

void BM_SortedQueryOnReusedList(benchmark::State& state) {
  Board b;
  const IntendedTargetIndexFileterSameTeamAndSortByLifePercent filter(10);
  FightUnitList reused;
  // This uncounted query fills the list once, so growing it from empty does not show up in the
  // allocations per query.
  b.core->GetSomeUnitsByFilter(filter, reused);
  const long long before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(b.core->GetSomeUnitsByFilter(filter, reused).data());
  state.counters["allocs_per_query"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_FirstMatchWithStunCheck(benchmark::State& state) {
  Board b;
  const PlayerCanActionSortByPower filter;
  b.core->GetOneUnitByFilter(filter);
  const long long before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(b.core->GetOneUnitByFilter(filter).get());
  state.counters["allocs_per_query"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_ResolveTargets(benchmark::State& state) {
  Board b;
  DataForCastSkill data;
  data.core = b.core;
  data.source = b.core->GetUnit(1);
  // Unit 10 is part 3 of giant 0, so source and target are on opposite teams, and neither number
  // is in deadList.
  data.target = b.core->GetUnit(10);
  const int32_t type = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FightSkill::TryGetRealTargets(data, type, 2, 3).size());
}

}  // namespace

BENCHMARK(BM_SortedQueryOnReusedList);
BENCHMARK(BM_FirstMatchWithStunCheck);
BENCHMARK(BM_ResolveTargets)->Arg(10)->Arg(25);

YARV_BENCH_MAIN({});

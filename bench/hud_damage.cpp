// One damage event into a fully registered fight HUD (six hero cards with their pop-ups, six giant
// bars: 18 handlers) against an event-bus send of the same event to as many handlers that only
// compare the unit index, with a count of heap allocations per send. The event names a hero whose life is unchanged, so its card
// walks the whole handler (the record's reads, the bar's comparison) without starting a tween.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "fight/FightCore.h"
#include "fight/FightUnit.h"
#include "frame/EventCenter.h"
#include "hud/FightGiantHpStateUI.h"
#include "fight/FightStateManager.h"
#include "hud/FightHeroGrid.h"
#include "hud/FightHerosInfoPanel.h"
#include "tables/HeroTables.h"

namespace {

using yarv::EEventKey;
using yarv::EventCenter;
using yarv::Value;
using yarv::Values;

constexpr int kCards = 6;
constexpr int kBars = 6;
constexpr int kHandlers = 2 * kCards + kBars;  // a card and its pop-ups each listen

// What a handler that only checks its unit does.
struct IndexCheck {
  int32_t index = 0;
  long long hits = 0;
  void On(Values v) {
    if (v.size() < 5) return;
    auto n = v[4].AsNumber();
    if (n && static_cast<int32_t>(*n) == index) ++hits;
  }
};

struct Hud {
  engine::Engine engine;
  std::shared_ptr<yarv::FightCore> core = std::make_shared<yarv::FightCore>(1);
  std::vector<std::shared_ptr<yarv::FightUnit>> units;
  const Value args[5] = {Value(0), Value(false), Value(false), Value(false), Value(2)};

  std::shared_ptr<yarv::FightUnit> Unit(int32_t index) {
    auto u = std::make_shared<yarv::FightUnit>();
    u->ImplementNonSerializedAttribute(core);
    u->index = index;
    u->life = u->maxLife = 500;
    u->maxPower = 100;
    u->powerSkill = -1;
    units.push_back(u);
    return u;
  }
  engine::Image* Image(engine::Transform* parent) {
    engine::SceneObject* o = engine.CreateObject("fill");
    o->AddComponent<engine::RectTransform>();
    o->GetTransform()->SetParent(parent, false);
    return o->AddComponent<engine::Image>();
  }
  Hud() {
    // The cards table with no rows (the benchmark runs without the script host).
    auto* cards = yarv::DataBase::cards::Instance();
    cards->m_cachedDataTable = std::make_shared<yarv::DataBase::cards::MapType>();
    cards->m_loadFinish = true;
    yarv::FightStateManager::Instance()->CreateStateDict(core->FightUniqueID());
    for (int i = 0; i < kCards; ++i) {
      engine::SceneObject* o = engine.CreateObject("card");
      o->AddComponent<engine::RectTransform>();
      auto* g = o->AddComponent<yarv::FightHeroGrid>();
      g->hp = Image(o->GetTransform());
      g->hpDecLayer = Image(o->GetTransform());
      g->hpIncLayer = Image(o->GetTransform());
      g->Attach(std::make_shared<yarv::ActorDataOfUI>(Unit(i)));
      engine::SceneObject* pop = engine.CreateObject("popups");
      pop->GetTransform()->SetParent(o->GetTransform(), false);
      auto* up = pop->AddComponent<yarv::FightHeroHpUp>();
      up->hero = g;
    }
    for (int i = 0; i < kBars; ++i) {
      engine::SceneObject* o = engine.CreateObject("bar");
      o->AddComponent<engine::RectTransform>();
      auto* b = o->AddComponent<yarv::YarvGame::UI::FightGiantHpStateUI>();
      b->hp = Image(o->GetTransform());
      b->Attach_A(std::make_shared<yarv::ActorDataOfUI>(Unit(100 + i)));
    }
    engine.StepFrames(30, 0.1f);  // the first fills are done
  }
};

void BM_HudDamageEvent(benchmark::State& state) {
  yarv::ResetStatics();
  auto hud = std::make_unique<Hud>();
  EventCenter* bus = EventCenter::Instance();
  const Values values(hud->args);
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) {
    bus->SendNotify(EEventKey::CSE_Fight_Damage, values);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_send"] = benchmark::Counter(static_cast<double>(yarv::bench::Allocations() - before),
                                                         benchmark::Counter::kAvgIterations);
  hud.reset();
  yarv::ResetStatics();
}
BENCHMARK(BM_HudDamageEvent);

void BM_IndexCheckHandlers(benchmark::State& state) {
  yarv::ResetStatics();
  std::array<IndexCheck, kHandlers> checks;
  EventCenter* bus = EventCenter::Instance();
  for (int i = 0; i < kHandlers; ++i) {
    checks[i].index = i;
    bus->Register(EEventKey::CSE_Fight_Damage, EventCenter::EventHandler::Bind<&IndexCheck::On>(&checks[i]));
  }
  const Value args[5] = {Value(0), Value(false), Value(false), Value(false), Value(2)};
  const Values values(args);
  for (auto _ : state) {
    bus->SendNotify(EEventKey::CSE_Fight_Damage, values);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(checks[2].hits);
  bus->UnRegisterAll();
  yarv::ResetStatics();
}
BENCHMARK(BM_IndexCheckHandlers);

}  // namespace

YARV_BENCH_MAIN({{"BM_HudDamageEvent", "BM_IndexCheckHandlers", 3.0}}, {{"BM_HudDamageEvent", "allocs_per_send", 0.0}})

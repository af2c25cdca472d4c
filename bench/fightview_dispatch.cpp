// A burst of 500 attribute and state actions received and dealt in one frame by the fight
// performance, with stub HUD handlers on the event bus, against sending the same notifications
// directly. Also counts heap allocations per burst after warm-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"

namespace {

using yarv::EEventKey;
using yarv::EventCenter;
using yarv::Value;
using yarv::Values;

// Compares the fight performance's route for a burst of actions with plain sends on the event bus.
// Scene prepares the units, one client state and the burst; Hud registers one cheap handler for
// the four keys concerned. BM_DispatchBurst passes the burst to OnReciveAction and then steps the
// engine once, while BM_DirectNotifications sends the notifications itself. Both use the same
// Scene and Hud, so the handlers' work is equal in kind on both sides.
constexpr int kActions = 500;
constexpr int kUnits = 6;

struct Hud {
  long long sum = 0;
  // The lambda holds this object's address, so a Hud must stay where it is while registered. The
  // one handler member serves both Register and UnRegister.
  EventCenter::EventHandler handler = EventCenter::EventHandler::Lambda([this](Values v) { sum += static_cast<long long>(v.size()); });
  void Listen() {
    for (EEventKey key : {EEventKey::CSE_Fight_Damage, EEventKey::CSE_Fight_Power, EEventKey::CSE_Fight_FightStateChange,
                          EEventKey::CSE_Fight_FightPerformanceAction})
      EventCenter::Instance()->Register(key, handler);
  }
  // The keys must match those in Listen; one left out here would leave the bus with a handler
  // pointing at a dead Hud.
  void Stop() {
    for (EEventKey key : {EEventKey::CSE_Fight_Damage, EEventKey::CSE_Fight_Power, EEventKey::CSE_Fight_FightStateChange,
                          EEventKey::CSE_Fight_FightPerformanceAction})
      EventCenter::Instance()->UnRegister(key, handler);
  }
};

struct Scene {
  engine::Engine engine;
  yarv::FightPerformance* perf = nullptr;
  std::vector<yarv::PerformanceActionPtr> burst;
  yarv::FightStatePtr state;
  Scene() {
    perf = engine.CreateObject("fightPerformance")->AddComponent<yarv::FightPerformance>();
    // Units 0 to 2 join the player team and 3 to 5 the enemy, while sourceData lists all six in
    // index order.
    for (int i = 0; i < kUnits; ++i) {
      auto u = std::make_shared<yarv::FightUnit>();
      u->index = i;
      (i < 3 ? perf->teamPlayer : perf->teamEnemy).push_back(u);
      perf->sourceData.push_back(u);
    }
    state = std::make_shared<yarv::FightState>();
    // The state actions below refer to their state by this number alone, so the two 77s must stay
    // equal.
    state->StateUniqueID = 77;
    state->isStateClient = true;
    yarv::FightStateManagerClient::Instance()->AddState(state);
    for (int i = 0; i < kActions; ++i) {
      // True for i = 4, 9, ... 499: 100 state actions, leaving 400 attribute actions, of which 200
      // change Life (odd i) and 200 Power (even i).
      if (i % 5 == 4) {
        auto s = std::make_shared<yarv::FPAStateLifeCounterChange>();
        s->stateUniqueID = 77;
        s->lifeConter = i;
        burst.push_back(s);
        continue;
      }
      auto a = std::make_shared<yarv::FPAChangeAttribute>();
      a->target = std::make_shared<yarv::FightPerformanceUnit>();
      a->target->index = i % kUnits;
      a->attribute = i % 2 ? yarv::Attribute::Life : yarv::Attribute::Power;
      a->showValue = -i;
      a->curValue = 1000 - i;
      burst.push_back(a);
    }
  }
};

void BM_DispatchBurst(benchmark::State& st) {
  Scene scene;
  Hud hud;
  hud.Listen();
  for (int w = 0; w < 3; ++w) {  // warm-up: the queue's blocks and the per-class type names
    for (const auto& a : scene.burst) scene.perf->OnReciveAction(a);
    scene.engine.Step(0.02f);
  }
  long long allocations = 0, bursts = 0;
  for (auto _ : st) {
    // The count covers receiving and stepping only; the warm-up rounds have already paid for
    // first-use allocations.
    const long long before = yarv::bench::Allocations();
    for (const auto& a : scene.burst) scene.perf->OnReciveAction(a);
    scene.engine.Step(0.02f);
    allocations += yarv::bench::Allocations() - before;
    ++bursts;
  }
  st.counters["allocs_per_burst"] = static_cast<double>(allocations) / static_cast<double>(bursts);
  benchmark::DoNotOptimize(hud.sum);
  // The bus is shared and outlives this function, so the handler must be removed before hud is
  // destroyed.
  hud.Stop();
}
BENCHMARK(BM_DispatchBurst)->Unit(benchmark::kMicrosecond);

// The same notifications sent straight to the bus.
void BM_DirectNotifications(benchmark::State& st) {
  Scene scene;
  Hud hud;
  hud.Listen();
  EventCenter* bus = EventCenter::Instance();
  for (auto _ : st) {
    for (const auto& action : scene.burst) {
      bus->SendNotify(EEventKey::CSE_Fight_FightPerformanceAction, {Value(action)});
      // Each action has sent one general notification by now and gets one more by its kind, so a
      // burst makes 1,000 sends.
      if (auto* a = dynamic_cast<const yarv::FPAChangeAttribute*>(action.get())) {
        bus->SendNotify(a->attribute == yarv::Attribute::Life ? EEventKey::CSE_Fight_Damage : EEventKey::CSE_Fight_Power,
                        {Value(a->showValue), Value(a->isCritical), Value(a->m_isParry), Value(a->isPersisit),
                         Value(a->target->index)});
      } else {
        bus->SendNotify(EEventKey::CSE_Fight_FightStateChange, {Value(scene.state)});
      }
    }
    // Steps the engine as the dispatch benchmark does, so the cost of a frame is on both sides.
    scene.engine.Step(0.02f);
  }
  benchmark::DoNotOptimize(hud.sum);
  hud.Stop();
}
BENCHMARK(BM_DirectNotifications)->Unit(benchmark::kMicrosecond);

}  // namespace

YARV_BENCH_MAIN({{"BM_DispatchBurst", "BM_DirectNotifications", 3.0}})

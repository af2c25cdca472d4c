// 1,000 ray casts over 200 colliders among 5,000 other components, against the same casts in a
// scene of the colliders alone: a query walks the colliders only, so the two should match, and
// a cast allocates nothing.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace {

constexpr int kColliders = 200;
constexpr int kOthers = 5000;
constexpr int kCasts = 1000;

// Boxes on a 20 x 10 grid in the z = 10 plane, every fourth one on the ignored layer, every
// fifth a trigger; the casts fan out from the origin towards them.
void Scene(engine::Engine& e, int others) {
  for (int i = 0; i < kColliders; ++i) {
    engine::SceneObject* o = e.CreateObject("box");
    o->GetTransform()->SetPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 10});
    if (i % 4 == 0) o->SetLayer(engine::Physics::kIgnoreRaycastLayer);
    auto* c = o->AddComponent<engine::Collider>();
    c->size = {0.8f, 0.8f, 0.8f};
    c->isTrigger = i % 5 == 0;
  }
  for (int i = 0; i < others; ++i) e.CreateObject("prop")->AddComponent<engine::MeshRenderer>();
}

void Casts(benchmark::State& state, int others) {
  engine::Engine e;
  Scene(e, others);
  e.Step(0.02f);
  const long long before = yarv::bench::Allocations();
  long long hits = 0, rounds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCasts; ++i) {
      const engine::Vec3 dir{static_cast<float>(i % 20) - 10, static_cast<float>(i / 20 % 10) - 5, 10};
      const auto hit = engine::Physics::Raycast({0, 0, 0}, dir, 100, engine::Physics::kDefaultRaycastLayers);
      hits += hit.has_value();
    }
    benchmark::DoNotOptimize(hits);
    ++rounds;
  }
  state.counters["allocs_per_cast"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(rounds * kCasts);
  state.counters["hits_per_round"] = static_cast<double>(hits) / static_cast<double>(rounds);
}

void RaycastsAmongOtherComponents(benchmark::State& state) { Casts(state, kOthers); }
void RaycastsCollidersOnly(benchmark::State& state) { Casts(state, 0); }

BENCHMARK(RaycastsAmongOtherComponents);
BENCHMARK(RaycastsCollidersOnly);

}  // namespace

YARV_BENCH_MAIN({{"RaycastsAmongOtherComponents", "RaycastsCollidersOnly", 1.5}})

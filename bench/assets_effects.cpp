// The effect manager's late pass over 500 follow effects and 100 ropes, against a plain loop
// doing the same transform arithmetic on 600 records. The "allocs_per_pass" counter is the heap
// allocations of one pass after warm-up (the target is 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace {

using engine::Quat;
using engine::Vec3;
using yarv::CommonEffect::CommonEffectManager;

constexpr int kFollows = 500;
constexpr int kRopes = 100;
constexpr float kFrame = 0.016f;

struct Setup {
  engine::Engine engine;
  CommonEffectManager* manager = nullptr;
  Setup() {
    manager = CommonEffectManager::Create();
    for (int i = 0; i < kFollows; ++i) {
      engine::SceneObject* target = engine.CreateObject("target" + std::to_string(i));
      target->GetTransform()->SetPosition({static_cast<float>(i), 0, 1});
      target->GetTransform()->SetRotation(Quat::Euler({0, static_cast<float>(i % 360), 0}));
      target->GetTransform()->SetLocalScale({1, 2, 1});
      engine::SceneObject* fx = engine.CreateObject("fx" + std::to_string(i));
      if (manager->WrappedPlay(fx, std::nullopt, target->GetTransform(), Vec3{0, 1, 0.5f}, Quat::Euler({0, 0, 30}),
                               i % 2 ? target->GetTransform() : nullptr) < 0)
        std::abort();
    }
    for (int i = 0; i < kRopes; ++i) {
      engine::SceneObject* anchor = engine.CreateObject("anchor" + std::to_string(i));
      anchor->GetTransform()->SetPosition({0, static_cast<float>(i), 0});
      engine::SceneObject* rope = engine.CreateObject("rope" + std::to_string(i));
      engine::SceneObject* model = engine.CreateObject("model");
      model->GetTransform()->SetParent(rope->GetTransform());
      model->AddComponent<engine::SkinnedMeshRenderer>();
      // Far ends, so that the ropes keep extending through the run.
      manager->SetRopeInfo(rope, anchor->GetTransform(), Vec3{1e6f, static_cast<float>(i), 1e6f}, 0.001f, 6);
    }
    engine.Step(kFrame);  // the frame time the ropes read
    manager->ModuleLateUpdate(kFrame, kFrame);  // warm-up
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void LatePass(benchmark::State& state) {
  CommonEffectManager* m = S().manager;
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) m->ModuleLateUpdate(kFrame, kFrame);
  state.counters["allocs_per_pass"] =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  if (m->FollowCount() != kFollows || m->RopeCount() != kRopes) state.SkipWithError("entries were dropped");
}
BENCHMARK(LatePass);

// The same arithmetic on plain records: a follow places the effect at the target's transform of
// the scaled offset and turns it; a rope extends, faces its end and scales.
struct Record {
  Vec3 targetPos;
  Quat targetRot;
  Vec3 targetScale{1, 2, 1};
  Vec3 offset{0, 1, 0.5f};
  Quat origin;
  bool rotTarget = false;
  Vec3 pos;
  Quat rot;
  bool rope = false;
  Vec3 end;
  float moved = 0, speed = 0.001f, baseLen = 6;
  Vec3 scale;
  bool meshOn = false;
};

void PlainRecords(benchmark::State& state) {
  std::vector<Record> records(kFollows + kRopes);
  for (int i = 0; i < kFollows + kRopes; ++i) {
    Record& r = records[static_cast<size_t>(i)];
    r.targetPos = {static_cast<float>(i), 0, 1};
    r.targetRot = Quat::Euler({0, static_cast<float>(i % 360), 0});
    r.origin = Quat::Euler({0, 0, 30});
    r.rotTarget = i % 2 != 0;
    r.rope = i >= kFollows;
    r.end = {1e6f, static_cast<float>(i), 1e6f};
  }
  for (auto _ : state) {
    for (Record& r : records) {
      if (r.rope) {
        r.moved += r.speed * kFrame;
        const Vec3 d = r.end - r.targetPos;
        const float sq = Vec3::Dot(d, d);
        if (r.moved * r.moved >= sq) r.moved = std::sqrt(sq);
        r.pos = r.targetPos;
        r.rot = Quat::LookRotation(d);
        const float ratio = r.moved / r.baseLen;
        r.meshOn = ratio >= 0.1f;
        r.scale = {1, ratio > 0 ? std::clamp(1.0f / ratio, 0.0f, 1.0f) : 1.0f, ratio};
      } else {
        const Vec3 o{r.offset.x / r.targetScale.x, r.offset.y / r.targetScale.y, r.offset.z / r.targetScale.z};
        r.pos = r.targetPos + r.targetRot * Vec3::Scale(r.targetScale, o);
        r.rot = r.rotTarget ? r.targetRot * r.origin : r.origin;
      }
    }
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(PlainRecords);

}  // namespace

YARV_BENCH_MAIN({{"LatePass", "PlainRecords", 2.0}})

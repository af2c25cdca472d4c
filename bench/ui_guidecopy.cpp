// The guide button copy's per-frame follow in copy mode: one Update over a target subtree of 100
// objects (rectangles and pictures, a text on every fourth) and its copy, in the steady state
// where nothing changed, against a walk of the same two subtrees that lists their texts and
// rectangles and visits their pictures in pairs without copying anything. Both keep their lists
// between frames; the counter allocs_per_update must stay 0.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/HierarchyQueries.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/widgets/GuideTools.h"

namespace {

constexpr int kNodes = 100;

struct Setup {
  engine::Engine engine;
  engine::SceneObject* target = nullptr;
  engine::SceneObject* copy = nullptr;
  yarv::GuideButtonSynchronization sync;
  Setup() {
    engine.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    auto node = [&](const std::string& name, engine::SceneObject* parent) {
      engine::SceneObject* obj = engine.CreateObject(name);
      if (parent) obj->GetTransform()->SetParent(parent->GetTransform(), false);
      obj->AddComponent<engine::RectTransform>();
      return obj;
    };
    target = node("Target", engine.Find("Canvas"));
    target->AddComponent<engine::Image>();
    std::vector<engine::SceneObject*> rows;
    for (int r = 0; r < 9; ++r) rows.push_back(node("Row" + std::to_string(r), target));
    for (int i = 0; i < kNodes - 10; ++i) {
      engine::SceneObject* obj = node("Item" + std::to_string(i), rows[static_cast<size_t>(i % 9)]);
      if (i % 4 == 0) obj->AddComponent<engine::Text>()->SetText("Item text " + std::to_string(i));
      else obj->AddComponent<engine::Image>();
    }
    engine::SceneObject* guide = node("Guide", engine.Find("Canvas"));
    copy = engine.Instantiate(*target, guide->GetTransform());
    sync.IsCopyModle = true;
    sync.IsTransparent = true;
    sync.SetTarget(copy, target, {});
    sync.Update();
    engine.Step(0.02f);
    sync.Update();  // warm-up: the lists reach their size
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void CopyModeUpdate(benchmark::State& state) {
  Setup& s = S();
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) s.sync.Update();
  const double allocs =
      static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["allocs_per_update"] = allocs;
  if (allocs > 0) state.SkipWithError("a frame allocated");
  if (s.sync.State() != yarv::GuideButtonSynchronization::EState::Target_Active) state.SkipWithError("not following");
}
BENCHMARK(CopyModeUpdate)->Unit(benchmark::kMicrosecond);

struct Walk {
  std::vector<engine::Text*> texts[2];
  std::vector<engine::RectTransform*> rects[2];
  int64_t seen = 0;
  void Pictures(engine::SceneObject* a, engine::SceneObject* b) {
    if (a->GetComponent<engine::Image>() && b->GetComponent<engine::Image>()) ++seen;
    const engine::Transform* ta = a->GetTransform();
    const engine::Transform* tb = b->GetTransform();
    if (ta->ChildCount() != tb->ChildCount()) return;
    for (size_t i = 0; i < ta->ChildCount(); ++i) Pictures(ta->Child(i)->Object(), tb->Child(i)->Object());
  }
  void Run(engine::SceneObject* target, engine::SceneObject* copy) {
    engine::GetComponentsInChildren(*target, texts[0], true);
    engine::GetComponentsInChildren(*copy, texts[1], true);
    Pictures(copy, target);
    engine::GetComponentsInChildren(*target, rects[0], true);
    engine::GetComponentsInChildren(*copy, rects[1], true);
    seen += static_cast<int64_t>(texts[0].size() + rects[1].size());
  }
};

void WalkBothSubtrees(benchmark::State& state) {
  Setup& s = S();
  Walk walk;
  walk.Run(s.target, s.copy);
  for (auto _ : state) {
    walk.Run(s.target, s.copy);
    benchmark::DoNotOptimize(walk.seen);
  }
}
BENCHMARK(WalkBothSubtrees)->Unit(benchmark::kMicrosecond);

}  // namespace

YARV_BENCH_MAIN({{"CopyModeUpdate", "WalkBothSubtrees", 3.0}})

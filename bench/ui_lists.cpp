// A vertical list filled with 1,000 children against one filled with 100 in the same run: the
// content height is kept as children are added, so the larger fill should cost about ten
// times the smaller one (linear), not a hundred (a recount over every child at each addition).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "ui/widgets/lists/NewVerticalList.h"

namespace {

using yarv::YarvGame::UI::NewVerticalList;

constexpr float kFrame = 0.016f;

struct Setup {
  engine::Engine engine;
  engine::Transform* cell = nullptr;
  Setup() {
    engine::SceneObject* c = engine.CreateObject("Cell");
    c->AddComponent<engine::RectTransform>()->sizeDelta = {300, 100};
    c->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
    cell = c->GetTransform();
    engine.Step(kFrame);
  }
  // A scroll view with "Viewport/Content" and a list on it.
  NewVerticalList* MakeList() {
    engine::SceneObject* root = engine.CreateObject("List");
    root->AddComponent<engine::RectTransform>();
    engine::SceneObject* viewport = engine.CreateObject("Viewport");
    viewport->AddComponent<engine::RectTransform>();
    viewport->GetTransform()->SetParent(root->GetTransform(), false);
    engine::SceneObject* content = engine.CreateObject("Content");
    content->AddComponent<engine::RectTransform>();
    content->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    content->GetTransform()->SetParent(viewport->GetTransform(), false);
    auto* list = root->AddComponent<NewVerticalList>();
    list->Init();
    return list;
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void Fill(benchmark::State& state, int count) {
  Setup& s = S();
  for (auto _ : state) {
    state.PauseTiming();
    NewVerticalList* list = s.MakeList();
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(list->AddChild(s.cell, {}, i));
    state.PauseTiming();
    if (list->getHight() != static_cast<float>(count) * 110 - 10) state.SkipWithError("wrong content height");
    s.engine.DestroyImmediate(list->Object());
    state.ResumeTiming();
  }
}

void AddChild1000(benchmark::State& state) { Fill(state, 1000); }
void AddChild100(benchmark::State& state) { Fill(state, 100); }
BENCHMARK(AddChild1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddChild100)->Unit(benchmark::kMicrosecond);

}  // namespace

YARV_BENCH_MAIN({{"AddChild1000", "AddChild100", 15.0}})

// A vertical recycling drag list of 100,000 entries dragged for 10,000 frames (5 units a frame,
// turning every 1,000 frames, so that a view moves every 20 frames), against the same drags over
// 100 entries in the same run: one recycle per check over a fixed set of views, so the number of
// entries should not change the cost.
#include <benchmark/benchmark.h>

#include "bench/support/Ratio.h"
#include "core/Value.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/lists/NewLoopLists.h"

namespace {

using yarv::Value;
using yarv::YarvGame::UI::NewVertivalLoopList;

struct Setup {
  engine::Engine engine;
  engine::Transform* item = nullptr;
  Setup() {
    engine::SceneObject* c = engine.CreateObject("Item");
    c->AddComponent<engine::RectTransform>();
    c->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
    item = c->GetTransform();
    engine.Step(0.016f);
  }
  NewVertivalLoopList* MakeList(int entries) {
    engine::SceneObject* root = engine.CreateObject("List");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 500});
    engine::SceneObject* viewport = engine.CreateObject("Viewport");
    viewport->AddComponent<engine::RectTransform>();
    viewport->GetTransform()->SetParent(root->GetTransform(), false);
    engine::SceneObject* content = engine.CreateObject("Content");
    content->AddComponent<engine::RectTransform>();
    content->GetTransform()->SetParent(viewport->GetTransform(), false);
    auto* list = root->AddComponent<NewVertivalLoopList>();
    for (int i = 0; i < entries; ++i) list->AddChild(item, {}, Value(i));
    return list;
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void Drag(benchmark::State& state, int entries) {
  NewVertivalLoopList* list = S().MakeList(entries);
  engine::PointerEventData data;
  list->contentDragListener->OnBeginDrag(data);
  for (auto _ : state) {
    for (int f = 0; f < 10000; ++f) {
      data.delta = {0, (f / 1000) % 2 == 0 ? 5.0f : -5.0f};
      list->contentDragListener->OnDrag(data);
    }
  }
  if (list->childItemList.size() != 9) state.SkipWithError("wrong number of views");
  // Gone before the static engine: its layout groups must not outlive the canvas registry.
  S().engine.DestroyImmediate(list->Object());
}

void Drag100000(benchmark::State& state) { Drag(state, 100000); }
void Drag100(benchmark::State& state) { Drag(state, 100); }
BENCHMARK(Drag100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Drag100)->Unit(benchmark::kMicrosecond);

}  // namespace

YARV_BENCH_MAIN({{"Drag100000", "Drag100", 1.5}})

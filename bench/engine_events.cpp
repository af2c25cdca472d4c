// Hit-testing a tap over 2,000 images in 10 overlapping canvases (EventSystem::Raycast: the
// topmost target by canvas order and hierarchy, with its flags, groups and clips read) against
// a plain loop testing the same 2,000 screen rectangles for containment, which must allocate
// nothing per tap; the hit test after a change of one transform (the cache rebuilt); and one
// click delivered to three handlers on a button, which must allocate nothing either.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace {

// Fills one engine with canvases of image cells shifted slightly against each other, keeps a plain
// list of the starting rectangles, and times tap lookups in both, plus click delivery to one
// button. S() builds the scene once and the benchmarks share it, so the moved cell's position and
// the click count persist between runs. The tap loops cycle through the same 64 fixed points, and
// allocation counts are differences taken around a timed loop.
constexpr int kCanvases = 10, kColumns = 20, kRows = 10;  // 2,000 images

struct Setup {
  engine::Engine engine;
  std::vector<engine::Rect> rects;  // the same rectangles, for the plain loop
  std::vector<engine::Vec2> taps;
  engine::SceneObject* moved = nullptr;
  engine::SceneObject* button = nullptr;
  int clicks = 0;
  Setup() {
    engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    for (int c = 0; c < kCanvases; ++c) {
      engine::SceneObject* canvas = engine.CreateObject("Canvas" + std::to_string(c));
      // Canvases 0, 3, 6 and 9 get order 0, canvases 1, 4 and 7 get 1, and 2, 5 and 8 get 2, so
      // the sorting order differs from the creation order and several canvases tie.
      canvas->AddComponent<engine::Canvas>()->sortingOrder = c % 3;
      canvas->AddComponent<engine::GraphicRaycaster>();
      for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i < kColumns; ++i) {
          engine::SceneObject* cell = engine.CreateObject("Cell");
          cell->GetTransform()->SetParent(canvas->GetTransform(), false);
          // Cells of 56 by 60 at a pitch of 62 by 70 leave gaps of 6 and 10. The shift of 7 by 5
          // per canvas lays cells of one canvas over the gaps of another, and one tap can fall
          // inside cells of several canvases.
          const float x = 40.0f + 62.0f * static_cast<float>(i) + 7.0f * static_cast<float>(c);
          const float y = 40.0f + 70.0f * static_cast<float>(r) + 5.0f * static_cast<float>(c);
          cell->GetTransform()->SetLocalPosition({x, y, 0});
          cell->AddComponent<engine::RectTransform>()->sizeDelta = {56, 60};
          cell->AddComponent<engine::Image>()->raycastTarget = (i + r + c) % 4 != 0;
          // Half the size is taken off the centre to get the corner: the first cell, centred on
          // (40, 40), starts at (12, 10). The numbers have to follow the sizeDelta above, or the
          // two lookups would test different areas.
          rects.push_back(engine::Rect{x - 28, y - 30, 56, 60});
        }
      }
    }
    moved = engine.Find("Canvas9")->GetTransform()->Child(0)->Object();
    button = engine.Find("Canvas9")->GetTransform()->Child(5)->Object();
    // The three handlers capture this, so the Setup must stay at the address where it was built;
    // the static in S() ensures that.
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    button->AddComponent<engine::ClickListener>()->onClick.AddListener([this](engine::SceneObject*) { ++clicks; });
    engine::EventTriggerListener::Get(button)->onClick.AddListener([this](engine::SceneObject*) { ++clicks; });
    for (int k = 0; k < 64; ++k)
      taps.push_back({static_cast<float>(31 + (k * 97) % 1270), static_cast<float>(23 + (k * 53) % 700)});
    engine.Step(0.02f);
    // Tap 1 is (128, 76), which lies in the cell of canvas 2 centred on (116, 50), a raycast
    // target. A miss here means the scene is not as intended, so nothing is timed.
    if (rects.size() != 2000 || !engine::EventSystem::Raycast(engine, taps[1])) std::abort();
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void HitTestTap(benchmark::State& state) {
  Setup& s = S();
  (void)engine::EventSystem::Raycast(s.engine, s.taps[0]);  // builds the cache
  size_t k = 0;
  // Read after the cast above, so allocations made while building the cache are not charged to the
  // taps.
  const long long before = yarv::bench::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::EventSystem::Raycast(s.engine, s.taps[k]));
    k = (k + 1) % s.taps.size();
  }
  const long long allocs = yarv::bench::Allocations() - before;
  state.counters["allocs"] = static_cast<double>(allocs);
  if (allocs != 0) state.SkipWithError("a tap's hit test allocated");
}
BENCHMARK(HitTestTap);

void PlainContainmentLoop(benchmark::State& state) {
  Setup& s = S();
  size_t k = 0;
  for (auto _ : state) {
    const engine::Vec2 p = s.taps[k];
    int top = -1;
    // There is no early exit: each tap tests the whole list, and the last match stays in top, or
    // -1 if there is none.
    for (size_t i = 0; i < s.rects.size(); ++i)
      if (s.rects[i].Contains(p)) top = static_cast<int>(i);
    benchmark::DoNotOptimize(top);
    k = (k + 1) % s.taps.size();
  }
}
BENCHMARK(PlainContainmentLoop);

void HitTestAfterATransformChange(benchmark::State& state) {
  Setup& s = S();
  size_t k = 0;
  float x = 0;
  for (auto _ : state) {
    // Within a run x alternates 1, 0, 1, so the cell moves between 41 and 40 and each cast follows
    // a real change of position.
    x = x > 0 ? 0 : 1;
    s.moved->GetTransform()->SetLocalPosition({40 + x, 40, 0});
    benchmark::DoNotOptimize(engine::EventSystem::Raycast(s.engine, s.taps[k]));
    k = (k + 1) % s.taps.size();
  }
}
BENCHMARK(HitTestAfterATransformChange);

void ClickToThreeHandlers(benchmark::State& state) {
  Setup& s = S();
  engine::PointerEventData data;
  data.pointerPress = engine::Ref<engine::SceneObject>(s.button);
  const int before = s.clicks;
  const long long allocsBefore = yarv::bench::Allocations();
  for (auto _ : state)
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(s.button, data,
                                                                 &engine::IPointerClickHandler::OnPointerClick);
  const long long allocs = yarv::bench::Allocations() - allocsBefore;
  state.counters["allocs"] = static_cast<double>(allocs);
  // Each of the three handlers adds one click, so 1,000 iterations must add 3,000. The starting
  // value is subtracted because clicks persists between runs.
  if (s.clicks - before != 3 * static_cast<int>(state.iterations())) state.SkipWithError("a handler was missed");
  if (allocs != 0) state.SkipWithError("a click's delivery allocated");
}
BENCHMARK(ClickToThreeHandlers);

}  // namespace

YARV_BENCH_MAIN({{"HitTestTap", "PlainContainmentLoop", 3.0}})

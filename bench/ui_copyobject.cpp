// Copying a list cell with its listeners: UIComponents::CopyObject of a 40-node cell template
// (rectangles and images, click listeners with two callbacks on ten nodes, a press listener)
// 1,000 times, against the engine's plain clone of the same template in the same run. Each
// iteration then destroys its copies, on both sides alike.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"

namespace {

// Counts the root, its 4 rows and 35 items, which is why the item loop runs to kNodes - 5.
constexpr int kNodes = 40;
constexpr int kCopies = 1000;

struct Setup {
  engine::Engine engine;
  engine::Transform* cell = nullptr;
  Setup() {
    auto node = [&](const std::string& name, engine::Transform* parent) {
      engine::SceneObject* obj = engine.CreateObject(name);
      if (parent) obj->GetTransform()->SetParent(parent, false);
      obj->AddComponent<engine::RectTransform>();
      obj->AddComponent<engine::Image>();
      return obj->GetTransform();
    };
    cell = node("Cell", nullptr);
    // The same call serves all twenty click registrations; only the value passed with it differs.
    const auto call = yarv::UIComponents::ClickCall::Lambda([](engine::SceneObject*, yarv::Value) {});
    std::vector<engine::Transform*> rows;
    for (int r = 0; r < 4; ++r) rows.push_back(node("Row" + std::to_string(r), cell));
    for (int i = 0; i < kNodes - 5; ++i) {
      engine::Transform* t = node("Item" + std::to_string(i), rows[static_cast<size_t>(i % 4)]);
      // Picks i = 0, 4, ... 32, nine items that all hang under row 0; the root, registered after
      // the loop, is the tenth node with two callbacks.
      if (i % 4 == 0 && i < 36) {
        yarv::UIComponents::SetClick(t, call, yarv::Value(i));
        yarv::UIComponents::SetClick(t, call, yarv::Value(i + 1));
      }
    }
    yarv::UIComponents::SetClick(cell, call, yarv::Value(-1));
    yarv::UIComponents::SetClick(cell, call, yarv::Value(-2));
    yarv::UIComponents::AddPressEvent(rows[0], yarv::UIComponents::PressCall::Lambda([](engine::Transform*, yarv::Value) {}),
                                      yarv::Value(1), yarv::UIComponents::PressCall(), yarv::Value(), 0.2f);
  }
  // Destroys the objects behind the collected transforms. clear() keeps the vector's capacity, so
  // the one reserve before the loop covers later iterations and no timed push_back reallocates.
  void Clear(std::vector<engine::Transform*>& copies) {
    for (engine::Transform* t : copies) engine.DestroyImmediate(t->Object());
    copies.clear();
  }
};

Setup& S() {
  // Built on the first call, by whichever benchmark runs first; the other then copies the very
  // same template.
  static Setup s;
  return s;
}

void CopyObjectWithListeners(benchmark::State& state) {
  Setup& s = S();
  std::vector<engine::Transform*> copies;
  copies.reserve(kCopies);
  for (auto _ : state) {
    for (int i = 0; i < kCopies; ++i) copies.push_back(yarv::UIComponents::CopyObject(s.cell));
    // Destruction stays off the clock, yet has to happen in each iteration, or the scene would
    // grow by 1,000 copies of 40 nodes, 40,000 objects, a time.
    state.PauseTiming();
    s.Clear(copies);
    state.ResumeTiming();
  }
}
BENCHMARK(CopyObjectWithListeners)->Unit(benchmark::kMillisecond);

void PlainClone(benchmark::State& state) {
  Setup& s = S();
  std::vector<engine::Transform*> copies;
  copies.reserve(kCopies);
  for (auto _ : state) {
    for (int i = 0; i < kCopies; ++i) copies.push_back(s.engine.Instantiate(*s.cell->Object())->GetTransform());
    state.PauseTiming();
    s.Clear(copies);
    state.ResumeTiming();
  }
}
BENCHMARK(PlainClone)->Unit(benchmark::kMillisecond);

}  // namespace

// Copying with listeners may take up to 1.5 times as long as the plain clone.
YARV_BENCH_MAIN({{"CopyObjectWithListeners", "PlainClone", 1.5}})

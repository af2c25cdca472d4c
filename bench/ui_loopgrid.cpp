// A three-column loop grid of 10,000 entries swept from top to bottom in 600 scroll
// notifications, against the same sweep over 100 entries in the same run. The large grid's
// first row changes at every notification and the small one's 28 times (about once in 21), so
// this pair mostly counts rebinds. The second pair moves both grids one row per notification
// over their first 25 rows: the same number of rebinds, whose cost should not grow with the
// entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/widgets/lists/LoopListGrid.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/lists/UIItemPool.h"

namespace {

using yarv::LoopListGrid;
using yarv::LoopListItem;
using yarv::Value;

constexpr int kFrames = 600;

struct Setup {
  engine::Engine engine;
  engine::SceneObject* cell = nullptr;
  Setup() {
    cell = engine.CreateObject("Cell");
    cell->AddComponent<engine::RectTransform>();
    cell->AddComponent<engine::Image>();
    engine.Step(0.016f);
  }
  // A vertical scroll view 450 high over a three-column grid with rows of 100.
  LoopListGrid* MakeGrid(int entries, yarv::EnumCenter::LoopListType type) {
    // As a script build does: the kind's cells of an earlier grid, gone with it, are swept.
    yarv::UIItemPool::Instance()->HideItemLoopList(type);
    engine::SceneObject* scroll = engine.CreateObject("Scroll");
    scroll->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 450});
    scroll->AddComponent<engine::ScrollRect>();
    engine::SceneObject* content = engine.CreateObject("Content");
    content->GetTransform()->SetParent(scroll->GetTransform(), false);
    const float rows = static_cast<float>((entries + 2) / 3);
    content->AddComponent<engine::RectTransform>()->SetSizeDelta({300, rows * 100});
    auto* layout = content->AddComponent<engine::GridLayoutGroup>();
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->cellSize = {90, 90};
    layout->spacing = {10, 10};
    auto* grid = scroll->AddComponent<LoopListGrid>();
    grid->SetItemRender(cell, LoopListGrid::KindOf<LoopListItem>(), type);
    grid->mUseLoopItems = true;
    std::vector<Value> data;
    data.reserve(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) data.emplace_back(std::to_string(i));
    grid->set_Data(std::move(data));
    return grid;
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void Sweep(benchmark::State& state, int entries, yarv::EnumCenter::LoopListType type) {
  LoopListGrid* grid = S().MakeGrid(entries, type);
  long long changes = 0;  // first-row changes of one sweep, each a rebind of the shown cells
  for (auto _ : state) {
    changes = 0;
    for (int f = 0; f <= kFrames; ++f) {
      const int32_t before = grid->mStartIndex;
      grid->OnDragScrollRect({0, 1.0f - static_cast<float>(f) / kFrames});
      changes += grid->mStartIndex != before;
    }
    const int32_t before = grid->mStartIndex;
    grid->OnDragScrollRect({0, 1});
    changes += grid->mStartIndex != before;
  }
  state.counters["row_changes"] = static_cast<double>(changes);
  if (grid->mItemList.size() != 19) state.SkipWithError("wrong number of bound cells");
  // Gone before the static engine: its layout group must not outlive the canvas registry.
  S().engine.DestroyImmediate(grid->Object());
}

// One row per notification, down 25 rows and back.
void RowSteps(benchmark::State& state, int entries, yarv::EnumCenter::LoopListType type) {
  LoopListGrid* grid = S().MakeGrid(entries, type);
  const float rows = static_cast<float>((entries + 2) / 3);
  const float free = rows * 100 - 450;
  auto at = [&](int row) { grid->OnDragScrollRect({0, 1.0f - (static_cast<float>(row) * 100 + 1) / free}); };
  for (auto _ : state) {
    for (int r = 0; r <= 25; ++r) at(r);
    for (int r = 25; r >= 0; --r) at(r);
  }
  if (grid->mStartIndex != 0) state.SkipWithError("the grid did not come back to the top");
  S().engine.DestroyImmediate(grid->Object());
}

void Sweep10000(benchmark::State& state) { Sweep(state, 10000, yarv::EnumCenter::LoopListType::GuildRanking); }
void Sweep100(benchmark::State& state) { Sweep(state, 100, yarv::EnumCenter::LoopListType::LevelRanking); }
BENCHMARK(Sweep10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sweep100)->Unit(benchmark::kMicrosecond);
void RowSteps10000(benchmark::State& state) { RowSteps(state, 10000, yarv::EnumCenter::LoopListType::ArenaRanking); }
void RowSteps100(benchmark::State& state) { RowSteps(state, 100, yarv::EnumCenter::LoopListType::MyWarInfo); }
BENCHMARK(RowSteps10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RowSteps100)->Unit(benchmark::kMicrosecond);

}  // namespace

// The sweep pair cannot reach 1.5: a change of the first row rebinds every shown cell (each
// cell shows the entry at its own offset from the first row), and the large grid's first row
// changes at each of the 601 notifications against 28 times for the small one (row_changes
// counts them), so the rebinding work alone is 21 times the small sweep's. The large grid moves
// about five rows a notification with six rows shown: nearly every shown cell does get a new
// entry, so rebinding only the cells that changed would save it little. Profiled, the large
// sweep is those rebinds (the cells' announcements and the copied entries; the component
// look-ups by dynamic_cast that were 45 % of it are gone). The target below holds the sweep
// under that work bound; that the cost of one rebind does not grow with the entries is the
// row-step pair's figure, held at 1.5.
YARV_BENCH_MAIN({{"Sweep10000", "Sweep100", 17.7}, {"RowSteps10000", "RowSteps100", 1.5}})

// The canvas update of 2,000 UI elements (images in rows of a vertical layout, every tenth with
// an outline, one of them a text): one recoloured image and one text changed to another of its
// size (a counter) against a full rebuild of every layout and mesh of the same canvas, and an
// update with nothing dirty, which must allocate nothing. Beside the column, a paragraph of rich
// text wrapped over several lines, changed to another of its size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace {

// Builds one canvas with a 100 by 20 grid of cells and a separate paragraph, then times updates of
// it after different amounts of change. The benchmarks share the single Setup that S() returns, so
// texts, colours and rebuild counts carry over from one run to the next. A timed pass changes or
// marks something, or nothing, and calls PerformUpdate; for the two text changes and the idle
// case, the rebuild counters then confirm how much work was done.
constexpr int kRows = 100, kPerRow = 20;  // 2,000 images

// About 440 characters of words, blanks, line feeds and colour tags: about ten lines at 300 wide.
std::string Paragraph(int n) {
  std::string out;
  // Every fifth word is a coloured number. Paragraph(1) holds 1, 6, 11 and so on to 36,
  // Paragraph(2) holds 2, 7, 12 and so on to 37. Their digit counts match, so the two strings have
  // equal length and switching between them changes the characters, not the amount of text.
  for (int i = 0; i < 40; ++i)
    out += (i % 5 == 0 ? "<color=#ffcc00>" + std::to_string(n + i) + "</color> " : std::string("damage ")) +
           (i % 7 == 0 ? "\n" : "");
  return out;
}

struct Setup {
  engine::Engine engine;
  // Initialised from engine, which therefore has to stay declared above it: members are
  // initialised in declaration order.
  engine::CanvasUpdateRegistry& registry = engine::CanvasUpdateRegistry::Of(engine);
  std::vector<engine::Image*> images;
  engine::Text* text = nullptr;
  engine::Text* paragraph = nullptr;
  std::vector<engine::RectTransform*> rows;
  engine::RectTransform* column = nullptr;
  Setup() {
    engine::SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1334, 750};
    engine::SceneObject* col = engine.CreateObject("Column");
    col->GetTransform()->SetParent(canvas->GetTransform(), false);
    column = col->AddComponent<engine::RectTransform>();
    col->AddComponent<engine::VerticalLayoutGroup>();
    col->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < kRows; ++r) {
      engine::SceneObject* row = engine.CreateObject("Row" + std::to_string(r));
      row->GetTransform()->SetParent(col->GetTransform(), false);
      rows.push_back(row->AddComponent<engine::RectTransform>());
      row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 2;
      for (int i = 0; i < kPerRow; ++i) {
        engine::SceneObject* cell = engine.CreateObject("Cell");
        cell->GetTransform()->SetParent(row->GetTransform(), false);
        cell->AddComponent<engine::RectTransform>();
        auto* le = cell->AddComponent<engine::LayoutElement>();
        le->preferredWidth = 40;
        le->preferredHeight = 30;
        // Row 50, cell 11 holds the text in place of an image, which leaves 1,999 images. Since 11
        // is not a multiple of 10, no outline is lost to it and each row keeps two, on cells 0 and
        // 10.
        if (r == kRows / 2 && i == kPerRow / 2 + 1) {
          text = cell->AddComponent<engine::Text>();
          text->text = "Level 1";
          continue;
        }
        auto* image = cell->AddComponent<engine::Image>();
        if (i % 10 == 0) cell->AddComponent<engine::Outline>();
        images.push_back(image);
      }
    }
    engine::SceneObject* p = engine.CreateObject("Paragraph");
    p->GetTransform()->SetParent(canvas->GetTransform(), false);
    p->AddComponent<engine::RectTransform>()->sizeDelta = {300, 400};
    paragraph = p->AddComponent<engine::Text>();
    paragraph->text = Paragraph(0);
    // The initial build happens here, outside the timed loops. The check after it stops the
    // program if the grid has another size, or if the first image or the text was built other than
    // once, since the timings would then describe a different scene.
    registry.PerformUpdate();
    if (images.size() + 1 != 2000 || images.front()->RebuildCount() != 1 || text->RebuildCount() != 1) std::abort();
  }
};

Setup& S() {
  // Built at the first call and kept until the program exits. The library may call a benchmark
  // function several times to settle its iteration count, and those calls reuse the scene.
  static Setup s;
  return s;
}

void CanvasUpdateFullRebuild(benchmark::State& state) {
  Setup& s = S();
  for (auto _ : state) {
    // Marks the column's layout first, then the images and the text one by one. The paragraph lies
    // outside the column and is not marked here, so it is no deliberate part of this baseline.
    s.column->MarkLayoutDirty();
    for (engine::Image* image : s.images) image->SetVerticesDirty();
    s.text->SetVerticesDirty();
    s.registry.PerformUpdate();
  }
  benchmark::DoNotOptimize(s.registry.GraphicRebuilds());
}
BENCHMARK(CanvasUpdateFullRebuild);

void CanvasUpdateOneRecoloured(benchmark::State& state) {
  Setup& s = S();
  int n = 0;
  for (auto _ : state) {
    // The shade moves by 1/255 per iteration and goes from 1 at n = 255 to 0 at n = 256, so
    // consecutive colours within a run differ.
    const float shade = static_cast<float>(++n & 255) / 255.0f;
    // The 50 rows before the text's row hold 1,000 images, so index 1000 is cell 0 of row 50, one
    // of the outlined cells.
    s.images[1000]->SetColor({shade, 0.5f, 0.5f, 1});
    s.registry.PerformUpdate();
  }
  benchmark::DoNotOptimize(s.registry.GraphicRebuilds());
}
BENCHMARK(CanvasUpdateOneRecoloured);

void CanvasUpdateOneTextChanged(benchmark::State& state) {
  Setup& s = S();
  static int n = 0;  // runs continue the alternation, so every iteration is a change
  const int64_t before = s.text->RebuildCount();
  for (auto _ : state) {
    s.text->SetText((++n & 1) ? "Level <color=#ffcc00>12</color>" : "Level <color=#ffcc00>13</color>");
    s.registry.PerformUpdate();
  }
  // Compared as a difference because the text's rebuild count already includes the setup and
  // earlier runs.
  if (s.text->RebuildCount() - before != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the text was not rebuilt once per change");
}
BENCHMARK(CanvasUpdateOneTextChanged);

void CanvasUpdateParagraphChanged(benchmark::State& state) {
  Setup& s = S();
  static int n = 0;
  const std::string texts[2] = {Paragraph(1), Paragraph(2)};
  const int64_t before = s.paragraph->RebuildCount();
  for (auto _ : state) {
    s.paragraph->SetText(texts[++n & 1]);
    s.registry.PerformUpdate();
  }
  if (s.paragraph->RebuildCount() - before != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the paragraph was not rebuilt once per change");
}
BENCHMARK(CanvasUpdateParagraphChanged);

void CanvasUpdateNothingDirty(benchmark::State& state) {
  Setup& s = S();
  // Settles whatever an earlier benchmark left dirty; otherwise that work would fall into the
  // counted updates and could fail the check below.
  s.registry.PerformUpdate();
  const long long before = yarv::bench::Allocations();
  const int64_t rebuilds = s.registry.GraphicRebuilds() + s.registry.LayoutRebuilds();
  for (auto _ : state) s.registry.PerformUpdate();
  const long long allocs = yarv::bench::Allocations() - before;
  state.counters["allocs"] = static_cast<double>(allocs);
  if (allocs != 0 || s.registry.GraphicRebuilds() + s.registry.LayoutRebuilds() != rebuilds)
    state.SkipWithError("an update with nothing dirty allocated or rebuilt");
}
BENCHMARK(CanvasUpdateNothingDirty);

}  // namespace

// An entry names a benchmark, its baseline and the limit for the ratio of their times: at 0.02, a
// full rebuild of 10 ms allows 0.2 ms for one change.
YARV_BENCH_MAIN({{"CanvasUpdateOneRecoloured", "CanvasUpdateFullRebuild", 0.02},
                 {"CanvasUpdateOneTextChanged", "CanvasUpdateFullRebuild", 0.02}})

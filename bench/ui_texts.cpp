// Mesh rebuilds of marked-up texts against the plain text element drawing the same text, the
// markup scanner on a hostile line ten times longer (linear: about ten times the cost), and
// the allocations of a frame of a scrolling marquee while its text and colour stay.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/widgets/text/MultiLanguageText.h"
#include "ui/widgets/text/ScrollingTexts.h"
#include "ui/widgets/text/TextTags.h"

namespace {

using namespace yarv::UIUtilities;

constexpr float kFrame = 0.016f;

struct Setup {
  engine::Engine engine;
  engine::SceneObject* canvas = nullptr;
  MultiLanguageTextWithShake* shake = nullptr;
  MultiLanguageTextWithUrl* link = nullptr;
  engine::Text* plainShake = nullptr;
  engine::Text* plainLink = nullptr;
  engine::Text* marquee = nullptr;
  engine::Text* still = nullptr;

  template <class T>
  T* Make(const char* name, float width) {
    engine::SceneObject* obj = engine.CreateObject(name);
    obj->GetTransform()->SetParent(canvas->GetTransform(), false);
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {width, 400};
    return obj->AddComponent<T>();
  }
  Setup() {
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // 500 drawn characters: 20 spans of 5 (jitter and bounce by turns) among plain runs of 20.
    std::string marked, drawn;
    for (int i = 0; i < 20; ++i) {
      const char* tag = i % 2 ? "shaketxt2" : "shaketxt1";
      marked += std::string(20, 'p') + "<" + tag + ">" + std::string(5, 's') + "</" + tag + ">";
      drawn += std::string(20, 'p') + std::string(5, 's');
    }
    // 500 drawn characters with 5 links of 10.
    std::string linked, linkDrawn;
    for (int i = 0; i < 5; ++i) {
      linked += std::string(90, 'q') + "<a href=" + std::to_string(i) + ">" + std::string(10, 'l') + "</a>";
      linkDrawn += std::string(100, i % 2 ? 'q' : 'l');
    }
    shake = Make<MultiLanguageTextWithShake>("Shake", 400);
    shake->SetText(marked);
    link = Make<MultiLanguageTextWithUrl>("Link", 400);
    link->SetText(linked);
    plainShake = Make<engine::Text>("PlainShake", 400);
    plainShake->SetText(drawn);
    plainLink = Make<engine::Text>("PlainLink", 400);
    plainLink->SetText(linkDrawn);
    marquee = Make<engine::Text>("Marquee", 50);
    marquee->SetText("a line much wider than its box <color=red>red</color>");
    marquee->Object()->AddComponent<yarv::YarvGame::UI::NewAutoScrollText>();
    still = Make<engine::Text>("Still", 50);
    engine.Step(kFrame);
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void Rebuild(benchmark::State& state, engine::Graphic* a, engine::Graphic* b) {
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      a->SetVerticesDirty();
      b->SetVerticesDirty();
      a->Rebuild();
      b->Rebuild();
    }
    benchmark::DoNotOptimize(a->Mesh().currentVertCount());
  }
}

void MarkupRebuild(benchmark::State& state) {
  Setup& s = S();
  if (s.shake->m_MTInfos.size() != 20 || s.link->m_HrefInfos.size() != 5) state.SkipWithError("wrong spans");
  Rebuild(state, s.shake, s.link);
}
void PlainRebuild(benchmark::State& state) { Rebuild(state, S().plainShake, S().plainLink); }
BENCHMARK(MarkupRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRebuild)->Unit(benchmark::kMillisecond);

// Openings that never close and targets that run on: the worst the scanner meets.
std::u16string Hostile(size_t units) {
  std::u16string s;
  while (s.size() < units) s += u"<a href=<shaketxt1><a href=x>";
  s.resize(units);
  return s;
}

void Scan(benchmark::State& state, size_t units) {
  const std::u16string line = Hostile(units);
  std::vector<TagMatch> matches;
  for (auto _ : state) {
    ScanLinks(line, matches);
    ScanTagPairs(line, u"<shaketxt1>", u"</shaketxt1>", matches);
    benchmark::DoNotOptimize(StripMarkup(line).size());
  }
}
void ScanHostile100000(benchmark::State& state) { Scan(state, 100000); }
void ScanHostile10000(benchmark::State& state) { Scan(state, 10000); }
BENCHMARK(ScanHostile100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanHostile10000)->Unit(benchmark::kMicrosecond);

// The frame's allocations with a scrolling marquee, less those of the same frame without one.
void MarqueeFrameAllocations(benchmark::State& state) {
  Setup& s = S();
  auto* m = s.marquee->Object()->GetComponent<yarv::YarvGame::UI::NewAutoScrollText>();
  if (!m || !m->mNeedEffect) state.SkipWithError("the marquee does not scroll");
  long long withMarquee = 0, without = 0, frames = 0;
  for (auto _ : state) {
    // A switch measures the marquee again (and redraws it) at the next frame: not counted.
    m->SetEnabled(true);
    s.engine.Step(kFrame);
    long long before = yarv::bench::Allocations();
    s.engine.Step(kFrame);
    withMarquee += yarv::bench::Allocations() - before;
    m->SetEnabled(false);
    s.engine.Step(kFrame);
    before = yarv::bench::Allocations();
    s.engine.Step(kFrame);
    without += yarv::bench::Allocations() - before;
    ++frames;
  }
  m->SetEnabled(true);
  state.counters["extra_allocs_per_frame"] =
      frames ? static_cast<double>(withMarquee - without) / static_cast<double>(frames) : 0;
}
BENCHMARK(MarqueeFrameAllocations);

}  // namespace

YARV_BENCH_MAIN({{"MarkupRebuild", "PlainRebuild", 2.0}, {"ScanHostile100000", "ScanHostile10000", 15.0}})

// 1,000 running tweens stepped one frame, against 1,000 direct writes of the same eased values;
// the runner must not allocate per frame once its tweens run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace {

constexpr int kCount = 1000;
constexpr float kDelta = 1.0f / 60;

std::vector<engine::Transform*> MakeTransforms(engine::Engine& e) {
  std::vector<engine::Transform*> out;
  for (int i = 0; i < kCount; ++i) out.push_back(e.CreateObject("t")->GetTransform());
  return out;
}

// Endless yoyo loops (the loop arithmetic included), or one long run.
void StepTweens(benchmark::State& state, bool loops) {
  engine::Engine e;
  auto transforms = MakeTransforms(e);
  for (auto* t : transforms) {
    auto tween = engine::DOLocalMove(t, {1, 2, 3}, loops ? 2.0f : 1e6f);
    tween->SetEase(engine::Ease::InOutQuad);
    if (loops) tween->SetLoops(-1, engine::LoopType::Yoyo);
  }
  e.Step(kDelta);  // the tweens start
  e.Step(kDelta);
  auto& runner = engine::TweenRunner::Of(e);
  const long long before = yarv::bench::Allocations();
  long long steps = 0;
  for (auto _ : state) {
    runner.Step();
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(yarv::bench::Allocations() - before) / static_cast<double>(steps);
  state.counters["running"] = static_cast<double>(runner.ActiveCount());
}

void TweensStepOneFrame(benchmark::State& state) { StepTweens(state, true); }
void TweensStepOneFrameOneLoop(benchmark::State& state) { StepTweens(state, false); }

void DirectWritesOneFrame(benchmark::State& state) {
  engine::Engine e;
  auto transforms = MakeTransforms(e);
  const engine::Vec3 from{}, to{1, 2, 3};
  // Each object keeps its own time, as each tween does.
  std::vector<float> times(transforms.size());
  for (size_t i = 0; i < times.size(); ++i) times[i] = static_cast<float>(i) * 0.001f;
  for (auto _ : state) {
    for (size_t i = 0; i < transforms.size(); ++i) {
      float& time = times[i];
      time += kDelta;
      if (time >= 2) time -= 2;
      const float k = engine::Evaluate(engine::Ease::InOutQuad, time / 2);
      transforms[i]->SetLocalPosition(from + (to - from) * k);
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(TweensStepOneFrame);
BENCHMARK(TweensStepOneFrameOneLoop);
BENCHMARK(DirectWritesOneFrame);

}  // namespace

YARV_BENCH_MAIN({{"TweensStepOneFrame", "DirectWritesOneFrame", 3.0},
                 {"TweensStepOneFrameOneLoop", "DirectWritesOneFrame", 3.0}})

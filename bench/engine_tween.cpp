// 1,000 running tweens stepped one frame, against 1,000 direct writes of the same eased values,
// unchecked and through checked handles; the runner must not allocate per frame once its tweens
// run.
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

// Writes each object's eased position once a frame through `write(i, position)`; each object
// keeps its own time, as each tween does.
template <class Write>
void WriteEased(benchmark::State& state, size_t count, Write write) {
  const engine::Vec3 from{}, to{1, 2, 3};
  std::vector<float> times(count);
  for (size_t i = 0; i < count; ++i) times[i] = static_cast<float>(i) * 0.001f;
  for (auto _ : state) {
    for (size_t i = 0; i < count; ++i) {
      float& time = times[i];
      time += kDelta;
      if (time >= 2) time -= 2;
      const float k = engine::Evaluate(engine::Ease::InOutQuad, time / 2);
      write(i, from + (to - from) * k);
    }
    benchmark::ClobberMemory();
  }
}

void DirectWritesOneFrame(benchmark::State& state) {
  engine::Engine e;
  auto transforms = MakeTransforms(e);
  WriteEased(state, transforms.size(), [&](size_t i, engine::Vec3 p) { transforms[i]->SetLocalPosition(p); });
}

// The same writes through handles that are checked for a destroyed object first, as a tween's are.
void CheckedWritesOneFrame(benchmark::State& state) {
  engine::Engine e;
  std::vector<engine::Ref<engine::Transform>> transforms;
  for (auto* t : MakeTransforms(e)) transforms.emplace_back(t);
  WriteEased(state, transforms.size(), [&](size_t i, engine::Vec3 p) {
    if (engine::Transform* t = transforms[i].get()) t->SetLocalPosition(p);
  });
}

BENCHMARK(TweensStepOneFrame);
BENCHMARK(TweensStepOneFrameOneLoop);
BENCHMARK(DirectWritesOneFrame);
BENCHMARK(CheckedWritesOneFrame);

}  // namespace

// A tween stops once its target is destroyed, so each step checks its handle: the checked
// writes are the work a tween must do, and the runner is held to 3 times them. Against the
// unchecked writes (the check alone adds about 15 %) the target is what the check allows.
// Profiled, the step is instruction-bound (the ratio at 100 tweens is the one at 1,000): about
// 110 instructions a tween in the step and 25 in the eased write.
YARV_BENCH_MAIN({{"TweensStepOneFrame", "CheckedWritesOneFrame", 3.0},
                 {"TweensStepOneFrame", "DirectWritesOneFrame", 3.45},
                 {"TweensStepOneFrameOneLoop", "DirectWritesOneFrame", 3.45}})

// The timeline controller's frame: one pass over 1,000 root tasks (half waiting, half running)
// for 10,000 frames, against the same per-task steps (Execute of the running ones, DoWait of the
// waiting ones) called in a plain loop. Also counts heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "fightview/TimeLineController.h"
#include "fightview/TimeLineTask.h"

namespace {

constexpr int kTasks = 1000;
constexpr int kFrames = 10000;

class BenchTask : public yarv::TimeLineTask {
 public:
  yarv::TaskState InternalExecute(float deltaTime) override {
    sum += deltaTime;
    return taskState();
  }
  float sum = 0;
};

struct Scene {
  engine::Engine engine;
  std::vector<BenchTask*> running, waiting;
  Scene() {
    for (int i = 0; i < kTasks; ++i) {
      auto* t = engine.CreateObject("task")->AddComponent<BenchTask>();
      const bool wait = i % 2 == 1;
      t->startTime = wait ? 1e9f : 0;
      t->playTime = 1e9f;
      t->intied = false;
      (wait ? waiting : running).push_back(t);
    }
  }
};

void BM_ControllerPass(benchmark::State& state) {
  Scene scene;
  auto* c = yarv::TimeLineController::Instance();
  for (auto* t : scene.running) c->AddTask(t);
  c->Update();  // the running half enters
  for (auto* t : scene.waiting) c->AddTask(t);
  for (int i = 0; i < 10; ++i) c->Update();  // warm-up
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = yarv::bench::Allocations();
    for (int f = 0; f < kFrames; ++f) c->Update();
    allocations += yarv::bench::Allocations() - before;
    frames += kFrames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["running"] = c->RunningTaskCount();
  state.counters["waiting"] = c->TaskCount();
  c->StopAllTasks();
}
BENCHMARK(BM_ControllerPass)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state) {
  Scene scene;
  for (auto* t : scene.running) {
    t->DoAwake();
    (void)t->Enter();
  }
  for (auto* t : scene.waiting) t->DoAwake();
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      for (auto* t : scene.running) benchmark::DoNotOptimize(t->Execute());
      for (auto* t : scene.waiting) benchmark::DoNotOptimize(t->DoWait());
    }
  }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

YARV_BENCH_MAIN({{"BM_ControllerPass", "BM_PlainLoop", 2.0}})

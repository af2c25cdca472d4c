// Stages stepping their children: 200 stages of 20 children each for 10,000 frames through the
// timeline controller, against the same children's Execute called in a plain loop. Also counts
// heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/TimeLineController.h"

namespace {

// Measures what stages and the controller add to the bare cost of running their children. Scene
// builds the stages and keeps a flat list of their nodes; one benchmark drives the stages through
// TimeLineController, the other enters the nodes itself and calls Execute on each. One benchmark
// iteration is a whole run of kFrames frames, or 40 million node steps.
constexpr int kStages = 200;
constexpr int kChildren = 20;
constexpr int kFrames = 10000;
// Long enough that no task finishes: 10,000 frames of 0.033 add up to about 330.
constexpr float kForever = 1e9f;

class BenchNode : public yarv::TimeLineTask {
 public:
  yarv::TaskState InternalExecute(float deltaTime) override {
    sum += deltaTime;
    // Returns the state unchanged, so a node never ends itself and the load stays constant.
    return taskState();
  }
  float sum = 0;
};

struct Scene {
  engine::Engine engine;
  std::vector<yarv::ActorTimeLineStage*> stages;
  std::vector<BenchNode*> nodes;
  Scene() {
    for (int s = 0; s < kStages; ++s) {
      auto* stage = engine.CreateObject("stage")->AddComponent<yarv::ActorTimeLineStage>();
      stage->playTime = kForever;
      stage->autoDestroy = false;
      for (int c = 0; c < kChildren; ++c) {
        auto* obj = engine.CreateObject("node");
        obj->GetTransform()->SetParent(stage->Object()->GetTransform());
        auto* n = obj->AddComponent<BenchNode>();
        // Set before DoAwake, which is called by hand here.
        n->playTime = kForever;
        n->intied = false;
        n->DoAwake();
        stage->actorParallelActions.emplace_back(n);
        nodes.push_back(n);
      }
      stages.push_back(stage);
    }
  }
};

void BM_StagesThroughController(benchmark::State& state) {
  Scene scene;
  auto* c = yarv::TimeLineController::Instance();
  for (auto* s : scene.stages) c->AddTask(s);
  for (int i = 0; i < 10; ++i) c->Update();  // entered, children entered: warm-up
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = yarv::bench::Allocations();
    for (int f = 0; f < kFrames; ++f) c->Update();
    allocations += yarv::bench::Allocations() - before;
    frames += kFrames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Reads the first stage as a check on the load: 20 means all its children are running.
  state.counters["running_children"] = static_cast<double>(scene.stages.front()->runningTasks().size());
  // The controller is a shared instance and the stages belong to this scene's engine, so they must
  // be taken off it before the scene goes.
  c->StopAllTasks();
}
BENCHMARK(BM_StagesThroughController)->Unit(benchmark::kMillisecond);

void BM_NodesPlainLoop(benchmark::State& state) {
  Scene scene;
  // No stage enters the nodes in this benchmark, so they are entered here before Execute is
  // called.
  for (auto* n : scene.nodes) (void)n->Enter();
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f)
      for (auto* n : scene.nodes) benchmark::DoNotOptimize(n->Execute(0.033f));
  }
}
BENCHMARK(BM_NodesPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

YARV_BENCH_MAIN({{"BM_StagesThroughController", "BM_NodesPlainLoop", 2.0}})

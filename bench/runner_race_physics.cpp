// A simulated race: two runners over 34 road pieces of ten triggers each (AI steering hints,
// stones the runners' grace period lets pass, out-of-bounds volumes beside the road), 15,000
// fixed steps (five minutes at 50 Hz), pieces relaid ahead as the runners pass them; against
// the same steps with every trigger switched off. The trigger step only tests pairs with a
// collider that moved, so the two should stay within 3x. sim_s_per_wall_s: simulated seconds
// per second of wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/ParkourAI.h"
#include "runner/TriggerObject.h"

namespace {

using yarv::ParkerObject;
using yarv::TriggerObject;
using Type = TriggerObject::TriggerType;

constexpr int kPieces = 34;
constexpr int kTriggersPerPiece = 10;
constexpr int kSteps = 15000;
constexpr float kPiece = 32;

struct Race {
  engine::Engine e;
  engine::Random rng{5};
  std::vector<engine::SceneObject*> pieces;
  std::vector<std::shared_ptr<TriggerObject>> triggers;
  ParkerObject* runners[2] = {};

  explicit Race(bool triggersOn) {
    yarv::ClientParkour2DData::Instance()->Generator = &rng;
    auto* ground = e.CreateObject("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<engine::Collider>();
    box->size = {1e6f, 1, 40};
    for (int p = 0; p < kPieces; ++p) {
      engine::SceneObject* piece = e.CreateObject("piece");
      piece->GetTransform()->SetPosition({-kPiece * static_cast<float>(p), 0, 0});
      pieces.push_back(piece);
      for (int i = 0; i < kTriggersPerPiece; ++i) {
        auto t = TriggerObject::Create();
        const float lane = static_cast<float>(i % 3 - 1) * 10;
        t->mInitData.mPosX = -3.0f * static_cast<float>(i);
        t->mInitData.mPosY = 1;
        t->mInitData.mPosZ = lane;
        if (i < 4) {
          t->mInitData.mPassTriggerType =
              i % 2 ? TriggerObject::PassTriggerType::TurnLeft : TriggerObject::PassTriggerType::TurnRight;
          t->mInitData.mProbability = 3000;
        } else if (i < 8) {
          t->mInitData.mTriggerType = Type::Stone;
        } else {
          t->mInitData.mTriggerType = Type::OutSide;
          t->mInitData.mPosZ = i == 8 ? 25.0f : -25.0f;
          t->mInitData.mSize = {32, 20, 6};
        }
        t->Init(nullptr, nullptr, piece);
        if (!triggersOn) t->SetActive(false);
        triggers.push_back(t);
      }
    }
    for (int r = 0; r < 2; ++r) {
      auto* obj = e.CreateObject("runner");
      obj->GetTransform()->SetPosition({0, 0, r ? -10.0f : 0.0f});
      obj->AddComponent<engine::Rigidbody>();
      auto* body = obj->AddComponent<engine::Collider>();
      body->size = {1, 2, 1};
      body->center = {0, 1, 0};
      if (r) obj->AddComponent<yarv::ParkourAI_1>();
      runners[r] = obj->AddComponent<ParkerObject>();
    }
    e.Step(0.02f);
    for (ParkerObject* r : runners) {
      r->ExitReadyState();
      r->ChangeSpeed(30);
      r->cannotTriggerTime = 1e9f;
      r->SetCannotTrigger();
    }
  }
  ~Race() { yarv::ClientParkour2DData::Instance()->Generator = nullptr; }

  void Run() {
    size_t oldest = 0;
    for (int s = 0; s < kSteps; ++s) {
      e.Step(0.02f);
      // Relay the piece the runners have passed one road length ahead.
      engine::Transform* t = pieces[oldest]->GetTransform();
      if (runners[0]->Center().x < t->Position().x - 2 * kPiece) {
        t->SetPosition(t->Position() + engine::Vec3{-kPiece * kPieces, 0, 0});
        oldest = (oldest + 1) % pieces.size();
      }
    }
  }
};

void RaceSteps(benchmark::State& state, bool triggersOn) {
  for (auto _ : state) {
    state.PauseTiming();
    auto race = std::make_unique<Race>(triggersOn);
    state.ResumeTiming();
    race->Run();
    benchmark::DoNotOptimize(race->runners[0]->Center());
    state.PauseTiming();
    race.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(kSteps * 0.02, benchmark::Counter::kIsIterationInvariantRate);
}

void RaceWithTriggers(benchmark::State& state) { RaceSteps(state, true); }
void RaceTriggersOff(benchmark::State& state) { RaceSteps(state, false); }

BENCHMARK(RaceWithTriggers)->Unit(benchmark::kMillisecond);
BENCHMARK(RaceTriggersOff)->Unit(benchmark::kMillisecond);

}  // namespace

YARV_BENCH_MAIN({{"RaceWithTriggers", "RaceTriggersOff", 3.0}})

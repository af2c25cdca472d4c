// A return to the main city: the busy frames from a mode's exit until the hub is settled, as at
// each of the tour's returns from a fight or a mode: the mode's state left (its windows closed,
// the loading panel opened), the main city's state entered, the pools destroyed, the "MainCity"
// scene loaded again, "MainUI" and the cached hub panels opened and the loading panel closed.
// The mode is the survival-training hub (the game-run state YarvSurvivalTrainReadyState, entered
// by the survival base info with its ready page, as the tour's survival step enters it); the
// return is its page's exit (DungeonExitFromUI). The real client, booted in-process on the sample
// data and logged in through the client's own login road against the bundled sample peers
// (bench/support/SampleClient.h); one session per repetition, each iteration one return.
//
// Timed: from the exit asked (its own handling included) to the first frame at which the main
// city's state is current and set up, no scene load is queued (the scene's callback reopens the
// cached panels), "MainUI" is not loading and the loading panel is neither open nor loading: the main thread's processor time of each of those frames.
// Entering the mode and the frames that wait there are not timed. Pace: each frame steps the
// engine by the client's 1/24 s and ends, instead of the rest of the interval, with the caches
// written over and a wait until the process's other threads are idle, so the return takes about
// as many frames as at the client's pace (SampleClient.h).
//
// The figure (manual time: per busy frame of a return) is bounded at 0.45 ms, the tour's target
// for the hub's busy frames; beside it the counters give the whole return's processor time
// (return_ms) and its frames.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "bench/support/SampleClient.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "session/LevelManager.h"
#include "states/modes/YarvMainCityGameState.h"
#include "survival/SurvivalTrainingManager.h"
#include "ui/UIManager.h"

namespace {

using yarv::bench::SampleClient;
using yarv::bench::StateOf;

constexpr int kWaitFrames = 600;
// Frames the survival hub must stay settled before its exit (its page's opening finished).
constexpr int kModeSettleFrames = 5;
constexpr const char* kLoadingUI = "DownLoadingWaitUI";

bool ScenesIdle() {
  auto* levels = yarv::YarvGame::LevelManager::Instance();
  return !levels || (!levels->CurrentRequest() && !levels->NextRequest());
}

bool LoadingGone(yarv::YarvGame::UIManager& ui) { return !ui.IsWinOpen(kLoadingUI) && !ui.IsLoading(kLoadingUI); }

// The main city is current and set up, its scene loaded (the cached panels are reopened in the
// load's callback, which then closes the loading panel), "MainUI" not loading, the loading panel
// closed.
bool CitySettled() {
  const auto& fsm = yarv::YarvFsm::GameRunFsm();
  auto* city = fsm ? dynamic_cast<yarv::YarvMainCityGameState*>(fsm->CurrentState()) : nullptr;
  auto* ui = yarv::YarvGame::UIManager::Instance();
  return city && city->Initialized() && ui && !ui->IsLoading(std::string(yarv::YarvMainCityGameState::kMainUI)) &&
         LoadingGone(*ui) && ScenesIdle();
}

// What keeps the main city from settling, for a failure's message.
std::string CityWaits() {
  const auto& fsm = yarv::YarvFsm::GameRunFsm();
  auto* city = fsm ? dynamic_cast<yarv::YarvMainCityGameState*>(fsm->CurrentState()) : nullptr;
  auto* ui = yarv::YarvGame::UIManager::Instance();
  std::string waits;
  if (!city) waits += ", the state " + StateOf(fsm);
  if (city && !city->Initialized()) waits += ", its set-up";
  if (ui && ui->IsLoading(std::string(yarv::YarvMainCityGameState::kMainUI))) waits += ", MainUI loading";
  if (ui && ui->IsWinOpen(kLoadingUI)) waits += ", the loading panel open";
  if (ui && ui->IsLoading(kLoadingUI)) waits += ", the loading panel loading";
  if (!ScenesIdle()) waits += ", a scene load";
  return waits.empty() ? std::string("nothing") : waits.substr(2);
}

// The survival hub is current with its ready page open and its loads done.
bool ModeSettled() {
  auto* ui = yarv::YarvGame::UIManager::Instance();
  return StateOf(yarv::YarvFsm::GameRunFsm()) == "YarvSurvivalTrainReadyState" && ui &&
         ui->IsWinOpen("SurvivalTrainingReadyPageUI") && LoadingGone(*ui) && ScenesIdle();
}

void Send(yarv::EEventKey key) {
  std::vector<yarv::Value> none;
  yarv::EventCenter::Instance()->SendNotify(key, yarv::Values(none.data(), none.size()));
}

void BM_CityReturn(benchmark::State& state) {
  SampleClient* client = SampleClient::Get();
  if (!client) {
    state.SkipWithError(SampleClient::BootError().c_str());
    return;
  }
  yarv::bench::FrameCosts::Sum busy;
  std::string failed;
  const bool session = client->Session([&] {
    if (!client->StepUntil(CitySettled, kWaitFrames)) {
      failed = "the main city did not settle after the login: waiting for " + CityWaits();
      return;
    }
    for (auto _ : state) {
      yarv::SurvivalTrainingManager::Instance()->OnRequirSurvivalBaseInfo(1);
      int settled = 0;
      if (!client->StepUntil([&] { return (settled = ModeSettled() ? settled + 1 : 0) > kModeSettleFrames; },
                             kWaitFrames)) {
        failed = "the survival hub did not settle; game-run state " + StateOf(yarv::YarvFsm::GameRunFsm());
        break;
      }
      client->Costs().Reset();
      client->ProfilePlace(std::nullopt);
      client->Record(true);
      Send(yarv::EEventKey::DungeonExitFromUI);
      const bool back = client->StepUntil(CitySettled, kWaitFrames);
      client->Record(false);
      if (!back) {
        failed = "the main city did not settle after the exit: waiting for " + CityWaits();
        break;
      }
      const auto& all = client->Costs().all;
      state.SetIterationTime(all.seconds / static_cast<double>(all.frames));
      busy.seconds += all.seconds;
      busy.frames += all.frames;
    }
  });
  if (failed.empty() && !session) failed = client->Error();
  if (!failed.empty()) {
    state.SkipWithError((failed + "\n" + client->LastLines()).c_str());
    return;
  }
  const auto returns = static_cast<double>(state.iterations());
  state.counters["return_ms"] = busy.seconds * 1e3 / returns;
  state.counters["busy_frames"] = static_cast<double>(busy.frames) / returns;
}
BENCHMARK(BM_CityReturn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  const int status = yarv::bench::RunWithRatios(argc, argv, {}, {{"BM_CityReturn/iterations:5", "", 0.45}});
  SampleClient::ShutDown();
  return status;
}

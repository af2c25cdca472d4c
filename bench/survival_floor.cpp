// A survival floor's frame: the processor time per frame in the survival-training hub (the
// game-run state YarvSurvivalTrainReadyState), the place the tour's cost line calls the survival
// floor, over the survival road the tour plays (app/SampleSurvival.h): the ready page and its
// ranking, the start, the bag window, a lost link ridden out, two floors drawn and walked cell by
// cell to their stairs with their event windows opened, each battle handed over to its state and
// back, the exit. The real client, booted in-process on the sample data and logged in through
// the client's own login road against a fresh set of the bundled sample peers each iteration
// (bench/support/SampleClient.h); one iteration is one session with one road.
//
// Pace: each frame steps the engine by the client's 1/24 s and ends, instead of the rest of the
// interval, with the caches written over and a wait until the process's other threads (the
// peers, the client's workers) are idle, at most to the interval's end (SampleClient.h): the
// frames waiting on a reply or a load are about as many as at the client's pace, not a spin of
// empty frames.
// The time is the main thread's processor time of each frame from the end of the frame before,
// so the road's clicks between frames count in the frame after (as the tour's RunCost counts
// them); the login, the logout and the frames outside the survival hub are not in the figure.
//
// The figure (manual time: per floor frame) is bounded at 0.25 ms, the tour's target for a
// floor frame; the counters give the floor's frames per road and, beside it, a fight frame's
// cost over the road's battles.
#include <benchmark/benchmark.h>

#include <string>

#include "app/SampleSurvival.h"
#include "bench/support/Ratio.h"
#include "bench/support/SampleClient.h"

namespace {

using yarv::bench::SampleClient;

void BM_SurvivalFloorFrame(benchmark::State& state) {
  SampleClient* client = SampleClient::Get();
  if (!client) {
    state.SkipWithError(SampleClient::BootError().c_str());
    return;
  }
  yarv::bench::FrameCosts::Sum floor, fight;
  std::string failed;
  for (auto _ : state) {
    bool walked = false;
    const bool session = client->Session([&] {
      client->Costs().Reset();
      client->ProfilePlace(yarv::RunCost::Where::SurvivalFloor);
      client->Record(true);
      walked = yarv::RunSampleSurvival(
          client->Engine(), [client](const std::string& line) { client->Print(line); }, yarv::kSurvivalRoadFrames);
      client->Record(false);
    });
    const auto& costs = client->Costs();
    if (!session || !walked || costs.floor.frames == 0) {
      failed = !session ? client->Error() : "the survival road was not walked to its exit:\n" + client->LastLines();
      break;
    }
    state.SetIterationTime(costs.floor.seconds / static_cast<double>(costs.floor.frames));
    floor.seconds += costs.floor.seconds;
    floor.frames += costs.floor.frames;
    fight.seconds += costs.fight.seconds;
    fight.frames += costs.fight.frames;
  }
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  const auto roads = static_cast<double>(state.iterations());
  state.counters["floor_frames"] = static_cast<double>(floor.frames) / roads;
  state.counters["fight_frame_ms"] = fight.Ms();
}
BENCHMARK(BM_SurvivalFloorFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int status = yarv::bench::RunWithRatios(argc, argv, {}, {{"BM_SurvivalFloorFrame/iterations:1", "", 0.25}});
  SampleClient::ShutDown();
  return status;
}

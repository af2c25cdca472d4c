#pragma once
// The tour (`yarv_client --tour`): one session against the bundled peers that plays, in order,
// the login exchange and every sample run the client has, with one drop of the link ridden out
// between the story dungeon's group of modes and the room-based ones. Each step prints one line
// "tour: NN name: outcome"; a step the client has no run for prints "not in this build". The
// first step that misses its outcome fails the tour: the steps after it are not played (the
// session still logs out), and the last line names it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/RunBudget.h"
#include "engine/Engine.h"

namespace yarv {

// The seed the tour gives every generator of the client (the engine's shared one and the
// fight presentation's), so that two tours draw the same numbers.
constexpr int32_t kTourSeed = 20261230;
void SeedTourGenerators(int32_t seed);

// The tour's steps in order and what came of each, printed as they are reported.
class TourReport {
 public:
  struct Step {
    std::string name;
    bool inBuild = true;
  };
  TourReport(std::vector<Step> steps, std::function<void(const std::string&)> print);

  // Step `name` reached `outcome`; the absent steps before it are printed first. A step reported
  // out of order, twice or after a failure fails the tour.
  void Reached(const std::string& name, const std::string& outcome);
  // The next step still to come in the build missed its outcome (`why`).
  void FailNext(const std::string& why);
  // Prints the steps not yet printed ("not in this build", or "not reached" after a failure)
  // and the closing line; true when every step in the build was reached.
  bool Finish();

  bool Failed() const { return !m_failed.empty(); }
  // The failed step's name, empty while none failed.
  const std::string& FailedStep() const { return m_failed; }

 private:
  void PrintStep(size_t index, const std::string& outcome);
  void Fail(size_t index, const std::string& why);

  std::vector<Step> m_steps;
  std::function<void(const std::string&)> m_print;
  size_t m_next = 0;  // the first step not yet printed
  std::string m_failed;
  int m_reached = 0;
};

// The tour's steps, in the order they are played.
std::vector<TourReport::Step> TourSteps();

// Plays the tour against the connector at `host`:`port` (whose matches name the battle peer of
// the race), printing every line of the runs through `print` and the step lines through
// `report`. `updated`: the start-up update ran before the login state. False when a step failed.
bool RunTour(engine::Engine& engine, const std::string& host, uint16_t port,
             const std::function<void(const std::string&)>& print, RunBudget& budget, bool updated,
             TourReport& report);

}  // namespace yarv

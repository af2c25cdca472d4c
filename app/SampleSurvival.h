#pragma once
// The road into a survival-training run of tools/run, walked against the connector peer's sample
// season (net/peer/SampleSurvivalEntry.h) and the survival peer it runs beside: base info with
// the window, the ready state (12), the start with the prepared team, the survival connection
// walked state by state to its login, the fetch of cards, player and bag, the loading panel's
// close, "SurvivalTrainingMainUI" asked for; then one link drop ridden out with reconnect and
// relogin; a floor played on the main window (three cells opened up the first column, each
// change of a cell's display state printed, then down the stairs to the next floor drawn from its
// start cell); and the exit, after which the survival connection is stopped. Each change of the
// manager's state and of the game-run state is printed.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time in real time until the exit has stopped the connection
// (and a few frames after), or for `maxFrames` frames. True when every step was answered.
// Needs the game-run state current.
bool RunSampleSurvival(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

#pragma once
// The road into a survival-training run of tools/run, walked against the game server's season
// and the survival server its start names (the connector peer's sample season,
// net/peer/SampleSurvivalEntry.h, and the survival peer it runs beside): base info with
// the window, the ready state (12), the start with the prepared team, the survival connection
// walked state by state to its login, the fetch of cards, player and bag, the loading panel's
// close, "SurvivalTrainingMainUI" asked for; then one link drop ridden out with reconnect and
// relogin; a floor played on the main window as the server drew it (the reachable closed cell
// of the highest index clicked open, again and again, until an open cell holds a battle; each
// change of a cell's display state printed), that battle fought, then down the stairs that the
// floor's cell records name to the next floor drawn from its start cell; and the exit, after
// which the survival connection is stopped. Each change of the manager's state and of the
// game-run state is printed. No cell, event or dungeon id is the run's own: they all come from
// the server's replies and the data's event table.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time in real time until the exit has stopped the connection
// (and a few frames after), or for `maxFrames` frames. True when every step was answered.
// Needs the game-run state current.
bool RunSampleSurvival(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

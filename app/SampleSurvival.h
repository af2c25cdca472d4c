#pragma once
// The road into a survival-training run of tools/run, walked against the game server's season
// and the survival server its start names (the connector peer's sample season,
// peers/SampleSurvivalEntry.h, and the survival peer it runs beside): base info with
// the window, the ready state (12), the start with the prepared team (a player with none answers
// the team picker the start opens: the first heroes it offers picked), the survival connection
// walked state by state to its login, the fetch of cards, player and bag, the loading panel's
// close, "SurvivalTrainingMainUI" asked for; then one link drop ridden out with reconnect and
// relogin; two floors played on the main window as the server drew them: the road from the
// opened cells to the stairs that the floor's cell records name, each cell on it clicked open
// (the fewest battles, then the fewest opens; a refused open read and said; each change of a
// cell's display state printed), each battle an opened cell holds fought from its event window
// and left through its result window, back on the floor by the game's own state change; the
// stairs' cell clicked, which enters its event, whose window asks for the next floor for that
// cell, drawn from its start cell; and the exit, after which the survival connection is stopped.
// A battle that ends the run ends the road with the run's result. Each change of the manager's state and of the
// game-run state is printed. No cell, event or dungeon id is the run's own: they all come from
// the server's replies and the data's event table.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// The frames the road may take: two floors with two battles each, each about 1000 frames.
inline constexpr int kSurvivalRoadFrames = 6000;

// Steps the engine one frame at a time in real time until the exit has stopped the connection
// (and a few frames after), or for `maxFrames` frames. True when every step was answered.
// Needs the game-run state current.
bool RunSampleSurvival(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

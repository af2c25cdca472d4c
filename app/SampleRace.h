#pragma once
// A runner race started through the league against the connector peer's sample league and the
// battle peer of the sample race: the league info, the match (which names the battle peer), the
// start, then the battle-server exchange as the session sees it (the link, the login answer, the
// loading notice with both racers) up to the race state with its race data. Prints each step on
// a line beginning "race: ".

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time until a few frames after the race state was entered with the
// race data, or for `maxFrames` frames; then ends the session. True when the race state came.
// Needs the game-run state current; prints why and starts nothing otherwise.
bool RunSampleRace(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

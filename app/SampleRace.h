#pragma once
// A runner race started through the league against the connector peer's sample league and the
// battle peer of the sample race: the league info, the match (which names the battle peer), the
// start, then the battle-server exchange as the session sees it (the link, the login answer, the
// loading notice with both racers) up to the race state with its race data; then the race itself
// in the race state (runner/YarvAIParkourGameState.h) on the sample race scene: the road, the
// runners, props (the first the player picks up used with a tap on the race panel's button),
// knock-outs and replacements, the arrival or the side out of heroes, the game over until the
// battle peer answers it, and the game server's race result with the result window it opens.
// Prints each step on a line beginning "race: ".

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time until a few frames after the race's result window opened, or for
// `maxFrames` frames; then ends the session. True when the race ended so and the runner spent
// the prop tapped on the race panel.
// Needs the game-run state current; prints why and starts nothing otherwise.
bool RunSampleRace(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

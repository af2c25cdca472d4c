#pragma once
// The sample homeland of the tour, played as a player would against the connector peer's
// sample homeland (peers/SampleHomeland.h): the homeland asked from the server, the homeland
// scene loaded from its bundle beside the main city (its info component hands the scene's
// ground, camera, touch input and building templates to the building manager, which builds the
// scene from the homeland cache), the
// homeland panel's opening announcing every building, a Gold Mine made under an injected finger,
// dragged over the Great Hall (the grid refuses it there, and so does placing it) and on to a
// free cell where it snaps, placed and answered, the Great Hall upgraded and answered, the panel
// closed and the scene left. Prints, each line beginning "homeland: ", every step and reply.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time in real time, at the application's frame rate, until a
// few frames after the scene was left, or for `maxFrames` frames. True when the placement and
// the upgrade were answered as accepted. Needs the network started (the game-run state).
bool RunSampleHomeland(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

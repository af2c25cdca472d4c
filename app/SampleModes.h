#pragma once
// A mode fight entered through its panel against the connector peer's sample modes, the run
// only tapping: "giant" (the main city's giant challenge button, the screen "SuperGiantChallengeUI"
// read once its screen effects show, its challenge button; the start hands over to state 9, the
// finish report and the result panel), "tower" (the main city's endless tower button, the
// panel "EndlessTowerUI" with the tower team it asks for, its fight button; state 8, the attack
// report and its reply) or "ladder" (the panel "ArenaUI" with the opponents it lists, the
// challenge button of the robot's row; state 3, the fight on the sample map's fight area 0,
// the finish report and its reply). Each fight runs headless in its real state on auto.
// Prints, each line beginning "<mode>: ", the game-run state and fight step when they change,
// what each panel shows, the requests and replies, and the result.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Plays the mode, stepping the engine in real time until a few frames after the mode's last
// reply, or for `maxFrames` frames. True when the last reply came. Needs the game-run state
// current; prints why and enters nothing otherwise (or for an unknown mode).
bool RunSampleMode(engine::Engine& engine, const std::string& mode, const std::function<void(const std::string&)>& print,
                   int maxFrames);

}  // namespace yarv

#pragma once
// A dungeon entered from the game-run state as a service enters one: `Global.curDungeonID` set
// and the game-run machine switched to the dungeon state, which walks the dungeon's actions
// (the sample dungeon 1104 has one of every kind). Prints, each line beginning "dungeon: ", the
// game-run state and the fight step whenever they change, every step request on the event bus
// and every result event with its values; the panels the state opens are printed by the run's
// own panel watch.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Enters `dungeonID` and steps the engine one frame at a time in real time, at the application's
// frame rate, until a few frames after the first result event, or for `maxFrames` frames. True
// when a result event came. Needs the game-run state current (its main city serves the switch);
// with any other main state it prints why and enters nothing.
bool RunSampleDungeon(engine::Engine& engine, int32_t dungeonID, const std::function<void(const std::string&)>& print,
                      int maxFrames);

}  // namespace yarv

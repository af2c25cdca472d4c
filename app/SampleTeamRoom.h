#pragma once
// A team-dungeon room played through the team service against the connector peer's rooms with
// scripted members (`yarv_peer`, net/peer/SampleTeamRooms.h): the room list of game 1, creating
// a room, picking two cards, getting ready and starting the shared fight, whose start push hands
// the cards over to the team battle state. Prints, each line beginning "team room: ", the room
// list, the room's members as the room info shows them, each request and the game-run state
// when it changes.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Plays the room, stepping the engine one frame at a time in real time, until a few frames after
// the hand-over to the team battle state, or for `maxFrames` frames. True when the hand-over
// came. Needs the game-run state current (its main city serves the switch).
bool RunSampleTeamRoom(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

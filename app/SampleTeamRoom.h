#pragma once
// A team-dungeon room played through its panels against the connector peer's rooms with
// scripted members (`yarv_peer`, peers/SampleTeamRooms.h): the room-list panel
// "MultipleTeamUI" opened (as the hub's team button does) with the room list of game 1, a room
// created with its create button, whose script opens the room panel "TeamBattleMainUI"; then,
// with taps on that panel, two of the player's heroes picked, a teammate's hero suggested (the
// suggestion's team chat line sent to the chat peer and relayed back), ready, and the battle
// button, whose start push closes the panel and hands the chosen cards over to the team battle
// state. Prints, each line beginning "team room: ", the room list, the seats as the panel draws
// them after each room info, each tap and the game-run state when it changes.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Plays the room, stepping the engine one frame at a time in real time, until the hand-over to
// the team battle state, or for `maxFrames` frames. True when the hand-over came. Needs the
// game-run state current (its main city serves the switch) and the chat logged in (the team
// line).
bool RunSampleTeamRoom(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

// After the hand-over, steps frames until the team battle state's fight is built (its resources
// loaded), so that a run that goes on elsewhere does not leave the state while it loads its map.
// Prints the extra passive states the fight gives the player's heroes (the member-count buff).
// True when the fight was built within `maxFrames` frames.
bool WaitForTeamBattleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

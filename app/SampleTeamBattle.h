#pragma once
// The sample team battle: the shared fight of a team-dungeon room in the team battle state
// (modes/YarvTeamBattleGameState.h), which the start of the room (app/SampleTeamRoom.h) handed
// over. The state builds the fight; when the room's info named a battle server (the
// connector's battle room of three seats, the scripted members' two away) the session is the
// real-time one and every turn goes through that room. The run only drives: auto fight on and
// the fight panel's start once the fight is ready, then, after the result window and the
// server's answer to the result report, the window's return to the main city. Prints, each
// line beginning "team battle: ", the session, the battle room's seats, each battle round with
// its host, the game over told to the battle room and its answer, the result, the report's
// answer and the way back.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Plays the handed-over fight, stepping the engine one frame at a time in real time, to its
// answered report and back in the main city, or for `maxFrames` frames. True when the report was
// answered, the main city reached and, on a battle server, the game over answered; false at once
// when the room names a battle server that no session runs to. Needs the team battle state current.
bool RunSampleTeamBattle(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

#pragma once
// A sample fight played through a dungeon fight session and a console client: the fight data of
// the sample dungeon row 1103 (its fixed team, cards 1001 and 1003, against the giants of its
// action script's fight area), on the sample skill and state scripts. The
// console client prints every action it is handed and reports the end of playing on the next
// frame; the player's side attacks (a power skill when its bar is full) as soon as it may.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time (at most `maxFrames`) until the session has ended the fight;
// true when it reached a result. `print` gets one line per action and the result.
bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

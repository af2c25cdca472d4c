#pragma once
// The sample dungeon fight: the dungeons row 1101 (one fight area, the sample giants, and no
// storyline to click through) entered through the chapter service's road as RunSampleDungeon
// enters a dungeon, fought on auto fight to its result, then left for the main city through the
// result window's exit.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

inline constexpr int32_t kSampleFightDungeon = 1101;

// Plays the sample fight in the current session (at most `maxFrames` frames of the visit); true
// when its result event came and the main city is current again. Needs the game-run state, as
// RunSampleDungeon does; its lines begin "dungeon: ".
bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

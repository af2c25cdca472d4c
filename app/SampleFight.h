#pragma once
// The sample dungeon fight played headless with its presentation: the dungeons row 1103 (its
// fixed team, cards 1001 and 1003, against the giants of its action script's fight area) on the
// sample scripts, map, stages and tables, through a `DungeonFight` session, its client, the
// fight area's presentation and stages, on auto fight alone, to its result window (app/WholeFight.h).

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time (at most `maxFrames`) until the result window of the fight
// opens; true when it did. `print` gets one line per action, stage and grade, and the result.
bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

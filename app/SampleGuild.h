#pragma once
// The sample guild of tools/run, played as a player without a guild would against the connector
// peer's sample guilds (peers/SampleGuild.h) through the guild service's bus keys: the first
// page of the guild list, a search for "Forge", the join of the first hit answered and its
// notice taken by the player record, a second join refused, the guild's own information in the
// guild cache, the guild war overview as its summary reads (the two guilds' stars, members and
// the attacks left), and the guild dungeon's overview; then the overview's dungeon entered with
// the guild tag (formation, start with the server's guild battle uuid, the fight on auto in the
// dungeon state, the guild finish report and its reply). Each line begins "guild: ".

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time in real time, at the application's frame rate, until a
// few frames after the guild dungeon's finish reply, or for `maxFrames` frames. True when every
// step was answered. Needs the game-run state current.
bool RunSampleGuild(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

// A war attack of the player's guild as the war panel makes it, through the guild service's bus
// keys: the war overview asked for, its hostile guild's first member chosen, that member's war
// information asked for (the war dungeon comes from it), the attack started (the service enters
// the guild-war state with the start reply), the fight on auto there, the state's finish and the
// server's answer, the result window the fight presentation opens, and its exit back to the main
// city. Each line begins "guild war: ". True once the finish is answered, the result window was
// open and the main city is current again. Needs the player in a guild.
bool RunSampleGuildWar(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv

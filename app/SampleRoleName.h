#pragma once
// A new account's road to its role, after the game login answered "not created": the first-run
// guide state's opening movie and its tutorial question (answered no: the main city and the
// role-name panel), then the role-name panel "CreatePlayerNameUI" driven as a player does: a taken
// name typed and refused by the server, then the panel's random name (its dice; a fixed name
// typed when the panel offers none) created, which finishes the login. Prints each step,
// beginning "role: ".

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time until the role is created and the login finished, or for
// `maxFrames` frames. True with the created name in `created`.
bool RunSampleRoleName(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames,
                       std::string& created);

}  // namespace yarv

#pragma once
// The script side of the hot-fix slots (frame/HotFix.h). A script binds a function to a slot
// ("Class.Method"); the compiled method then calls it with its arguments (self first for an
// instance method) and returns its first result, converted to the method's result type.
//
// Scripts reach this as yarv.HotFix: Bind(slot, fn) (nil unbinds), Clear(slot), ClearAll(),
// IsBound(slot). While a script transaction is open (the hot fix, engine/lua/LuaEnv.h), each
// change of a slot records how to put the slot's previous handler back.

#include <string_view>

#include "core/HotFix.h"
#include "engine/lua/Lua.h"

namespace yarv::hotfix {

// A handler that calls the script function and answers its first result (absent when none).
Handler LuaHandler(engine::lua::Function fn);
// Binds a script function to the slot (an empty function clears it).
void BindLua(std::string_view slot, engine::lua::Function fn);
// Clears every slot, for a script (yarv.HotFix.ClearAll).
void ClearAllLua();
// Clears every slot still bound to a function of the environment `owner`
// (engine::lua::Function::Owner()), so that no method calls into a closed interpreter.
void ClearLua(const void* owner);

}  // namespace yarv::hotfix

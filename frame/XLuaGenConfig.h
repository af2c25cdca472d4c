#pragma once
// The client classes that scripts may use. Each exposed class registers its members once with
// the bridge (yarv::lua::Class in frame/LuaValue.h), in a registration of its own subsystem at
// start-up (the script tools: startup/ScriptToolsExpose.cpp); Expose creates their tables below
// the scripts' root table "yarv"
// (yarv.EventCenter.Instance(), yarv.EEventKey.OnGetMailList, yarv.HotFix.Bind(...)).

#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/Lua.h"

namespace yarv {

class YarvXLuaGenConfig {
 public:
  static constexpr std::string_view kTypeName = "YarvXLuaGenConfig";
  static constexpr std::string_view kRoot = "yarv";

  // Creates the tables of every registered class in the environment.
  static void Expose(engine::lua::Env& env);
  // The script names of the registered classes, in the order of registration.
  static std::vector<std::string> ExposedTypes();
};

}  // namespace yarv

#pragma once
// Small records shared by several tables.

#include <cstdint>

#include "engine/lua/LuaConvert.h"
#include "frame/Value.h"

namespace yarv::DataBase {

// A reward as the reward lists of the tables hold it: its kind and its amount.
struct RewardRecord : Object {
  int32_t type = 0;
  int32_t value = 0;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(RewardRecord, type), ENGINE_LUA_FIELD(RewardRecord, value));
};

}  // namespace yarv::DataBase

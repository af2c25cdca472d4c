#pragma once
// The cached state of the player's dungeons, as the server's dungeon replies give it.

#include <cstdint>

#include "core/Value.h"

namespace yarv::Dungeon {

// One dungeon of a dungeon list.
struct MetaData : Object {
  int32_t ID = 0;
  int32_t Star = 0;  // mask of the star conditions met (bit i: condition i)
  bool IsPassed = false;
};

// The detail of the dungeon opened last.
struct Detail : Object {
  int32_t ID = 0;
  int32_t Star = 0;  // the star value as the server sends it
};

}  // namespace yarv::Dungeon

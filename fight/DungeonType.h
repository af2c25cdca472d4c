#pragma once
// The kind of a dungeon, as the dungeon rows and the server's dungeon lists carry it.

#include <cstdint>

namespace yarv::Dungeon {

enum class Type : int32_t {
  T_Unknown = -1,
  T_Normal = 0,
  T_Elite = 1,
  T_Endless = 2,
  T_Team = 3,
  T_Activity = 4,
  T_Other = 5,
  T_RandomChallenge = 6,
  T_Survival = 7,
  T_Story = 8,
  T_GuildDungeon = 9,
};

}  // namespace yarv::Dungeon

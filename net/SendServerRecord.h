#pragma once
// The fight totals that go with a fight-finish request: filled by the fight recorder at the end
// of a dungeon, guild-dungeon or giant-boss fight, copied into the request's damage and round.
// Here beside the client, whose guild-dungeon finish request takes one.

#include <cstdint>
#include <string_view>

namespace yarv::YarvGame {

struct SendServerRecord {
  static constexpr std::string_view kTypeName = "YarvGame.SendServerRecord";
  int32_t totalDamage = 0;  // the player team's total damage
  int32_t totalRound = 0;   // the number of fight rounds
};

}  // namespace yarv::YarvGame

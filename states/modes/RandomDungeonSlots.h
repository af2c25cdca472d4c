#pragma once
// What the random-dungeon activity's cache (profile/) sets in the dungeon cache (modes/), two
// siblings above states/: filled by the dungeon cache when the program loads. An empty slot logs
// once and does nothing (an empty star count answers 0).

#include <cstdint>
#include <functional>
#include <vector>

#include "fight/DungeonType.h"
#include "session/Reward.h"

namespace yarv {

struct RandomDungeonSlots {
  // ClientDungeonData.CurDungeonID = id.
  std::function<void(int32_t id)> SetCurDungeonID;
  // ClientDungeonData.ActivityDungeonType = type.
  std::function<void(Dungeon::Type type)> SetActivityDungeonType;
  // ClientDungeonData.CurRewards = one reward entry per reward, none marked first-clear.
  std::function<void(const std::vector<Reward>& rewards)> SetCurRewards;
  // ClientDungeonData.GetStarNumByBit: the star count of a fight's star bits.
  std::function<int32_t(int32_t starBits)> StarNumByBit;

  static RandomDungeonSlots& Get();
};

}  // namespace yarv

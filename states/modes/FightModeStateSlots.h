#pragma once
// What the fight-mode states reach in folders above states/: filled by their owners when they
// initialise. An empty slot logs once and answers the stated default.

#include <cstdint>
#include <functional>
#include <optional>

namespace yarv {

struct FightModeStateSlots {
  // ClientDungeonData.DungeonStarNum: the stars the last star count gave (default 0).
  std::function<int32_t()> DungeonStarNum;
  // ClientSuperGiantChallengeData.StartGiantInfo.DungeonId, none without a started challenge
  // (then, and with the slot empty, the dungeon of the entry record's own start reply).
  std::function<std::optional<int32_t>()> SuperGiantDungeonId;
  // ClientDungeonData.CurDetail's Star, none without a current detail (default none).
  std::function<std::optional<int32_t>()> CurDetailStar;

  static FightModeStateSlots& Get();
};

}  // namespace yarv

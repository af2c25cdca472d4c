#pragma once
// What the fight engine asks of the game-run states and the mode caches above it, filled by them
// when they initialise. An empty slot logs once and answers as noted.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "containers/EnumCenter.h"

namespace yarv {

namespace Guild {
struct GetGuildDungeonStartInfo;
}

struct FightModeSlots {
  // The current dungeon's id while the game-run state is the dungeon state and its fight type is
  // the activity dungeon; empty otherwise (an empty slot: empty).
  static std::function<std::optional<int32_t>()>& ActivityDungeonId();
  // The mode's extra buffs for one side (true: the player's), as state ids added to each new unit
  // of that side (an empty slot: none). The survival battle fills it from its cache.
  static std::function<std::vector<int32_t>(bool isPlayer)>& ExtraBuff();
  // The search map's current attack kind (the survey cache's; an empty slot: Stronghold).
  static std::function<EnumCenter::SurveyAttackType()>& SurveyAttackType();
  // The guild cache's record of the guild-dungeon fight under way (ClientGuildData fills it;
  // the chapter service writes the start reply there and reads the finish's uuid). An empty slot:
  // null, and nothing can be kept.
  static std::function<std::shared_ptr<Guild::GetGuildDungeonStartInfo>*()>& GuildDungeonStartInfo();
  // The survival cache's reset of a run card's power to its table base power, by the card's run
  // index (ClientSurvivalTrainingData fills it when it loads; an empty slot: nothing is reset).
  static std::function<void(int32_t index)>& SurvivalResetCardPower();
};

}  // namespace yarv

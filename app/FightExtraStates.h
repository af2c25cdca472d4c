#pragma once
// The passive states a mode's fight gave the player's heroes beyond their own, read back from the
// fight's units, for the sample runs' lines.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fight/FightCore.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"

namespace yarv {

// Every state on each of the core's player units less one of each id of the unit's own passive
// skills and special-equipment skills: "unit 1: 501, 502; unit 2: 501", or "none". Meant for the
// fight's start, before any skill has added a state.
inline std::string FightExtraStatesText(FightCore& core) {
  auto* registry = FightStateManager::Instance();
  std::string out;
  for (const auto& unit : core.teamPlayer) {
    if (!unit) continue;
    std::vector<int32_t> ids;
    if (const FightStateList* states = registry ? registry->GetStates(core.FightUniqueID(), unit->index) : nullptr)
      for (const auto& state : *states)
        if (state) ids.push_back(state->StateID);
    for (const IdList* own : {&unit->passiveSkill, &unit->SpecEquipSkills})
      for (const int32_t id : own->value_or(std::vector<int32_t>()))
        if (const auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    if (ids.empty()) continue;
    out += (out.empty() ? "unit " : "; unit ") + std::to_string(unit->index) + ":";
    for (size_t i = 0; i < ids.size(); ++i) out += (i == 0 ? " " : ", ") + std::to_string(ids[i]);
  }
  return out.empty() ? std::string("none") : out;
}

}  // namespace yarv

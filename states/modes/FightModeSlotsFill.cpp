// What the fight engine asks of the game-run states (fight/FightModeSlots.h).

#include "fight/FightModeSlots.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameStates.h"
#include "states/modes/DungeonStateSlots.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kFightModeSlotsFilled = [] {
  // The dungeon being played, while it is an activity dungeon played by the dungeon state.
  FightModeSlots::ActivityDungeonId() = []() -> std::optional<int32_t> {
    const auto& machine = YarvFsm::GameRunFsm();
    if (!machine || !dynamic_cast<const YarvDungeonGameState*>(machine->CurrentState())) return std::nullopt;
    const auto& fightType = DungeonStateSlots::Get().DungeonFightType;
    if (!fightType || fightType() != EnumCenter::FightEndType::ActiviDungeon) return std::nullopt;
    return Global::curDungeonID;
  };
  // No mode state built here adds buffs to its units; the survival battle fills this slot from its
  // cache when it lands.
  FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  return true;
}();

}  // namespace
}  // namespace yarv

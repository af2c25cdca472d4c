// What the fight engine asks of the game-run states (fight/FightModeSlots.h).

#include <typeinfo>

#include "fight/FightModeSlots.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameStates.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/FightExtraBuffSlots.h"

namespace yarv {
namespace {

// Exists for its side effect: initialising it fills the fight engine's slots as the program loads.
[[maybe_unused]] const bool kFightModeSlotsFilled = [] {
  // The dungeon being played, while it is an activity dungeon played by the dungeon state.
  FightModeSlots::ActivityDungeonId() = []() -> std::optional<int32_t> {
    const auto& machine = YarvFsm::GameRunFsm();
    // The cast gives null for a missing current state as well as for another mode, so both answer
    // none.
    if (!machine || !dynamic_cast<const YarvDungeonGameState*>(machine->CurrentState())) return std::nullopt;
    // Tested directly, so an empty slot answers none here.
    const auto& fightType = DungeonStateSlots::Get().DungeonFightType;
    if (!fightType || fightType() != EnumCenter::FightEndType::ActiviDungeon) return std::nullopt;
    return Global::curDungeonID;
  };
  FightExtraBuffSlots::Install();
  return true;
}();

}  // namespace

FightExtraBuffSlots::Provider& FightExtraBuffSlots::For(EYarvGameStateType id) {
  const auto i = static_cast<int>(id);
  // Ids outside 1 to 12 share entry 0, which Current never reads because it rejects such ids
  // first.
  return m_providers[i >= 1 && i <= 12 ? i : 0];
}

std::vector<int32_t> FightExtraBuffSlots::Current(bool isPlayer) {
  const auto& machine = YarvFsm::GameRunFsm();
  const auto* state = machine ? machine->CurrentState() : nullptr;
  // The number is meaningful only for an id of this enum type, so the type is compared before the
  // cast.
  if (!state || !state->EnumType().Type() || *state->EnumType().Type() != typeid(EYarvGameStateType)) return {};
  const auto id = static_cast<EYarvGameStateType>(state->EnumType().Number());
  const auto i = static_cast<int>(id);
  if (i < 1 || i > 12) return {};
  const Provider& provider = For(id);
  return provider ? provider(isPlayer) : std::vector<int32_t>();
}

FightExtraBuffSlots& FightExtraBuffSlots::Get() {
  static FightExtraBuffSlots slots;
  return slots;
}

void FightExtraBuffSlots::Install() {
  // The table is consulted on each call, so providers registered after Install are still found.
  FightModeSlots::ExtraBuff() = [](bool isPlayer) { return Get().Current(isPlayer); };
}

}  // namespace yarv

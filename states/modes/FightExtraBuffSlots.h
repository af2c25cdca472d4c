#pragma once
// The extra passive states a mode's fight gives one side's new units (FightModeSlots::ExtraBuff),
// one provider per game-run state: the folder that owns a state's mode fills that state's entry
// when the program loads (survival/ the survival battle's, 11; modes/ the team battle's, 7). The
// fight asks the provider of the current game-run state; a state without one adds nothing.
// The entries are load-time registrations and outlive the tests' static resets, as
// GameRunStateSlots' do; FightModeSlots::ExtraBuff itself is reset, and Install fills it again.

#include <cstdint>
#include <functional>
#include <vector>

#include "frame/YarvFsm.h"

namespace yarv {

struct FightExtraBuffSlots {
  // The state ids to add to each new unit of a side (isPlayer: the player's), in order.
  using Provider = std::function<std::vector<int32_t>(bool isPlayer)>;

  // The provider of state `id` (1 to 12); an empty function adds nothing. Another id answers a
  // slot that the fight never reads.
  Provider& For(EYarvGameStateType id);
  // The provider of the current game-run state's answer for that side: none without a game-run
  // machine, a current state or a provider.
  [[nodiscard]] std::vector<int32_t> Current(bool isPlayer);

  static FightExtraBuffSlots& Get();
  // Fills FightModeSlots::ExtraBuff with Current (done when the program loads).
  static void Install();

 private:
  Provider m_providers[13];
};

}  // namespace yarv

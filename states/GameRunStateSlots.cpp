/*
 * Keeps one shared table of state factories; ids outside 1 to 12 all land in slot 0.
 */
#include "states/GameRunStateSlots.h"

namespace yarv {

GameRunStateSlots::Factory& GameRunStateSlots::For(EYarvGameStateType id) {
  const auto i = static_cast<int>(id);
  return m_factories[i >= 1 && i <= 12 ? i : 0];
}

GameRunStateSlots& GameRunStateSlots::Get() {
  static GameRunStateSlots slots;
  return slots;
}

}  // namespace yarv

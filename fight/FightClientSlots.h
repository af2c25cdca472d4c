#pragma once
// What the fight client asks of the folders above it, filled by them at start-up.

#include <functional>

namespace yarv {

struct FightClientSlots {
  // Sets the game's base time scale (empty: logs once and sets the engine's time scale).
  static std::function<void(float scale)>& SetGameBaseTimeScale();
};

}  // namespace yarv

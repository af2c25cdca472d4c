#pragma once
// What the fight HUD asks of the start-up layer: pausing and continuing the game and the base
// time scale (GorunTools, filled by startup/GorunTools.cpp). An empty slot logs once and falls
// back to the engine's time scale.

#include <functional>

namespace yarv::hud {

struct HudSlots {
  // GorunTools.PauseGame: time scale 0 and the timeline's tasks paused.
  static std::function<void()>& PauseGame();
  // GorunTools.ContinueGame: the time scale in force again and the timeline's tasks continued.
  static std::function<void()>& ContinueGame();
  // GorunTools.GameBaseTimeScale = value.
  static std::function<void(float)>& SetGameBaseTimeScale();

  // Run the slots (or their fallbacks).
  static void RunPauseGame();
  static void RunContinueGame();
  static void RunSetGameBaseTimeScale(float value);
};

}  // namespace yarv::hud

/*
 * Keeps three program-wide callback slots and runs them, setting the engine's time scale itself
 * while a slot is empty. Each slot is a function-local static, built on first use, so other static
 * initialisers may fill it in any order. A runner looks at its slot on every call, so one filled
 * late still takes over.
 */
#include "hud/HudSlots.h"

#include <string_view>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"

namespace yarv::hud {

namespace {
void WarnOnce(bool& warned, std::string_view what) {
  if (warned) return;
  warned = true;
  LogUtils::LogError(std::string("HudSlots: no ") + std::string(what) + " slot; the engine's time scale is used");
}
}  // namespace

std::function<void()>& HudSlots::PauseGame() {
  static std::function<void()> slot;
  return slot;
}

std::function<void()>& HudSlots::ContinueGame() {
  static std::function<void()> slot;
  return slot;
}

std::function<void(float)>& HudSlots::SetGameBaseTimeScale() {
  static std::function<void(float)> slot;
  return slot;
}

void HudSlots::RunPauseGame() {
  YARV_HOTFIX_VOID("HudSlots.RunPauseGame");
  if (auto& slot = PauseGame()) return slot();
  static bool warned = false;
  WarnOnce(warned, "PauseGame");
  engine::Engine::Current().Time().timeScale = 0;
}

void HudSlots::RunContinueGame() {
  YARV_HOTFIX_VOID("HudSlots.RunContinueGame");
  if (auto& slot = ContinueGame()) return slot();
  static bool warned = false;
  WarnOnce(warned, "ContinueGame");
  // No earlier scale is remembered: a game at 2, paused to 0, goes on at 1.
  engine::Engine::Current().Time().timeScale = 1;
}

void HudSlots::RunSetGameBaseTimeScale(float value) {
  YARV_HOTFIX_VOID("HudSlots.RunSetGameBaseTimeScale", value);
  if (auto& slot = SetGameBaseTimeScale()) return slot(value);
  static bool warned = false;
  WarnOnce(warned, "GameBaseTimeScale");
  engine::Engine::Current().Time().timeScale = value;
}

}  // namespace yarv::hud

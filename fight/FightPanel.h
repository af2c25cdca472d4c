#pragma once
// What the fight rules share with the fight panel (window "FightUI", ui/FightUI.h and the HUD's
// panel above it) without reaching up to it: the panel's class-wide state that the rules write
// and the panel reads, and the slots through which the rules ask the window manager for the
// panel's switch, its closing and a toast. ui/FightUI.cpp fills the slots when the program
// loads; an empty slot logs once by name and does nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace yarv {

struct FightPanelState {
  // The HUD's fight step, as EEventKey_CSE_Fight_ChangeState carries it.
  enum class EState : int32_t { None = 0, Stage = 1, Formation = 2, LockTarget = 3, Fight = 4, CameraMove = 5, Spectetor = 6, BattleEnd = 7 };
  // The morale the engine wrote last, which the panel draws when it opens; back to these
  // values between tests (and, later, when the panel closes).
  static inline int32_t tmpCurMorale = 0;
  static inline int32_t tmpMaxMorale = 100;
  // The HUD's fight step (an EState value), set by the panel; the hero cards and giant bars read it.
  static inline int32_t currentState = 0;
};

struct FightPanelSlots {
  // The fight panel, opened if need be, forbids swapping heroes.
  static std::function<void()>& ForbidHerosReFormation();
  // Closes the fight panel.
  static std::function<void()>& CloseFightPanel();
  // Shows a toast.
  static std::function<void(const std::string& text)>& Notice();

  // Each calls its slot, or logs once that it is empty.
  static void RunForbidHerosReFormation();
  static void RunCloseFightPanel();
  static void RunNotice(const std::string& text);
};

}  // namespace yarv

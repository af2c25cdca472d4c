#pragma once
// The fight panel (window "FightUI") as far as the fight rules need it: the class-wide morale
// values that the engine writes each time it sets the morale and the panel draws when it opens,
// and the switch that forbids swapping heroes once the fight has started; the quick-time layer
// it opens, closes and ticks with itself (qtePanel).

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/TemplateFields.h"
#include "frame/GameModule.h"
#include "ui/framework/UIBase.h"

namespace yarv {

// The fight panel's quick-time layer as the panel drives it; the layer itself (BattleUI,
// fightview/) overrides these. The base does nothing.
class FightQTEPanel : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightQTEPanel";
  virtual void OpenWindow();
  virtual void CloseWindow();
  // Once per frame.
  virtual void Execute();
};

class FightUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "FightUI";
  // The HUD's fight step, as EEventKey_CSE_Fight_ChangeState carries it.
  enum class EState : int32_t { None = 0, Stage = 1, Formation = 2, LockTarget = 3, Fight = 4, CameraMove = 5, Spectetor = 6, BattleEnd = 7 };
  // Class-wide; back to these values between tests (and, later, when the panel closes).
  static inline int32_t tmpCurMorale = 0;
  static inline int32_t tmpMaxMorale = 100;
  // The HUD's fight step (an EState value), set by the panel; the hero cards and giant bars read it.
  static inline int32_t currentState = 0;

  // Forbids swapping heroes in the panel.
  void ForbidHerosReFormation();
  [[nodiscard]] bool IsHerosReFormationForbidden() const;

  // The base opening, then the quick-time layer's.
  void OpenWindow(Values args) override;
  // The quick-time layer's closing, then the base closing.
  void CloseWindow() override;
  // The panel's per-frame step: the quick-time layer's tick.
  void Execute();

  engine::Ref<FightQTEPanel> qtePanel;

  // The quick-time layer, set in the window's template (after UIBase's fields).
  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("qtePanel", &FightUI::qtePanel)); }

 private:
  bool m_forbidReFormation = false;
};

}  // namespace yarv

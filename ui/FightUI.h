#pragma once
// The fight panel's base (window "FightUI"; the HUD's panel, hud/FightUI.h, derives from it): the
// class-wide state the fight rules write (fight/FightPanel.h, here under the panel's names), the
// switch that forbids swapping heroes once the fight has started, and the quick-time layer it
// opens, closes and ticks with itself (qtePanel). FightUI.cpp fills the fight rules' panel slots.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/TemplateFields.h"
#include "fight/FightPanel.h"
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
  using EState = FightPanelState::EState;
  // The fight rules' values under the panel's names (fight/FightPanel.h).
  static inline int32_t& tmpCurMorale = FightPanelState::tmpCurMorale;
  static inline int32_t& tmpMaxMorale = FightPanelState::tmpMaxMorale;
  static inline int32_t& currentState = FightPanelState::currentState;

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

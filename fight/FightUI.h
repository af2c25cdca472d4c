#pragma once
// The fight panel (window "FightUI") as far as the fight rules need it: the class-wide morale
// values that the engine writes each time it sets the morale and the panel draws when it opens,
// and the switch that forbids swapping heroes once the fight has started.

#include <cstdint>
#include <string_view>

#include "ui/framework/UIBase.h"

namespace yarv {

class FightUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "FightUI";
  // Class-wide; back to these values between tests (and, later, when the panel closes).
  static inline int32_t tmpCurMorale = 0;
  static inline int32_t tmpMaxMorale = 100;

  // Forbids swapping heroes in the panel.
  void ForbidHerosReFormation();
  [[nodiscard]] bool IsHerosReFormationForbidden() const;

 private:
  bool m_forbidReFormation = false;
};

}  // namespace yarv

/*
 * Keeps a per-panel switch against swapping heroes, off in a new panel until
 * ForbidHerosReFormation turns it on.
 */
#include "fight/FightUI.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(FightUI);

void FightUI::ForbidHerosReFormation() {
  YARV_HOTFIX_VOID("FightUI.ForbidHerosReFormation", this);
  m_forbidReFormation = true;
}

bool FightUI::IsHerosReFormationForbidden() const {
  YARV_HOTFIX("FightUI.IsHerosReFormationForbidden", this);
  return m_forbidReFormation;
}

}  // namespace yarv

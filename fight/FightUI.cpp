#include "fight/FightUI.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(FightUI);

void FightUI::ForbidHerosReFormation() {
  YARV_HOTFIX_VOID("FightUI.ForbidHerosReFormation", this);
  m_forbidReFormation = true;
}

}  // namespace yarv

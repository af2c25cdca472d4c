#include "fightview/CombatDataDispatcher.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(CombatDataDispatcher);

void CombatDataDispatcher::Initialize() { YARV_HOTFIX_VOID("CombatDataDispatcher.Initialize", this); }

}  // namespace yarv

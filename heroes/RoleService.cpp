#include "heroes/RoleService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void RoleService::registerEvent() { YARV_HOTFIX_VOID("RoleService.registerEvent", this); }

void RoleService::unregisterEvent() { YARV_HOTFIX_VOID("RoleService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

/*
 * Both event hooks hold nothing but their hot-fix entry, so calling them subscribes to nothing.
 */
#include "heroes/CreateRoleService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void CreateRoleService::registerEvent() { YARV_HOTFIX_VOID("CreateRoleService.registerEvent", this); }

void CreateRoleService::unregisterEvent() { YARV_HOTFIX_VOID("CreateRoleService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

/*
 * Both overrides hold only their hot-fix hook and do not call the BaseService versions.
 */
#include "modes/Parkour2DService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void Parkour2DService::registerEvent() { YARV_HOTFIX_VOID("Parkour2DService.registerEvent", this); }

void Parkour2DService::unregisterEvent() { YARV_HOTFIX_VOID("Parkour2DService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

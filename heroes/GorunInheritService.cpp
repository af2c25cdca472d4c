#include "heroes/GorunInheritService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void GorunInheritService::registerEvent() { YARV_HOTFIX_VOID("GorunInheritService.registerEvent", this); }

void GorunInheritService::unregisterEvent() { YARV_HOTFIX_VOID("GorunInheritService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "modes/SuperGiantService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void SuperGiantService::registerEvent() { YARV_HOTFIX_VOID("SuperGiantService.registerEvent", this); }

void SuperGiantService::unregisterEvent() { YARV_HOTFIX_VOID("SuperGiantService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

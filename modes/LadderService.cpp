#include "modes/LadderService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void LadderService::registerEvent() { YARV_HOTFIX_VOID("LadderService.registerEvent", this); }

void LadderService::unregisterEvent() { YARV_HOTFIX_VOID("LadderService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

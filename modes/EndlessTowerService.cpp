#include "modes/EndlessTowerService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void EndlessTowerService::registerEvent() { YARV_HOTFIX_VOID("EndlessTowerService.registerEvent", this); }

void EndlessTowerService::unregisterEvent() { YARV_HOTFIX_VOID("EndlessTowerService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "heroes/GorunUIService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void GorunUIService::registerEvent() { YARV_HOTFIX_VOID("GorunUIService.registerEvent", this); }

void GorunUIService::unregisterEvent() { YARV_HOTFIX_VOID("GorunUIService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

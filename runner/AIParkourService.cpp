#include "runner/AIParkourService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void AIParkourService::registerEvent() { YARV_HOTFIX_VOID("AIParkourService.registerEvent", this); }

void AIParkourService::unregisterEvent() { YARV_HOTFIX_VOID("AIParkourService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

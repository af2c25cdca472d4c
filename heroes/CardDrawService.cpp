#include "heroes/CardDrawService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void CardDrawService::registerEvent() { YARV_HOTFIX_VOID("CardDrawService.registerEvent", this); }

void CardDrawService::unregisterEvent() { YARV_HOTFIX_VOID("CardDrawService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

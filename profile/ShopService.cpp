#include "profile/ShopService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void ShopService::registerEvent() { YARV_HOTFIX_VOID("ShopService.registerEvent", this); }

void ShopService::unregisterEvent() { YARV_HOTFIX_VOID("ShopService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

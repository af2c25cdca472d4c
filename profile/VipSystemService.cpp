#include "profile/VipSystemService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void VipSystemService::registerEvent() { YARV_HOTFIX_VOID("VipSystemService.registerEvent", this); }

void VipSystemService::unregisterEvent() { YARV_HOTFIX_VOID("VipSystemService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "profile/ActivitService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void ActivitService::registerEvent() { YARV_HOTFIX_VOID("ActivitService.registerEvent", this); }

void ActivitService::unregisterEvent() { YARV_HOTFIX_VOID("ActivitService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

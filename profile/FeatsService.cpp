/*
 * Supplies the two event hooks of the service; beyond the hotfix macro both are empty.
 */
#include "profile/FeatsService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void FeatsService::registerEvent() { YARV_HOTFIX_VOID("FeatsService.registerEvent", this); }

void FeatsService::unregisterEvent() { YARV_HOTFIX_VOID("FeatsService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

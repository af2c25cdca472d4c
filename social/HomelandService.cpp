/*
 * Replaces the two BaseService event hooks with bodies that hold nothing but a hotfix line.
 */
#include "social/HomelandService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void HomelandService::registerEvent() { YARV_HOTFIX_VOID("HomelandService.registerEvent", this); }

void HomelandService::unregisterEvent() { YARV_HOTFIX_VOID("HomelandService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

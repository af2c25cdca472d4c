/*
 * Overrides both event hooks with a lone hotfix line; the BaseService versions are not called.
 */
#include "social/FriendService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void FriendService::registerEvent() { YARV_HOTFIX_VOID("FriendService.registerEvent", this); }

void FriendService::unregisterEvent() { YARV_HOTFIX_VOID("FriendService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

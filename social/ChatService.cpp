/*
 * Both event hooks consist of a hot-fix macro alone, so they subscribe to nothing themselves.
 */
#include "social/ChatService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void ChatService::registerEvent() { YARV_HOTFIX_VOID("ChatService.registerEvent", this); }

void ChatService::unregisterEvent() { YARV_HOTFIX_VOID("ChatService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "profile/PlayerService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void PlayerService::registerEvent() { YARV_HOTFIX_VOID("PlayerService.registerEvent", this); }

void PlayerService::unregisterEvent() { YARV_HOTFIX_VOID("PlayerService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

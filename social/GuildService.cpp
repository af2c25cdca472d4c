/*
 * Both event hooks hold only a hotfix line and do not call their BaseService versions.
 */
#include "social/GuildService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void GuildService::registerEvent() { YARV_HOTFIX_VOID("GuildService.registerEvent", this); }

void GuildService::unregisterEvent() { YARV_HOTFIX_VOID("GuildService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

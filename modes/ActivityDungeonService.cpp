/*
 * Both overrides consist of a hot-fix hook alone and do not call the BaseService versions, unlike
 * ChapterService.
 */
#include "modes/ActivityDungeonService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void ActivityDungeonService::registerEvent() { YARV_HOTFIX_VOID("ActivityDungeonService.registerEvent", this); }

void ActivityDungeonService::unregisterEvent() { YARV_HOTFIX_VOID("ActivityDungeonService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "modes/TeamDungeonService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void TeamDungeonService::registerEvent() { YARV_HOTFIX_VOID("TeamDungeonService.registerEvent", this); }

void TeamDungeonService::unregisterEvent() { YARV_HOTFIX_VOID("TeamDungeonService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "modes/DungeonInfoService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void DungeonInfoService::registerEvent() { YARV_HOTFIX_VOID("DungeonInfoService.registerEvent", this); }

void DungeonInfoService::unregisterEvent() { YARV_HOTFIX_VOID("DungeonInfoService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

#include "fight/FightResultService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void FightResultService::registerEvent() { YARV_HOTFIX_VOID("FightResultService.registerEvent", this); }

void FightResultService::unregisterEvent() { YARV_HOTFIX_VOID("FightResultService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

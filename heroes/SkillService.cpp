#include "heroes/SkillService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void SkillService::registerEvent() { YARV_HOTFIX_VOID("SkillService.registerEvent", this); }

void SkillService::unregisterEvent() { YARV_HOTFIX_VOID("SkillService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

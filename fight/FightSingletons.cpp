#include "fight/FightSingletons.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(FightCalculateUtility);
YARV_REGISTER_TYPE(FightSkillManager);

void FightCalculateUtility::Initialize() { YARV_HOTFIX_VOID("FightCalculateUtility.Initialize", this); }
void FightSkillManager::Initialize() { YARV_HOTFIX_VOID("FightSkillManager.Initialize", this); }

}  // namespace yarv

#include "fight/FightSingletons.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(FightCalculateUtility);
YARV_REGISTER_TYPE(FightSkillManager);
YARV_REGISTER_TYPE(FightStateManager);

void FightCalculateUtility::Initialize() { YARV_HOTFIX_VOID("FightCalculateUtility.Initialize", this); }
void FightSkillManager::Initialize() { YARV_HOTFIX_VOID("FightSkillManager.Initialize", this); }
void FightStateManager::Initialize() { YARV_HOTFIX_VOID("FightStateManager.Initialize", this); }

}  // namespace yarv

/*
 * Answers the chance questions of the damage rules with draws from the engine registered for the
 * fight, so the three checks share one random sequence and their call order affects the results.
 */
#include "fight/FightSingletons.h"

#include "core/HotFix.h"
#include "fight/FightCore.h"

namespace yarv {
namespace {

bool DrawBelow(int32_t fightUniqueId, int32_t rate) {
  const auto core = FightCoreManager::Instance()->GetCore(fightUniqueId);
  // The comparison is strict: with a rate of 2500, a draw of 2499 succeeds and 2500 fails.
  return core && core->Rand()->RandomInt10000() < rate;
}

}  // namespace

YARV_REGISTER_TYPE(FightCalculateUtility);

void FightCalculateUtility::Initialize() { YARV_HOTFIX_VOID("FightCalculateUtility.Initialize", this); }

bool FightCalculateUtility::IsAttackCritical(int32_t fightUniqueId, int32_t rate) {
  YARV_HOTFIX("FightCalculateUtility.IsAttackCritical", fightUniqueId, rate);
  return DrawBelow(fightUniqueId, rate);
}

bool FightCalculateUtility::IsHealthCritical(int32_t fightUniqueId, int32_t rate) {
  YARV_HOTFIX("FightCalculateUtility.IsHealthCritical", fightUniqueId, rate);
  return DrawBelow(fightUniqueId, rate);
}

bool FightCalculateUtility::IsParry(int32_t fightUniqueId, int32_t rate) {
  YARV_HOTFIX("FightCalculateUtility.IsParry", fightUniqueId, rate);
  return DrawBelow(fightUniqueId, rate);
}

}  // namespace yarv

#pragma once
// The fight engine's singletons that the preloader creates before a fight (the state registry
// is fight/FightStateManager.h, the skill-script bridge fight/FightSkillManager.h).

#include <cstdint>
#include <string_view>

#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "frame/Singleton.h"

namespace yarv {

// Chance checks of the damage rules: each compares one RandomInt10000() of the engine registered
// under the fight id with a rate in 1/10000 (true when the draw is below the rate); false, with
// no draw, when no engine is registered under the id.
class FightCalculateUtility : public Singleton<FightCalculateUtility> {
 public:
  static constexpr std::string_view kTypeName = "FightCalculateUtility";
  void Initialize() override;

  static bool IsAttackCritical(int32_t fightUniqueId, int32_t rate);
  static bool IsHealthCritical(int32_t fightUniqueId, int32_t rate);
  static bool IsParry(int32_t fightUniqueId, int32_t rate);
};

}  // namespace yarv

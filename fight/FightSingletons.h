#pragma once
// The fight engine's singletons that the preloader creates before a fight (the state registry
// is fight/FightStateManager.h).

#include <string_view>

#include "fight/FightStateManager.h"
#include "frame/Singleton.h"

namespace yarv {

class FightCalculateUtility : public Singleton<FightCalculateUtility> {
 public:
  static constexpr std::string_view kTypeName = "FightCalculateUtility";
  void Initialize() override;
};

class FightSkillManager : public Singleton<FightSkillManager> {
 public:
  static constexpr std::string_view kTypeName = "FightSkillManager";
  void Initialize() override;
};

}  // namespace yarv

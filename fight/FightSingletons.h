#pragma once
// The fight engine's singletons as far as they exist yet: created before a fight by the
// preloader, nothing else of them is used so far.

#include <string_view>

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

class FightStateManager : public Singleton<FightStateManager> {
 public:
  static constexpr std::string_view kTypeName = "FightStateManager";
  void Initialize() override;
};

}  // namespace yarv

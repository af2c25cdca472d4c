#pragma once
// The fight presentation's combat data dispatcher: created before a fight by the preloader;
// nothing else of it is used so far.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class CombatDataDispatcher : public Singleton<CombatDataDispatcher> {
 public:
  static constexpr std::string_view kTypeName = "CombatDataDispatcher";
  void Initialize() override;
};

}  // namespace yarv

#pragma once
// The fighting hero's controller, as far as it exists yet: the load path of its jet effect,
// which the fight timeline plays in place of its default drag effect.

#include <string>
#include <string_view>

#include "states/entity/Entity.h"

namespace yarv {

class HeroBattleController : public Game::Human {
 public:
  static constexpr std::string_view kTypeName = "HeroBattleController";

  std::string jetEffectLoadPath;
};

}  // namespace yarv

#pragma once
// The service of skills: the skill level-up request of the hero panels.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class SkillService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SkillService";

  void registerEvent() override;
  void unregisterEvent() override;

  // [hero index, skill id] or [hero index, skill id, materials, skill position], the materials a
  // boxed std::vector<gorun::protobuf::Repair>: sends the skill upgrade (with the materials and
  // position when they are given). A reply with result 0 sends OnSkillUpgrade [card index, skill
  // id, skill experience]; another result shows its error notice.
  void upgradeSkill(Values values);
};

}  // namespace yarv::YarvGame

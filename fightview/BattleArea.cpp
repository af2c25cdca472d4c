/*
 * Finds the battle areas that hold a point by testing each area's box in turn.
 */
#include "fightview/BattleArea.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(BattleAreaInfo);

bool BattleArea::Contains(engine::Vec3 position) const {
  YARV_HOTFIX("BattleArea.Contains", this, position);
  return area.Contains(position);
}

std::optional<std::vector<BattleArea>> BattleAreaInfo::InBattleArea(engine::Vec3 position) const {
  using Result = std::optional<std::vector<BattleArea>>;
  YARV_HOTFIX_AS(Result, "BattleAreaInfo.InBattleArea", this, position);
  Result found;
  for (const BattleArea& a : battleAreas) {
    if (!a.Contains(position)) continue;
    if (!found) found.emplace();
    // Areas may overlap, so the search goes on after a hit; each match is copied, leaving the
    // result independent of battleAreas.
    found->push_back(a);
  }
  return found;
}

}  // namespace yarv

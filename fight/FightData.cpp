/*
 * Holds the map name and a pass that prepares a loaded action list for the fight. FixActions walks
 * the list once, gathering support actors and remembering the fight area seen last, and joins the
 * two only after the walk, so a support action counts whether it stands before or after that area.
 */
#include "fight/FightData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

YARV_REGISTER_TYPE(FightData);

std::string FightData::FightMapName() const {
  YARV_HOTFIX("FightData.FightMapName", this);
  return m_fightMapName;
}

void FightData::SetFightMapName(const std::string& name) {
  YARV_HOTFIX_VOID("FightData.SetFightMapName", this, name);
  m_fightMapName = name;
}

void FightData::FixActions() {
  YARV_HOTFIX_VOID("FightData.FixActions", this);
  if (!dungeonActions) {
    LogUtils::LogError("dungeonActions == null");
    return;
  }
  std::vector<std::shared_ptr<Dungeon::SupportActor>> supports;
  std::shared_ptr<Dungeon::DAFightArea> area;
  for (const auto& action : *dungeonActions) {
    if (!action) continue;
    if (action->Type == Dungeon::ActionType::AT_Support) {
      auto support = std::dynamic_pointer_cast<Dungeon::DASupport>(action);
      // Duplicates are found by pointer, so two separate actors with equal contents are both kept.
      if (support && support->SupportActorInfo &&
          std::find(supports.begin(), supports.end(), support->SupportActorInfo) == supports.end())
        supports.push_back(support->SupportActorInfo);
    } else if (action->Type == Dungeon::ActionType::AT_FightArea) {
      if (auto a = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action)) area = a;
    }
  }
  // Without a fight area the gathered actors are dropped. The insert appends with no check of what
  // the area already holds, so a second call adds the same actors again.
  if (area) area->mSupportActors.insert(area->mSupportActors.end(), supports.begin(), supports.end());
}

}  // namespace yarv

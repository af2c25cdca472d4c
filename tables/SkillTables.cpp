// The hand-written helpers of the skill tables.
#include <unordered_set>

#include "tables/SkillTables.h"

namespace yarv::DataBase {

// Answers questions about skill level caps, extra-skill chains and the merged view of a skill or
// state id. Level caps go from quality to star to row, and this helper then picks the column. The
// chain walk ends by building a CombineSkillConfig, whose constructor pulls from the cached
// skills, states, skillupgrade and Exskill tables. Lookups that find nothing mostly end in 0 or
// default fields.
static int32_t skilllimit_Slot(const Skilllimit_LocalDataTable& r, int32_t slot) {
  switch (slot) {
    case 0: return r.Skill1MaxLevel;
    case 1: return r.Skill2MaxLevel;
    case 2: return r.Skill3MaxLevel;
    // From here the numbering shifts: slot 2 reads Skill3MaxLevel, slots 3 and 4 both read
    // Skill4MaxLevel, and slot 5 reads Skill5MaxLevel.
    case 3:
    case 4: return r.Skill4MaxLevel;
    case 5: return r.Skill5MaxLevel;
    case 6: return r.Skill6MaxLevel;
    case 7: return r.Skill7MaxLevel;
    default: return 0;
  }
}

int32_t Skilllimit_LocalDataTable::GetSkillMaxLevel(int32_t slot) {
  YARV_HOTFIX("Skilllimit.LocalDataTable.GetSkillMaxLevel", this, slot);
  return skilllimit_Slot(*this, slot);
}

int32_t Skilllimit::GetSkillMaxLevel(int32_t Quality, int32_t Star, int32_t slot) {
  YARV_HOTFIX("Skilllimit.GetSkillMaxLevel", this, Quality, Star, slot);
  // The outer key is the quality and the inner one the star count; a missing level or a null row
  // gives a cap of 0.
  const auto* stars = Find(Quality);
  if (!stars) return 0;
  auto it = stars->find(Star);
  if (it == stars->end() || !it->second) return 0;
  return it->second->GetSkillMaxLevel(slot);
}

int32_t Exskill::GetMaxLevel(int32_t skillid) {
  YARV_HOTFIX("Exskill.GetMaxLevel", this, skillid);
  const auto& rows = Rows();
  // Ids already followed, so that a looping chain ends. With 10 to 11 and 11 to 10, the third step
  // meets 10 again, logs and stops on 10.
  std::unordered_set<int32_t> visited;
  // Follows LevelUpAfter until an id has no row. With rows 10 to 11 and 11 to 12 and none for 12,
  // the walk ends on 12 and the result is the level of 12.
  for (auto it = rows.find(skillid); it != rows.end() && it->second; it = rows.find(skillid)) {
    if (!visited.insert(skillid).second) {
      LogUtils::LogError("DataBase", Format("Exskill: the chain of {0} comes back to {0}", skillid));
      break;
    }
    skillid = it->second->LevelUpAfter;
  }
  // An id without an Exskill row skips the loop, so its own level is returned.
  return CombineSkillConfig(skillid).level;
}

CombineSkillConfig::CombineSkillConfig(int32_t skillID) {
  // -1 means no skill: all fields keep their defaults and nothing is logged.
  if (skillID == -1) return;
  if (skills* s = skills::Instance(); s && s->m_cachedDataTable) {
    // A miss is normal here, because the id may belong to a state instead, so the row pointer just
    // stays null.
    auto it = s->m_cachedDataTable->find(skillID);
    if (it != s->m_cachedDataTable->end()) m_skillsTable = it->second;
  }
  if (states* st = states::Instance()) m_statesTable = st->GetData(skillID);
  if (const auto& r = m_skillsTable) {
    id = r->ID;
    name = r->Name;
    desc = r->Desc;
    icon = r->Icon;
    level = r->Level;
    type = r->SkillType;
    maxTarget = r->MaxTarget;
    howGetTarget = r->HowGetTarget;
    targetGroup = r->TargetGroup;
    powerChange = r->PowerChange;
    isAction = r->IsAction;
    param = r->Param;
    param1 = r->Param1;
    param2 = r->Param2;
    param3 = r->Param3;
    param4 = r->Param4;
    luaScript = r->LuaScript;
    stageDefine = r->StageDefine;
    shortInfo = r->ShortInfo;
  } else if (!m_statesTable) {
    LogUtils::LogError(Format("neither skills nor states has no ID:{0}", skillID));
    // Leaves before the next-level lookups, which would otherwise search for id 0.
    return;
  }
  // Runs after the skill block on purpose: when both tables know the id, the state's values
  // overwrite the skill's.
  if (const auto& r = m_statesTable) {
    id = r->ID;
    name = r->Name;
    desc = r->Desc;
    icon = r->Icon;
    level = r->Level;
    type = r->Type;
    liftCounter = r->LifeCounter;
    isDisPlayOnUI = r->IsDisplayOnUI;
    param = r->Param;
    param1 = r->Param1;
    param2 = r->Param2;
    param3 = r->Param3;
    param4 = r->Param4;
    luaScript = r->LuaScript;
    effect = r->Effect;
    // A state has no such columns, so values left by a skill row with the same id are wiped here.
    isAction = maxTarget = howGetTarget = targetGroup = powerChange = 0;
    stageDefine.clear();
    shortInfo.clear();
  }
  // 0 stands for no next level.
  nextLevelId = 0;
  if (skillupgrade* up = skillupgrade::Instance(); up && up->m_cachedDataTable) {
    auto it = up->m_cachedDataTable->find(id);
    if (it != up->m_cachedDataTable->end() && it->second) nextLevelId = it->second->LevelUpAfter;
  }
  // Comes second so that Exskill wins: if skillupgrade leads from 100 to 101 and Exskill from 100
  // to 201, nextLevelId is 201.
  if (Exskill* ex = Exskill::Instance(); ex && ex->m_cachedDataTable) {
    auto it = ex->m_cachedDataTable->find(id);
    if (it != ex->m_cachedDataTable->end() && it->second) nextLevelId = it->second->LevelUpAfter;
  }
}

}  // namespace yarv::DataBase

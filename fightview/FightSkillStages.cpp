// Skill stages: the models of a cast's units, the choice of the stage that shows it, its
// placement, the callbacks around it, and the taunt markers.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "fightview/FightPerformance.h"
#include "frame/YarvFsm.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"

namespace yarv {

namespace {

constexpr int32_t kAreaSkillType = 5;

int32_t IndexOfUnit(const PerformanceUnitPtr& unit) { return unit ? unit->index : -1; }

bool InSuperGiantState() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* runState = runFsm ? runFsm->CurrentState() : nullptr;
  return runState && runState->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The first non-empty entry of a ";"-separated list; "" when all are empty.
std::string FirstNonEmptyEntry(std::string_view list) {
  list = Trimmed(list);
  while (!list.empty()) {
    const size_t cut = list.find(';');
    const std::string_view entry = list.substr(0, cut);
    if (!entry.empty()) return std::string(entry);
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return {};
}

// The rows under a stage mark of a table keyed by mark; null when none.
template <class Table>
const typename Table::ValueType* RowsOfMark(const std::string& mark) {
  const auto& rows = Table::Instance()->m_cachedDataTable;
  if (!rows) return nullptr;
  auto it = rows->find(mark);
  return it == rows->end() ? nullptr : &it->second;
}

}  // namespace

Game::Creature* FightPerformance::GetTargetByIndex(int32_t index) const {
  YARV_HOTFIX("FightPerformance.GetTargetByIndex", this, index);
  if (fightHeroes) {
    if (auto it = fightHeroes->find(index); it != fightHeroes->end() && it->second.get()) return it->second.get();
  }
  return GetTargetGiant(index);
}

std::vector<engine::Ref<Game::Creature>> FightPerformance::PopTargetsFromFightUnit(const FPACastSkill& action) const {
  YARV_HOTFIX_AS(std::vector<engine::Ref<Game::Creature>>, "FightPerformance.PopTargetsFromFightUnit", this, &action);
  std::vector<engine::Ref<Game::Creature>> models;
  for (const auto& target : action.targets)
    if (Game::Creature* model = GetTargetByIndex(IndexOfUnit(target))) models.emplace_back(model);
  return models;
}

template <class T>
std::shared_ptr<FightUnit> FightPerformance::PopFirstFightUnit(const FPACastSkill& action,
                                                               const std::vector<engine::Ref<Game::Creature>>& combatUnits,
                                                               Game::EntityType entityDef) const {
  YARV_HOTFIX("FightPerformance.PopFirstFightUnit", this, &action, &combatUnits, entityDef);
  for (const auto& ref : combatUnits) {
    Game::Creature* model = ref.get();
    if (!model || model->GetEntityType() != entityDef || !dynamic_cast<T*>(model)) continue;
    // The target the model stands for, also when earlier targets have no model.
    for (const auto& target : action.targets)
      if (GetTargetByIndex(IndexOfUnit(target)) == model) return GetUnitByIndex(IndexOfUnit(target));
  }
  return nullptr;
}

template std::shared_ptr<FightUnit> FightPerformance::PopFirstFightUnit<HeroBattleController>(
    const FPACastSkill&, const std::vector<engine::Ref<Game::Creature>>&, Game::EntityType) const;
template std::shared_ptr<FightUnit> FightPerformance::PopFirstFightUnit<GiantBattleController>(
    const FPACastSkill&, const std::vector<engine::Ref<Game::Creature>>&, Game::EntityType) const;

std::string FightPerformance::WrappedGetSkillInfo(int32_t skillID) {
  YARV_HOTFIX("FightPerformance.WrappedGetSkillInfo", this, skillID);
  auto row = DataBase::skills::Instance()->GetData(skillID);
  return row ? row->StageDefine : std::string();
}

int32_t FightPerformance::AutoSelectPart(int32_t groupIndex) {
  YARV_HOTFIX("FightPerformance.AutoSelectPart", this, groupIndex);
  auto unit = GetOneUnitByFilter(IntendedGroupIndexFileterGroup(groupIndex));
  return unit ? unit->index : -1;
}

std::string FightPerformance::HumanStageName(const FPACastSkill& action, const std::shared_ptr<FightUnit>& giantPart) {
  YARV_HOTFIX("FightPerformance.HumanStageName", this, &action, giantPart);
  auto row = DataBase::skills::Instance()->GetData(action.skillID);
  if (!row) return {};
  std::string name = row->StageDefine;
  if (name.empty()) {
    LogUtils::LogWarning("Human Attack Has No Stage!!");
    return name;
  }
  if (row->SkillType == kAreaSkillType && !InSuperGiantState()) {
    const auto* byCount = DataBase::aoestagedefine::Instance()->GetData(name);
    if (!byCount) return name;
    const auto count = static_cast<int32_t>(action.targets.size());
    if (auto it = byCount->find(count); it != byCount->end() && it->second) return it->second->Stage;
    LogUtils::LogError("aoestagedefine has no row for the target count");
    LogUtils::LogError(name);
    LogUtils::LogError(std::to_string(count));
    return name;
  }
  if (!giantPart || !giantPart->config) return name;
  const auto size = static_cast<int32_t>(GetSizeType(giantPart->config->Stature));
  const auto* bySize = RowsOfMark<DataBase::HumanBattleStageDefine>(name);
  if (!bySize) return name;
  auto it = bySize->find(size);
  if (it == bySize->end() || !it->second || it->second->Stage.empty()) return name;
  if (giantPart->config->BodyParts != static_cast<int32_t>(GorunBody::HeadAndNeck)) return name;
  std::string entry = FirstNonEmptyEntry(it->second->Stage);
  return entry.empty() ? name : entry;
}

std::string FightPerformance::GiantStageName(const FPACastSkill& action, const std::shared_ptr<FightUnit>& attackedHero) {
  YARV_HOTFIX("FightPerformance.GiantStageName", this, &action, attackedHero);
  std::string name = WrappedGetSkillInfo(action.skillID);
  if (name.empty()) {
    LogUtils::LogWarning("Gorun Attack Has No Stage!!");
    return name;
  }
  if (!attackedHero || !attackedHero->config) return name;
  const auto* byHero = RowsOfMark<DataBase::GorunBattleStageDefine>(name);
  if (!byHero) return name;
  auto it = byHero->find(attackedHero->config->ID);
  return it != byHero->end() && it->second ? it->second->Stage : name;
}

}  // namespace yarv

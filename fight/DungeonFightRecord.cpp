#include "fight/DungeonFightRecord.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightRules.h"
#include "fight/FightSkill.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"

namespace yarv {
namespace {

int32_t SkillTypeOf(int32_t skillId) {
  auto* skills = DataBase::skills::Instance();
  if (!skills || !skills->m_cachedDataTable) return -1;
  const auto it = skills->m_cachedDataTable->find(skillId);
  return it == skills->m_cachedDataTable->end() || !it->second ? -1 : it->second->SkillType;
}

std::vector<std::shared_ptr<FightUnit>> Copies(const std::vector<std::shared_ptr<FightUnit>>& team) {
  std::vector<std::shared_ptr<FightUnit>> out;
  out.reserve(team.size());
  for (const auto& u : team) out.push_back(u ? u->Clone() : nullptr);
  return out;
}

int32_t CountOf(const std::vector<int32_t>& grades, int32_t grade) {
  return static_cast<int32_t>(std::count(grades.begin(), grades.end(), grade));
}

bool AllAtLeast(const std::vector<int32_t>& grades, int32_t grade) {
  return !grades.empty() && std::all_of(grades.begin(), grades.end(), [grade](int32_t g) { return g >= grade; });
}

}  // namespace

YARV_REGISTER_TYPE(DungeonFightRecord);

void DungeonFightRecord::Initialize() { YARV_HOTFIX_VOID("DungeonFightRecord.Initialize", this); }

void DungeonFightRecord::InitData() {
  YARV_HOTFIX_VOID("DungeonFightRecord.InitData", this);
  FinishDungeon = IsSelfHeroDead = IsActiveSkill = IsInstantKill = CompleteParkour = false;
  NoDkillDamage = true;
  MultiKill = SkillLimit = FightRoundNum = SharedDamage = 0;
  TeamPlayers.clear();
  TeamEnemy.clear();
  QTEResultsInTheBattle.clear();
  QTEResultsInParkour.clear();
  m_lastActorIndex = -1;
  m_killsThisRound = 0;
}

void DungeonFightRecord::SetStarCondition(const std::vector<std::string>& conditions) {
  YARV_HOTFIX_VOID("DungeonFightRecord.SetStarCondition", this, conditions);
  StarConditions.clear();
  for (const auto& c : conditions) StarConditions[c] = false;
}

bool DungeonFightRecord::SignFinishDungeon() {
  YARV_HOTFIX("DungeonFightRecord.SignFinishDungeon", this);
  if (FinishDungeon) LogUtils::LogError("Repeat finish dungeon");
  FinishDungeon = true;
  return true;
}

void DungeonFightRecord::AddParkourQTEResult(int32_t grade) {
  YARV_HOTFIX_VOID("DungeonFightRecord.AddParkourQTEResult", this, grade);
  QTEResultsInParkour.push_back(grade);
}

bool DungeonFightRecord::SignCompleteParkour() {
  YARV_HOTFIX("DungeonFightRecord.SignCompleteParkour", this);
  CompleteParkour = true;
  return true;
}

void DungeonFightRecord::AddBattleQTEResult(int32_t grade) {
  YARV_HOTFIX_VOID("DungeonFightRecord.AddBattleQTEResult", this, grade);
  QTEResultsInTheBattle.push_back(grade);
}

int32_t DungeonFightRecord::GetTargetQTEPerformanceNumInParkour(int32_t grade) const {
  YARV_HOTFIX("DungeonFightRecord.GetTargetQTEPerformanceNumInParkour", this, grade);
  return CountOf(QTEResultsInParkour, grade);
}

int32_t DungeonFightRecord::GetTargetQTEPerformanceNumInBattle(int32_t grade) const {
  YARV_HOTFIX("DungeonFightRecord.GetTargetQTEPerformanceNumInBattle", this, grade);
  return CountOf(QTEResultsInTheBattle, grade);
}

bool DungeonFightRecord::AllQTEResultsNotBelowTargetTypeParkour(int32_t grade) const {
  YARV_HOTFIX("DungeonFightRecord.AllQTEResultsNotBelowTargetTypeParkour", this, grade);
  return AllAtLeast(QTEResultsInParkour, grade);
}

bool DungeonFightRecord::AllQTEResultsNotBelowTargetTypeBattle(int32_t grade) const {
  YARV_HOTFIX("DungeonFightRecord.AllQTEResultsNotBelowTargetTypeBattle", this, grade);
  return AllAtLeast(QTEResultsInTheBattle, grade);
}

bool DungeonFightRecord::OnlyTargetTypeGoIntoBattle(int32_t category, int32_t value) const {
  YARV_HOTFIX("DungeonFightRecord.OnlyTargetTypeGoIntoBattle", this, category, value);
  bool any = false;
  for (const auto& u : TeamPlayers) {
    if (!u) continue;
    any = true;
    if (category < 0 || category > 2) continue;
    if (!u->config) return false;
    const int32_t have = category == 0 ? u->config->Qualifications : category == 1 ? u->config->Type : u->config->SubType;
    if (have != value) return false;
  }
  return any;
}

bool DungeonFightRecord::AllCharacterLifeRamainNotLess(int32_t percent) const {
  YARV_HOTFIX("DungeonFightRecord.AllCharacterLifeRamainNotLess", this, percent);
  bool any = false;
  for (const auto& u : TeamPlayers) {
    if (!u) continue;
    any = true;
    if (u->maxLife <= 0) return false;
    if (static_cast<int64_t>(u->life) * 100 < static_cast<int64_t>(percent) * u->maxLife) return false;
  }
  return any;
}

int32_t DungeonFightRecord::GetTeamPlayerTotalDamage() const {
  YARV_HOTFIX("DungeonFightRecord.GetTeamPlayerTotalDamage", this);
  int64_t sum = 0;
  for (const auto& u : TeamPlayers)
    if (u) sum += u->totalDamage;
  return ClampToInt32(sum);
}

YarvGame::SendServerRecord DungeonFightRecord::CreateRecord() const {
  YARV_HOTFIX("DungeonFightRecord.CreateRecord", this);
  YarvGame::SendServerRecord r;
  r.totalDamage = GetTeamPlayerTotalDamage();
  r.totalRound = FightRoundNum;
  return r;
}

std::shared_ptr<FightUnit> DungeonFightRecord::Find(const std::vector<std::shared_ptr<FightUnit>>& team, int32_t index) const {
  YARV_HOTFIX("DungeonFightRecord.Find", this, team, index);
  for (const auto& u : team)
    if (u && u->index == index) return u;
  return nullptr;
}

void DungeonFightRecord::OnAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("DungeonFightRecord.OnAction", this, action);
  if (!action) return;
  if (auto a = std::dynamic_pointer_cast<FPANewFight>(action)) {
    TeamPlayers = Copies(a->player);
    TeamEnemy = Copies(a->enemy);
    FightRoundNum = 1;
    m_lastActorIndex = -1;
    m_killsThisRound = 0;
  } else if (auto a = std::dynamic_pointer_cast<FPANewRound>(action)) {
    FightRoundNum = a->round;
    m_killsThisRound = 0;
  } else if (auto a = std::dynamic_pointer_cast<FPAPlayerEnter>(action)) {
    // A joining hero takes its slot in the record (slots are bounded like the engine's).
    if (a->actionUnit && a->posIndex >= 0 && a->posIndex < 64) {
      if (TeamPlayers.size() <= static_cast<size_t>(a->posIndex)) TeamPlayers.resize(a->posIndex + 1);
      TeamPlayers[a->posIndex] = a->actionUnit->Clone();
    }
  } else if (auto a = std::dynamic_pointer_cast<FPAGorunEnter>(action)) {
    for (const auto& b : a->bodys)
      if (b) TeamEnemy.push_back(b->Clone());
  } else if (auto a = std::dynamic_pointer_cast<FPACastSkill>(action)) {
    if (a->actionUnit) {
      m_lastActorIndex = a->actionUnit->index;
      const int32_t type = SkillTypeOf(a->skillID);
      const bool active = type == static_cast<int32_t>(FightSkillType::NormalSkill) || type == static_cast<int32_t>(FightSkillType::AOESkill);
      if (Find(TeamPlayers, m_lastActorIndex)) {
        if (active) IsActiveSkill = true;
        if (type > static_cast<int32_t>(FightSkillType::PassiveSkill)) ++SkillLimit;
      } else if (active && Find(TeamEnemy, m_lastActorIndex)) {
        NoDkillDamage = false;
      }
    }
  } else if (auto a = std::dynamic_pointer_cast<FPAChangeAttribute>(action)) {
    if (a->target && a->attribute == Attribute::Life) {
      if (auto enemy = Find(TeamEnemy, a->target->index)) {
        enemy->life = a->curValue;
        if (a->value < 0) {
          const int64_t loss = -static_cast<int64_t>(a->value);
          if (enemy->maxLife > 0 && loss >= enemy->maxLife) IsInstantKill = true;
          if (auto hero = Find(TeamPlayers, m_lastActorIndex))
            hero->totalDamage = ClampToInt32(hero->totalDamage + loss);
          else
            SharedDamage = ClampToInt32(SharedDamage + loss);
        }
      } else if (auto hero = Find(TeamPlayers, a->target->index)) {
        hero->life = a->curValue;
      }
    }
  } else if (auto a = std::dynamic_pointer_cast<FPAActorLeave>(action)) {
    if (a->actionUnit) {
      if (Find(TeamPlayers, a->actionUnit->index)) {
        IsSelfHeroDead = true;
      } else if (Find(TeamEnemy, a->actionUnit->index)) {
        MultiKill = std::max(MultiKill, ++m_killsThisRound);
      }
    }
  }
  for (const auto& child : action->childActions) OnAction(child);
}

}  // namespace yarv

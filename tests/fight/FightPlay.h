#pragma once
// A headless fight played as the fight session plays it: the sample teams, a loop that hands out
// the engine's actions, lets the first hero that can act cast (power skill when full, else its
// normal attack), then the enemies one by one after the enemy-round action, and checks deaths,
// the result and the round after every step. Every flattened action is described field by field.

#include <memory>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "tables/SkillTables.h"

namespace yarv::testing {

inline std::string Describe(const FightPerformanceAction& a) {
  const auto idx = [](const PerformanceUnitPtr& u) { return u ? std::to_string(u->index) : std::string("-"); };
  std::string s = a.GetActionType();
  if (auto* c = dynamic_cast<const FPAChangeAttribute*>(&a)) {
    s += " " + idx(c->target) + " attr=" + std::to_string(static_cast<int>(c->attribute)) + " show=" + std::to_string(c->showValue) +
         " value=" + std::to_string(c->value) + " cur=" + std::to_string(c->curValue) + (c->isCritical ? " crit" : "") +
         (c->m_isParry ? " parry" : "") + (c->isPersisit ? " persist" : "");
  } else if (auto* c = dynamic_cast<const FPACastSkill*>(&a)) {
    s += " " + idx(c->actionUnit) + " skill=" + std::to_string(c->skillID);
  } else if (auto* c = dynamic_cast<const FPAActionState*>(&a)) {
    s += " " + idx(c->actionUnit) + (c->isActionCompleted ? " done" : " open");
  } else if (auto* c = dynamic_cast<const FPAPowerSkillActionState*>(&a)) {
    s += " " + idx(c->actionUnit) + (c->isCompleted ? " done" : " open");
  } else if (auto* c = dynamic_cast<const FPANewRound*>(&a)) {
    s += " " + std::to_string(c->round);
  } else if (auto* c = dynamic_cast<const FPAFightResult*>(&a)) {
    s += " " + std::to_string(c->fightResult);
  } else if (auto* c = dynamic_cast<const FPAActorLeave*>(&a)) {
    s += " " + idx(c->actionUnit);
  } else if (auto* c = dynamic_cast<const FPAAddState*>(&a)) {
    s += " " + idx(c->target) + " state=" + std::to_string(c->stateID) + " uid=" + std::to_string(c->stateUniqueID);
  } else if (auto* c = dynamic_cast<const FPARemoveState*>(&a)) {
    s += " " + idx(c->target) + " state=" + std::to_string(c->stateID) + " uid=" + std::to_string(c->stateUniqueID);
  } else if (auto* c = dynamic_cast<const FPANewFight*>(&a)) {
    for (const auto& u : c->player) s += u ? " p" + std::to_string(u->index) + ":" + std::to_string(u->life) : " p-";
    for (const auto& u : c->enemy) s += u ? " e" + std::to_string(u->index) + ":" + std::to_string(u->life) : " e-";
  }
  return s;
}

inline std::shared_ptr<ActorData> SampleActor(int32_t card, int32_t serverIndex, int32_t life, int32_t attack, int32_t defence,
                                              int32_t normalAttack, int32_t powerSkill, int32_t critical = 0) {
  auto a = std::make_shared<ActorData>();
  a->ID = card;
  a->serverIndex = serverIndex;
  a->life = a->maxLife = life;
  a->attack = attack;
  a->defence = defence;
  a->maxPower = 100;
  a->normalAttack = normalAttack;
  a->powerSkill = powerSkill;
  a->Critical = critical;
  a->level = 1;
  return a;
}

// Three sample heroes (cards 1001 to 1003) against two sample giants (2001, 2002; heads only).
inline std::vector<std::shared_ptr<ActorData>> SampleHeroes() {
  return {SampleActor(1001, 1, 1200, 180, 90, 101, 102, 3000), SampleActor(1002, 2, 900, 140, 70, 111, 112, 3000),
          SampleActor(1003, 3, 1400, 120, 110, 121, 122, 3000)};
}

inline std::shared_ptr<Dungeon::DAFightArea> SampleArea() {
  auto area = std::make_shared<Dungeon::DAFightArea>();
  int32_t group = 1;
  for (const auto& head : {SampleActor(2001, 10, 1500, 400, 50, 901, -1), SampleActor(2002, 20, 1300, 250, 40, 902, -1)}) {
    auto gorun = std::make_shared<GorunData>();
    gorun->GroupID = group++;
    gorun->bodys[GorunBody::HeadAndNeck] = head;
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->Monster = gorun;
    area->mMonsterInfos.push_back(info);
  }
  return area;
}

// An action and, indented below it, the children it keeps.
inline void DescribeInto(const FightPerformanceAction& a, std::vector<std::string>& out, const std::string& indent = "") {
  out.push_back(indent + Describe(a));
  for (const auto& c : a.childActions)
    if (c) DescribeInto(*c, out, indent + "  ");
}

// Hands out every queued action (flattened, described when `describe`) into `out`.
inline void Drain(FightCore& core, std::vector<std::string>& out, bool describe = true) {
  while (auto a = core.DequeuePerformanceAction())
    for (const auto& f : FlattenPerformanceAction(a))
      if (describe) DescribeInto(*f, out);
}

// Plays the engine's fight to its result (or `maxSteps` steps); the stream of described actions
// (empty without `describe`).
inline std::vector<std::string> PlayFight(FightCore& core, int maxSteps = 5000, bool describe = true) {
  std::vector<std::string> out;
  const auto canAct = [&](const std::shared_ptr<FightUnit>& u) {
    return u && core.IsLived(u->index) && !u->isActionCompleted && !core.IsHaveFlag(u->index, FightStateFlag::Stun);
  };
  const auto firstLiving = [&](const std::vector<std::shared_ptr<FightUnit>>& team) -> std::shared_ptr<FightUnit> {
    for (const auto& u : team)
      if (u && core.IsLived(u->index)) return u;
    return nullptr;
  };
  core.CheckNewPlayerRound();
  int32_t round = core.Round();
  bool firstEnemy = true;
  for (int step = 0; step < maxSteps; ++step) {
    Drain(core, out, describe);
    if (core.GetFightResult() != FightResult::StillFight) break;
    if (core.Round() != round) {
      round = core.Round();
      firstEnemy = true;
    }
    std::shared_ptr<FightUnit> hero;
    for (const auto& u : core.teamPlayer)
      if (!hero && canAct(u)) hero = u;
    if (hero) {
      const auto target = firstLiving(core.teamEnemy);
      // A power skill aimed at the caster's team (a heal) starts from the caster.
      const auto* skills = DataBase::skills::Instance();
      const auto row = skills ? const_cast<DataBase::skills*>(skills)->GetData(hero->powerSkill) : nullptr;
      const auto powerTarget = row && row->TargetGroup == 1 ? hero : target;
      bool cast = hero->IsPowerSkillCanCast() && hero->powerSkill > 0 && core.CastNormalSkill(hero, powerTarget, hero->powerSkill);
      if (!cast) cast = core.CastNormalAttack(hero, target, hero->normalAttack);
      if (!cast) core.SetUnitActionState(hero->index, true);
    } else {
      std::shared_ptr<FightUnit> enemy;
      for (const auto& u : core.teamEnemy)
        if (!enemy && canAct(u)) enemy = u;
      if (enemy) {
        if (firstEnemy) {
          core.AnemyRoundFightAction();
          firstEnemy = false;
        }
        if (!core.CastNormalAttack(enemy, firstLiving(core.teamPlayer), enemy->normalAttack)) core.SetUnitActionState(enemy->index, true);
      }
    }
    core.CheckOnActionEnd();
    core.ForceCheckROund();
  }
  Drain(core, out, describe);
  return out;
}

}  // namespace yarv::testing

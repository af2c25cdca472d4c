// FightCore: casting through the skill scripts, attribute changes, damage, combo and morale, the
// execute finisher and the next-step commands.
#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightSingletons.h"
#include "fight/FightSkill.h"
#include "fight/FightSkillManager.h"
#include "fight/FightPanel.h"
#include "frame/XLuaManager.h"
#include "tables/SkillTables.h"

namespace yarv {
namespace {

// A missing table and an unknown id both come back as nullptr, so callers have a single test to
// make. Cast passes the unit's action on nullptr; OnQteResult gives no morale.
DataBase::skills::Row SkillRow(int32_t skillId) {
  auto* skills = DataBase::skills::Instance();
  if (!skills || !skills->m_cachedDataTable) return nullptr;
  const auto it = skills->m_cachedDataTable->find(skillId);
  return it == skills->m_cachedDataTable->end() ? nullptr : it->second;
}

// Rates run from 0 to 10000: 12500 becomes 10000 and -300 becomes 0. The clamp works in 64 bits
// before the narrowing, so a very large rate cannot wrap round into the valid range.
int32_t ClampRate(int64_t rate) { return static_cast<int32_t>(std::clamp<int64_t>(rate, 0, 10000)); }

// The after-damage triggers' parameter: the script array {other unit's index, damage}; without a
// script host (no state can run then) the damage alone.
Value IndexAndDamage(int32_t index, int32_t damage) {
  XLuaManager* host = XLuaManager::Current();
  if (!host || !host->Env()) return Value(damage);
  const engine::lua::Table pair = host->Env()->NewTable();
  // Lua arrays start at 1, so the unit index goes to place 1 and the damage to place 2: index 3
  // with damage 250 gives {3, 250}.
  pair.Set(1, index);
  pair.Set(2, damage);
  return Value::Boxed(pair);
}

}  // namespace

// ---- casting ----

bool FightCore::Cast(CastKind kind, const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId,
                     bool needAction, bool isNormalAttackTrigger) {
  YARV_HOTFIX("FightCore.Cast", this, static_cast<int32_t>(kind), caster, target, skillId, needAction, isNormalAttackTrigger);
  if (!caster || !target) {
    LogUtils::LogErrorFormat("FightCore cast {0}: caster or target missing", skillId);
    return false;
  }
  // The refusals down to the row lookup leave the caster's action unspent. Only a missing skills
  // row or a failing script passes the action.
  if (!IsLived(caster->index) || !IsLived(target->index)) return false;
  // Execute and Passive casts come in with needAction false, so they also work for a unit that has
  // already acted this round.
  if (needAction && caster->isActionCompleted) return false;
  // The power skill has its own flag for the round, which CheckRound clears. A unit may use the
  // power skill first and attack afterwards; once its main action is completed, needAction refuses
  // the power skill too.
  if (kind == CastKind::NormalSkill && caster->isPowerSkillActionCompleted) return false;
  const auto row = SkillRow(skillId);
  if (!row) {
    // No castable skill (a record without skills, an id that no row has, no power skill): the
    // fighter passes this action, so that its round, and the fight, go on.
    LogUtils::LogErrorFormat("FightCore cast: no skills row {0} for unit {1}; its action is passed", skillId,
                             caster->index);
    PassAction(kind, *caster);
    return false;
  }
  auto data = std::make_shared<DataForCastSkill>();
  // lock() on the weak pointer yields null when no shared_ptr owns this core, where
  // shared_from_this would throw.
  data->core = weak_from_this().lock();
  data->source = caster;
  data->target = target;
  data->SkillID = skillId;
  // Counted before the script runs, so the first normal attack of a round sees 1, not 0. Units of
  // both sides share the counter.
  if (kind == CastKind::NormalAttack) data->normalAttackCountOfRound = ++m_normalAttackCount;
  if (kind == CastKind::NormalSkill || kind == CastKind::Execute) data->mIsNormalAttackTrigger = isNormalAttackTrigger;
  // A kind-5 skill on the normal-attack road counts as a skill cast.
  const bool castTriggers =
      kind != CastKind::NormalAttack || row->SkillType == static_cast<int32_t>(FightSkillType::AOESkill);

  // The Before triggers run ahead of BeginParentAction, so whatever their states queue stays
  // outside the cast's own child actions.
  TriggerStateWithParams(caster->index, FightStateTriggerKey::DoAction_Before, Value(target->index));
  if (castTriggers) TriggerStateWithParams(caster->index, FightStateTriggerKey::CastSkill_Before, Value(target->index));
  auto action = std::make_shared<FPACastSkill>();
  action->actionUnit = caster->CreatePerformanceInfo();
  action->targets.push_back(target->CreatePerformanceInfo());
  action->skillID = skillId;
  action->skillLevel = row->Level;
  BeginParentAction(action);
  const bool cast = FightSkillManager::Instance()->CastSkill(row->LuaScript, data);
  // Closed before the result is tested, so success and failure both leave the parent stack as it
  // was. DropQueuedAction depends on this: it must search the list the action itself was put in,
  // not the action's own children.
  EndParentAction();
  if (!cast) {
    // Keep a failed cast that changed something, so that the presentation sees the changes.
    if (action->childActions.empty()) DropQueuedAction(action);
    // A skill whose script fails passes the action as a skill without a row does, so that no
    // round (and no tapped fight) waits on a cast that can never happen.
    if (m_failedSkillScripts.insert(skillId).second)
      LogUtils::LogErrorFormat("FightCore cast: the script \"{0}\" of skill {1} failed for unit {2}; its action is passed "
                               "(logged once per skill)",
                               row->LuaScript, skillId, caster->index);
    PassAction(kind, *caster);
    // A failed cast fires no After triggers, although its Before triggers have already run.
    return false;
  }
  switch (kind) {
    case CastKind::NormalAttack:
      // SetUnitActionState rather than a plain assignment, because it also queues the
      // FPAActionState that tells the presentation.
      SetUnitActionState(caster->index, true);
      if (m_isExecuteState) {
        // A normal attack ends the execute state and its pending commands.
        m_isExecuteState = false;
        mNextCommandQueue.clear();
      }
      break;
    case CastKind::Combo:
      SetUnitActionState(caster->index, true);
      break;
    // Only the power skill's flag is set. isActionCompleted stays false, so AnyUnitCanAction still
    // counts this unit and the round waits for its main action.
    case CastKind::NormalSkill: {
      caster->isPowerSkillActionCompleted = true;
      auto s = std::make_shared<FPAPowerSkillActionState>();
      s->actionUnit = caster->CreatePerformanceInfo();
      s->isCompleted = true;
      EnqueuePerformanceAction(s);
      break;
    }
    // An execute spends neither the main action nor the power skill; isExecuted is merely noted
    // until CheckRound clears it.
    case CastKind::Execute:
      caster->isExecuted = true;
      break;
    case CastKind::Passive:
      break;
  }
  if (castTriggers) {
    TriggerStateWithParams(caster->index, FightStateTriggerKey::CastSkill_After, Value(target->index));
    LivingStateTrigger(IsPlayerUnit(caster->index) ? FightStateTriggerKey::OnHeroCastSkill : FightStateTriggerKey::OnGorunCastSkill,
                       Value(caster->index));
  }
  // The triggers nest around the script: DoAction_Before, CastSkill_Before, the script,
  // CastSkill_After, the broadcast for the caster's side, then DoAction_After.
  TriggerStateWithParams(caster->index, FightStateTriggerKey::DoAction_After, Value(target->index));
  return true;
}

// Spends what a successful cast of the same kind would have spent. Without it a unit whose normal
// attack cannot be cast would keep AnyUnitCanAction true, and ForceCheckROund would not start the
// next round. Execute and Passive spend nothing, so nothing happens for them.
void FightCore::PassAction(CastKind kind, FightUnit& caster) {
  YARV_HOTFIX_VOID("FightCore.PassAction", this, static_cast<int32_t>(kind), caster.index);
  if (kind == CastKind::NormalAttack || kind == CastKind::Combo) SetUnitActionState(caster.index, true);
  if (kind == CastKind::NormalSkill) caster.isPowerSkillActionCompleted = true;
}

// Takes back an action by pointer identity. With no parent open it was put in the main queue,
// otherwise among the children of the innermost open parent.
void FightCore::DropQueuedAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightCore.DropQueuedAction", this, action);
  const auto drop = [&](auto& list) {
    // The search runs from the back, where a recent action sits. The base() of a reverse iterator
    // points one place past its element, hence the step before erasing: in A, B, C a hit on B has
    // base() at C, and std::next(it).base() is B.
    const auto it = std::find(list.rbegin(), list.rend(), action);
    if (it != list.rend()) list.erase(std::next(it).base());
  };
  if (m_openParents.empty()) drop(m_actionQueue);
  else drop(m_openParents.back()->childActions);
}

// The last argument has no effect here, since Cast hands isNormalAttackTrigger on for NormalSkill
// and Execute alone.
bool FightCore::CastNormalAttack(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId) {
  YARV_HOTFIX("FightCore.CastNormalAttack", this, caster, target, skillId);
  return Cast(CastKind::NormalAttack, caster, target, skillId, true, false);
}

bool FightCore::CastNormalSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId) {
  YARV_HOTFIX("FightCore.CastNormalSkill", this, caster, target, skillId);
  return HandleCastNormalSkill(caster, target, skillId, false);
}

// Same road as CastNormalSkill, which passes false for the flag. Here the caller chooses what the
// skill script finds in mIsNormalAttackTrigger.
bool FightCore::HandleCastNormalSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId,
                                      bool isNormalAttackTrigger) {
  YARV_HOTFIX("FightCore.HandleCastNormalSkill", this, caster, target, skillId, isNormalAttackTrigger);
  return Cast(CastKind::NormalSkill, caster, target, skillId, true, isNormalAttackTrigger);
}

// Needs no free action and spends none, so a unit can cast passives repeatedly in a round. The
// CastSkill triggers still fire, as for any kind other than a normal attack.
bool FightCore::HandleCastPassiveSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target,
                                       int32_t skillId) {
  YARV_HOTFIX("FightCore.HandleCastPassiveSkill", this, caster, target, skillId);
  return Cast(CastKind::Passive, caster, target, skillId, false, false);
}

// Spends the main action as a normal attack does, but neither raises the normal attack count nor
// ends the execute state.
bool FightCore::CastComboSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId) {
  YARV_HOTFIX("FightCore.CastComboSkill", this, caster, target, skillId);
  return Cast(CastKind::Combo, caster, target, skillId, true, false);
}

bool FightCore::CastCastNormalSkillNoNeedCheckAction(int32_t heroIndex, int32_t enemyIndex, int32_t skillId,
                                                     bool isNormalAttackTrigger) {
  YARV_HOTFIX("FightCore.CastCastNormalSkillNoNeedCheckAction", this, heroIndex, enemyIndex, skillId, isNormalAttackTrigger);
  auto hero = GetUnit(heroIndex);
  auto enemy = GetUnit(enemyIndex);
  if (!hero || !enemy) return false;
  TriggerStateWithParams(heroIndex, FightStateTriggerKey::Execute_Before, Value(enemyIndex));
  const bool cast = Cast(CastKind::Execute, hero, enemy, skillId, false, isNormalAttackTrigger);
  // Execute_Before and Execute_After come as a pair even when the cast is refused; OnExecuteHappen
  // follows only a successful one. The pair carries the enemy's index, OnExecuteHappen the hero's
  // own.
  TriggerStateWithParams(heroIndex, FightStateTriggerKey::Execute_After, Value(enemyIndex));
  if (cast) TriggerStateWithParams(heroIndex, FightStateTriggerKey::OnExecuteHappen, Value(heroIndex));
  return cast;
}

// Covers the current round only: InitByData and CheckRound set it back to 0.
int32_t FightCore::NormalAttackCountOfRound() const {
  YARV_HOTFIX("FightCore.NormalAttackCountOfRound", this);
  return m_normalAttackCount;
}

// ---- attributes and damage ----

int32_t FightCore::ChangeAttribute(int32_t index, Attribute attribute, int32_t change, bool isCritical, bool isParry, bool isPersist) {
  YARV_HOTFIX("FightCore.ChangeAttribute", this, index, attribute, change, isCritical, isParry, isPersist);
  // The result is the change that really took place after limits, not the one asked for; an
  // unknown unit gives 0.
  auto u = GetUnit(index);
  if (!u) return 0;
  // showValue keeps the amount of the blow and value the real change. A unit with 30 life hit for
  // 50 queues showValue -50, value -30 and curValue 0.
  const auto queue = [&](Attribute a, int64_t shown, int64_t delta, int64_t now) {
    auto c = std::make_shared<FPAChangeAttribute>();
    c->target = u->CreatePerformanceInfo();
    c->attribute = a;
    c->showValue = ClampToInt32(shown);
    c->value = ClampToInt32(delta);
    c->isCritical = isCritical;
    c->m_isParry = isParry;
    c->isPersisit = isPersist;
    c->curValue = ClampToInt32(now);
    EnqueuePerformanceAction(c);
  };
  if (attribute == Attribute::Power) {
    // A powerSkill of -1 means the unit has none, so it gathers no power and nothing is queued.
    if (u->powerSkill == -1 || change == 0) return 0;
    // Fear blocks gains only; power can still be spent or drained.
    if (change > 0 && IsHaveFlag(index, FightStateFlag::Feared)) return 0;
    const int64_t maxPower = std::max<int64_t>(0, u->maxPower);
    const int64_t oldPower = u->power;
    const int64_t oldPool = u->powerPool;
    int64_t power = oldPower;
    int64_t pool = oldPool;
    if (change > 0) {
      // Past a full bar the gain goes to the pool, which holds at most one bar.
      const int64_t toBar = std::min<int64_t>(change, std::max<int64_t>(0, maxPower - power));
      // With a bar of 100, power 80 and pool 30, a gain of 50 puts 20 in the bar and 30 in the
      // pool: power 100, pool 60. What goes past a pool of 100 is lost.
      power += toBar;
      pool = std::min(maxPower, pool + (change - toBar));
    } else {
      // The pool refills what was spent at half value: two pool points per point of power.
      power = std::max<int64_t>(0, power + change);
      // With a bar of 100, power 100 and pool 60, spending 40 leaves 60, and the pool can give
      // back 60 / 2 = 30. Power ends at 90 and the pool at 0. An odd pool keeps its last point,
      // because the division rounds down.
      const int64_t refill = std::min(std::max<int64_t>(0, maxPower - power), std::max<int64_t>(0, pool) / 2);
      power += refill;
      pool -= 2 * refill;
    }
    u->power = ClampToInt32(power);
    u->powerPool = ClampToInt32(pool);
    queue(Attribute::Power, change, power - oldPower, power);
    if (pool != oldPool) queue(Attribute::PowerPool, pool - oldPool, pool - oldPool, pool);
    // Gains that went to the pool are not part of the result: a full bar that is given 50 returns
    // 0.
    return ClampToInt32(power - oldPower);
  }
  if (attribute == Attribute::Life) {
    int64_t c = change;
    // Harm becomes 0 but the method runs on, so the presentation still gets a life change with
    // value 0. Healing is not affected.
    if (c < 0 && IsHaveFlag(index, FightStateFlag::Invincible)) c = 0;
    if (c < 0) {
      const int32_t maxHurt = FightStateManager::Instance()->GetBuffAttribute(m_fightUniqueID, index, Attribute::MaxHurt);
      // MaxHurt is a negative limit, and 0 or more means no limit. With -200 a blow of -500 is cut
      // to -200, while the trigger receives the original -500.
      if (maxHurt < 0 && c < maxHurt) {
        c = maxHurt;
        TriggerStateWithParams(index, FightStateTriggerKey::MaxHurtTrigger, Value(change));
      }
    }
    // Life is read after MaxHurtTrigger, so a state that changes it there is not overwritten with
    // an older value.
    const int64_t old = u->life;
    const int64_t maxLife = u->GetBuffedAttribute(Attribute::MaxLife);
    int64_t life = old + c;
    // Healing stops at the maximum but does not pull down life that is already above it: 120 of
    // 100 healed by 10 stays 120.
    if (c > 0) life = std::min(life, std::max(old, maxLife));
    // Reaching 0 does not kill here. The unit is put on the dead list later by CheckDeath, whose
    // triggers may still save it.
    life = std::max<int64_t>(0, life);
    u->life = ClampToInt32(life);
    const int64_t delta = life - old;
    if (delta < 0) {
      // getHurt holds the latest loss, totalGetHurt the sum. Both count life really lost, so blows
      // beyond 0 life and healing beyond the maximum are left out of the totals.
      u->getHurt = ClampToInt32(-delta);
      u->totalGetHurt = ClampToInt32(static_cast<int64_t>(u->totalGetHurt) - delta);
    } else {
      u->totalGetHeal = ClampToInt32(static_cast<int64_t>(u->totalGetHeal) + delta);
    }
    queue(Attribute::Life, c, delta, life);
    return ClampToInt32(delta);
  }
  LogUtils::LogErrorFormat("ChangeAttribute {0} is not Life or Power", attribute);
  return 0;
}

// Only works out the number; life changes through a separate ChangeAttribute call.
int32_t FightCore::CalculateDamage(int32_t sourceIndex, int32_t targetIndex, float factor) {
  YARV_HOTFIX("FightCore.CalculateDamage", this, sourceIndex, targetIndex, factor);
  auto source = GetUnit(sourceIndex);
  auto target = GetUnit(targetIndex);
  if (!source || !target) return 0;
  TriggerStateWithParams(sourceIndex, FightStateTriggerKey::OnSourceUnitBeforeCalculateDamage, Value(targetIndex));
  // Both Before triggers finish before the rules are asked, so changes they make to the units can
  // count in this very calculation.
  TriggerStateWithParams(targetIndex, FightStateTriggerKey::OnTargetUnitBeforeCalculateDamage, Value(sourceIndex));
  // A negative result from the rules becomes 0, so damage cannot turn into healing.
  const int32_t damage = ClampToInt32(std::max<int64_t>(0, m_rules->Damage(*this, *source, *target, factor)));
  // Each side is told the other's index. Each trigger gets a parameter of its own, and the damage
  // returned below is already fixed.
  TriggerStateWithParams(sourceIndex, FightStateTriggerKey::OnSourceUnitAfterCalculateDamage, IndexAndDamage(targetIndex, damage));
  TriggerStateWithParams(targetIndex, FightStateTriggerKey::OnTargetUnitAfterCalculateDamage, IndexAndDamage(sourceIndex, damage));
  return damage;
}

// Follows CalculateDamage, but fires no triggers.
int32_t FightCore::CalculateHeal(int32_t sourceIndex, int32_t targetIndex, float factor) {
  YARV_HOTFIX("FightCore.CalculateHeal", this, sourceIndex, targetIndex, factor);
  auto source = GetUnit(sourceIndex);
  auto target = GetUnit(targetIndex);
  if (!source || !target) return 0;
  return ClampToInt32(std::max<int64_t>(0, m_rules->Heal(*this, *source, *target, factor)));
}

bool FightCore::IsAttackCritical(int32_t sourceIndex, int32_t targetIndex) {
  YARV_HOTFIX("FightCore.IsAttackCritical", this, sourceIndex, targetIndex);
  auto source = GetUnit(sourceIndex);
  auto target = GetUnit(targetIndex);
  if (!source || !target) return false;
  // The rules supply the rate and the utility makes the decision for this fight's id. The last
  // argument of CriticalRate is false for attacks and true for healing.
  return FightCalculateUtility::IsAttackCritical(m_fightUniqueID, ClampRate(m_rules->CriticalRate(*source, *target, false)));
}

bool FightCore::IsHealthCritical(int32_t sourceIndex, int32_t targetIndex) {
  YARV_HOTFIX("FightCore.IsHealthCritical", this, sourceIndex, targetIndex);
  auto source = GetUnit(sourceIndex);
  auto target = GetUnit(targetIndex);
  if (!source || !target) return false;
  return FightCalculateUtility::IsHealthCritical(m_fightUniqueID, ClampRate(m_rules->CriticalRate(*source, *target, true)));
}

bool FightCore::IsParry(int32_t sourceIndex, int32_t targetIndex) {
  YARV_HOTFIX("FightCore.IsParry", this, sourceIndex, targetIndex);
  auto source = GetUnit(sourceIndex);
  auto target = GetUnit(targetIndex);
  if (!source || !target) return false;
  return FightCalculateUtility::IsParry(m_fightUniqueID, ClampRate(m_rules->ParryRate(*source, *target)));
}

// ---- combo and morale ----

void FightCore::ChangeCombo(bool isPlayer, int32_t value) {
  YARV_HOTFIX_VOID("FightCore.ChangeCombo", this, isPlayer, value);
  int32_t& combo = isPlayer ? m_playerCombo : m_enemyCombo;
  combo = ClampToInt32(static_cast<int64_t>(combo) + value);
  // The enemy combo is only counted: no event and no morale come from it.
  if (!isPlayer) return;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Combo, {Value(combo)});
  // The rules receive the amount just added, not the total; the member already holds the new total
  // when they look at this core.
  if (const int32_t gain = m_rules->MoraleFromCombo(*this, value); gain != 0)
    SetcurMorale(ClampToInt32(static_cast<int64_t>(m_morale) + gain));
}

int32_t FightCore::GetTeamCombo(bool isPlayer) const {
  YARV_HOTFIX("FightCore.GetTeamCombo", this, isPlayer);
  return isPlayer ? m_playerCombo : m_enemyCombo;
}

int32_t FightCore::curMorale() const {
  YARV_HOTFIX("FightCore.curMorale", this);
  return m_morale;
}

void FightCore::SetcurMorale(int32_t v) {
  YARV_HOTFIX_VOID("FightCore.SetcurMorale", this, v);
  // With a limit of 100, 130 becomes 100 and -5 becomes 0. A negative limit counts as 0, because
  // std::clamp needs its upper bound not to be below the lower.
  const int32_t clamped = std::clamp(v, 0, std::max(0, mMoraleLimit));
  const bool changed = clamped != m_morale;
  m_morale = clamped;
  if (changed)
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MoraleChange, {Value(m_morale), Value(mExecuteCost), Value(mMoraleLimit)});
  // Copied even when morale did not move, so a changed limit still reaches the panel state.
  FightPanelState::tmpCurMorale = m_morale;
  FightPanelState::tmpMaxMorale = mMoraleLimit;
}

void FightCore::OnQteResult(const std::shared_ptr<FPACastSkill>& action, int32_t performanceType) {
  YARV_HOTFIX_VOID("FightCore.OnQteResult", this, action, performanceType);
  if (!action || !action->actionUnit) return;
  DungeonFightRecord::Instance()->AddBattleQTEResult(performanceType);
  const int32_t index = action->actionUnit->index;
  // The grade has been recorded by now for either side. From here on, only a hero's normal attack
  // earns morale.
  if (!IsPlayerUnit(index)) return;
  const auto row = SkillRow(action->skillID);
  if (!row || row->SkillType != static_cast<int32_t>(FightSkillType::NormalAttack)) return;
  // Good, Great, Perfect: the combo counts the session adds for these grades.
  static constexpr int32_t kCombo[] = {0, 5, 10, 25};
  // Keeps the index inside kCombo, whose first entry only lines the grades up with their places.
  // Grade 2 adds 10, so morale 95 with a limit of 100 ends at 100.
  if (performanceType < 1 || performanceType > 3) return;
  SetcurMorale(ClampToInt32(static_cast<int64_t>(m_morale) + kCombo[performanceType]));
}

// ---- execute and next steps ----

std::vector<int32_t> FightCore::CurrentPlayerHeroIndices() const {
  YARV_HOTFIX("FightCore.CurrentPlayerHeroIndices", this);
  std::vector<int32_t> out;
  // A hero without an owner id belongs to whoever is playing. While no current player is set, the
  // ownerless heroes are the only ones that match.
  for (const auto& u : teamPlayer)
    if (u && IsLived(u->index) && (u->mPlayerUUID.empty() || u->mPlayerUUID == m_curPlayerUUID)) out.push_back(u->index);
  return out;
}

bool FightCore::GotoNormalAttack() {
  YARV_HOTFIX("FightCore.GotoNormalAttack", this);
  // Refuses only when another player is known to be on turn; with no current player or an empty id
  // the command is queued.
  if (m_hasCurPlayer && !m_curPlayerUUID.empty() && m_curPlayerUUID != LocalPlayerUUID()) return false;
  EnqueueNextCommand(NextCommand::CreateNormalAttack());
  return true;
}

// Costs no morale, unlike ImplementExecute. The hero list is fixed when the command is queued, and
// a successful normal attack clears both the state and the command.
void FightCore::EnterExecuteState(int32_t heroIndex, int32_t targetIndex, bool isNormalAttackTrigger) {
  YARV_HOTFIX_VOID("FightCore.EnterExecuteState", this, heroIndex, targetIndex, isNormalAttackTrigger);
  m_isExecuteState = true;
  EnqueueNextCommand(NextCommand::CreateExecute(heroIndex, targetIndex, isNormalAttackTrigger, CurrentPlayerHeroIndices()));
}

bool FightCore::ImplementExecute() {
  YARV_HOTFIX("FightCore.ImplementExecute", this);
  if (m_fightResult != FightResult::StillFight || m_morale < mExecuteCost || !m_rules->OfferExecute(*this)) return false;
  // Paid before the event is sent, so listeners already find the reduced morale.
  SetcurMorale(m_morale - mExecuteCost);
  m_isExecuteState = true;
  EventCenter::Instance()->SendNotify(EEventKey::Fight_EnterExecuteState, {ToValue(CurrentPlayerHeroIndices())});
  return true;
}

void FightCore::FightFromUI_ForTrigger(Values) {
  YARV_HOTFIX_VOID("FightCore.FightFromUI_ForTrigger", this);
  // Walks a copy, because a state script may add heroes, and growing teamPlayer would invalidate
  // the loop's iterators.
  for (const auto& u : std::vector<std::shared_ptr<FightUnit>>(teamPlayer))
    if (u) TriggerStateWithParams(u->index, FightStateTriggerKey::FightReadyAfter, Value());
}

}  // namespace yarv

// FightPerformance: the quick-time grades of a running skill handed to the engine, counter-attacks
// and beheads taken from the engine's units, the skipped death animations and the giant lock.
//
// Counter-attacks and beheads change the engine's units on presentation input, so the outcome
// that the session reports is computed here on the client; the server has to judge it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "tables/SkillTables.h"

namespace yarv {

namespace {

using QTEHappenTimeType = QuickTimeEventDefine::QTEHappenTimeType;

constexpr std::string_view kCastSkill = "FPACastSkill";

// The cast on top of the wait stack, or null when none plays.
std::shared_ptr<FPACastSkill> RunningCast(const std::stack<PerformanceActionPtr>& stack) {
  if (stack.empty() || !stack.top() || stack.top()->GetActionType() != kCastSkill) return nullptr;
  return std::dynamic_pointer_cast<FPACastSkill>(stack.top());
}

// The skill's script name, or null when the table has no row for it (or cannot be read).
const std::string* SkillScript(int32_t skillId, DataBase::skills::Row& row) {
  try {
    auto* skills = DataBase::skills::Instance();
    if (!skills || !skills->m_cachedDataTable) return nullptr;
    const auto it = skills->m_cachedDataTable->find(skillId);
    if (it == skills->m_cachedDataTable->end() || !it->second) return nullptr;
    row = it->second;
    return &row->LuaScript;
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string("FightPerformance.DealSkillQteResult: skills table: ") + e.what());
    return nullptr;
  }
}

// An enumeration argument: the boxed enumeration itself or a whole number that fits 32 bits.
template <class E>
std::optional<E> EnumArg(const Value& v) {
  if (auto e = v.Get<E>()) return e;
  if (auto n = ValueCast<int32_t>(v)) return static_cast<E>(*n);
  return std::nullopt;
}

// Life minus `amount`, held inside the 32-bit range instead of wrapping around it.
int32_t LifeAfter(int32_t life, int64_t amount) {
  const int64_t left = static_cast<int64_t>(life) - amount;
  return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// damage × factor in single precision, truncated toward zero and held inside the 32-bit range.
int32_t ScaledDamage(int32_t damage, float factor) {
  const float scaled = std::trunc(static_cast<float>(damage) * factor);
  // 2^31 is exactly representable in float; every float below it converts.
  constexpr float kLimit = 2147483648.0f;
  if (!(scaled < kLimit)) return std::numeric_limits<int32_t>::max();
  if (!(scaled >= -kLimit)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

// The shown change of a loss of `amount`: its negation, held inside the 32-bit range.
int32_t ShownLoss(int32_t amount) {
  return amount == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -amount;
}

// The counter-attack share of a grade; 0 for a grade that counters nothing.
float CounterFactor(PerformanceType grade) {
  switch (grade) {
    case PerformanceType::Performance_Perfect:
      return 1.0f;
    case PerformanceType::Performance_Great:
      return 0.6f;
    case PerformanceType::Performance_Good:
      return 0.3f;
    default:
      return 0.0f;
  }
}

}  // namespace

void FightPerformance::ClientQTEChangeServer(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.ClientQTEChangeServer", this, values);
  if (values.size() != 2 || waitPlayEndActions.empty()) return;
  const auto grade = EnumArg<PerformanceType>(values[0]);
  const auto kind = EnumArg<QTEHappenTimeType>(values[1]);
  if (!grade || !kind) {
    LogUtils::LogError("FightPerformance.ClientQTEChangeServer: expected [grade, moment]");
    return;
  }
  DealSkillQteResult(*grade);

  const float factor = *kind == QTEHappenTimeType::PlayerRetaliation ? CounterFactor(*grade) : 0.0f;
  if (factor <= 0.0f) return;
  const auto cast = RunningCast(waitPlayEndActions);
  if (!cast || !cast->actionUnit || cast->targets.empty() || !cast->targets[0]) return;
  const int32_t caster = cast->actionUnit->index;
  if (IsPlayerUnit(caster)) return;
  const auto core = FightCoreManager::Instance()->GetCore(fightUniqueID);
  if (!core) return;
  const auto coreUnit = core->GetUnit(caster);
  if (!coreUnit) return;
  const int32_t amount = ScaledDamage(core->CalculateDamage(cast->targets[0]->index, caster, 1.0f), factor);
  coreUnit->life = LifeAfter(coreUnit->life, amount);
  if (auto shown = GetUnitByIndex(caster)) shown->life = LifeAfter(shown->life, amount);
  core->CheckOnActionEnd();
  // A loss goes out negative, as every life change on this event does.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Damage,
                                      {Value(ShownLoss(amount)), Value(false), Value(false), Value(false), Value(caster)});
}

void FightPerformance::DealSkillQteResult(PerformanceType result) {
  YARV_HOTFIX_VOID("FightPerformance.DealSkillQteResult", this, result);
  const auto cast = RunningCast(waitPlayEndActions);
  if (!cast) return;
  if (preSkillAction != waitPlayEndActions.top()) {
    preSkillAction = waitPlayEndActions.top();
    qteResultCount = 0;
  }
  std::vector<int32_t> targets;
  targets.reserve(cast->targets.size());
  for (const auto& t : cast->targets) targets.push_back(t ? t->index : -1);
  ++qteResultCount;
  const int32_t caster = cast->actionUnit ? cast->actionUnit->index : -1;
  DataBase::skills::Row row;
  if (const std::string* script = SkillScript(cast->skillID, row))
    FightSkillManager::Instance()->OnQteResult(*script, fightUniqueID, cast->skillID, caster, targets, qteResultCount,
                                               static_cast<int32_t>(result));
  if (result == PerformanceType::Performance_Perfect)
    FightStateManager::Instance()->Trigger(fightUniqueID, caster, FightStateTriggerKey::OnPerfect, Value());
  if (const auto core = FightCoreManager::Instance()->GetCore(fightUniqueID)) {
    core->OnQteResult(cast, static_cast<int32_t>(result));
    core->CheckOnActionEnd();
  }
}

void FightPerformance::ClientQTEChangeServer_Behead(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.ClientQTEChangeServer_Behead", this, values);
  const auto cast = RunningCast(waitPlayEndActions);
  if (!cast || cast->targets.empty() || !cast->targets[0]) return;
  const int32_t target = cast->targets[0]->index;
  if (IsPlayerUnit(target)) return;
  const auto core = FightCoreManager::Instance()->GetCore(fightUniqueID);
  if (!core) return;
  const auto coreUnit = core->GetUnit(target);
  if (!coreUnit) return;
  const int32_t amount = coreUnit->life;
  coreUnit->life = 0;
  if (auto shown = GetUnitByIndex(target)) shown->life = LifeAfter(shown->life, amount);
  core->CheckOnActionEnd();
}

void FightPerformance::AddTargetIndexToJumpDeadAnimation(int32_t targetIndex) {
  YARV_HOTFIX_VOID("FightPerformance.AddTargetIndexToJumpDeadAnimation", this, targetIndex);
  if (std::find(jumpDeadAnimation.begin(), jumpDeadAnimation.end(), targetIndex) == jumpDeadAnimation.end())
    jumpDeadAnimation.push_back(targetIndex);
}

void FightPerformance::LockGiant(GiantBattleController* giant) {
  YARV_HOTFIX_VOID("FightPerformance.LockGiant", this, giant);
  currentLockGiant = giant;
  using Layers = CommonGlobal::UnitySetting;
  for (const auto& ref : gorunControllerList) {
    GiantBattleController* g = ref.get();
    if (!g) continue;
    // The locked giant comes back too, so a lock that follows another one leaves it visible.
    const bool hidden = giant && g != giant;
    ComponentExtention::SetLayer(g->Object(), hidden ? Layers::Layer_StealthCharacter : Layers::Layer_Character, true);
  }
  if (!giant) EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_CastSkillForUI, {Value(-1)});
}

void FightPerformance::ClearAllBrokenEffect() {
  YARV_HOTFIX_VOID("FightPerformance.ClearAllBrokenEffect", this);
  if (CommonEffect::CommonEffectManager::Inited())
    for (const auto& [giant, parts] : dictBrokenEffect)
      for (const auto& [part, id] : parts) CommonEffect::CommonEffectManager::Instance()->StopEffect(id);
  dictBrokenEffect.clear();
}

}  // namespace yarv

#pragma once
// The fight module's enumerations shared with the scripts and the round record: results,
// positions, giant body parts, unit attributes, state flags and state trigger keys. Every value
// is part of the script contract and of the round record: never renumber one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace yarv {

enum class FightResult : int32_t { Faild = -1, Draw = 0, Win = 1, StillFight = 2 };

enum class FightPosition : int32_t { FrontRow = 0, MiddleRow = 1, BackRow = 2 };

enum class GorunBody : int32_t { HeadAndNeck = 0, LeftArm = 1, RightArm = 2, LeftLeg = 3, RightLeg = 4, BodyCount = 5 };

// Ratios are in 1/10000. Values 0 to 23 are stored on the unit; PowerPool, MaxHurt and Count are
// not served by the attribute reads.
enum class Attribute : int32_t {
  Unknown = -1,
  Strength = 0,
  Agility = 1,
  Intellect = 2,
  Attack = 3,
  Life = 4,
  MaxLife = 5,
  Defense = 6,
  Power = 7,
  IncreaseDamage = 8,
  ReduceDamage = 9,
  Will = 10,
  Concentration = 11,
  Critical = 12,
  AntiCriticalRate = 13,
  CriticalDamage = 14,
  HealingRate = 15,
  Physique = 16,
  Speed = 17,
  MaxPower = 18,
  SkillIncreaseDamage = 19,
  SkillReduceDamage = 20,
  FeedbackDamage = 21,
  LifeResponse = 22,
  ExecuteLimit = 23,
  PowerPool = 24,
  MaxHurt = 25,
  Count = 26,
};

enum class FightStateFlag : int32_t {
  None = 0,
  No_Attack = 1,
  No_Skill = 2,
  Taunt = 3,
  Chaos = 4,
  Stun = 5,
  Expose = 6,
  Resistance_Debuff = 7,
  Hide = 8,
  Feared = 9,
  Disappear = 10,
  Invincible = 11,
  Hurted = 12,
  AttackRight = 13,
  AttackTiny = 14,
  Blood = 15,
  Resistance_Debuff01 = 16,
  Count = 17,
};

enum class FightStateTriggerKey : int32_t {
  FightReady = 0,
  FightReadyAfter = 1,
  WhenAdd = 2,
  DoAction_Before = 3,
  DoAction_After = 4,
  Attack_Before = 5,
  Attack_After = 6,
  OnAttack_Perfect = 7,
  OnAttack_Critical = 8,
  CastSkill_Before = 9,
  CastSkill_After = 10,
  OnSkillHitMe_Before = 11,
  OnSkillHitMe_After = 12,
  StateEnd_Before = 13,
  OnDead_Before = 14,
  OnDead_After = 15,
  OnPerfect = 16,
  Execute_Before = 17,
  Execute_After = 18,
  OnRoundEnd = 19,
  OnAddFlag = 20,
  OnHeroDead = 21,
  OnGorunDead = 22,
  OnExecuteHappen = 23,
  DoParry = 24,
  BeParryed = 25,
  OnHeroCastSkill = 26,
  OnGorunCastSkill = 27,
  BeAttack_Perfect = 28,
  BeAttack_Critical = 29,
  OnPlayerRoundStart = 30,
  OnUnitAfterHurt = 31,
  OnSourceUnitBeforeCalculateDamage = 32,
  OnTargetUnitBeforeCalculateDamage = 33,
  OnSourceUnitAfterCalculateDamage = 34,
  OnTargetUnitAfterCalculateDamage = 35,
  SettleExtraBleed = 36,
  OnEnemyRoundStart = 37,
  MaxHurtTrigger = 38,
  Refresh = 39,
};

// The grade of one quick-time event; its numbers travel on the event bus, to the scripts and in
// the round record.
enum class PerformanceType : int32_t {
  Performance_None = -1,
  Performance_Bad = 0,
  Performance_Good = 1,
  Performance_Great = 2,
  Performance_Perfect = 3,
};

// The value's name; empty for a number without one.
std::string_view FightResultName(FightResult v);
std::string_view FightPositionName(FightPosition v);
std::string_view GorunBodyName(GorunBody v);
std::string_view AttributeName(Attribute v);
std::string_view FightStateFlagName(FightStateFlag v);
std::string_view FightStateTriggerKeyName(FightStateTriggerKey v);

namespace detail {
// The name, or the decimal number for a value without a name.
template <class E, std::string_view (*Name)(E)>
struct FightEnumTraits {
  static constexpr bool kHasNames = true;
  static std::string_view NameOf(E v) { return Name(v); }
  static std::string ToText(E v) {
    const std::string_view n = Name(v);
    return n.empty() ? std::to_string(static_cast<int64_t>(v)) : std::string(n);
  }
  static std::optional<E> Parse(std::string_view text) {
    for (int32_t i = -1; i < 64; ++i)
      if (!text.empty() && Name(static_cast<E>(i)) == text) return static_cast<E>(i);
    return std::nullopt;
  }
};
}  // namespace detail

template <>
struct EnumTraits<FightResult> : detail::FightEnumTraits<FightResult, &FightResultName> {};
template <>
struct EnumTraits<FightPosition> : detail::FightEnumTraits<FightPosition, &FightPositionName> {};
template <>
struct EnumTraits<GorunBody> : detail::FightEnumTraits<GorunBody, &GorunBodyName> {};
template <>
struct EnumTraits<Attribute> : detail::FightEnumTraits<Attribute, &AttributeName> {};
template <>
struct EnumTraits<FightStateFlag> : detail::FightEnumTraits<FightStateFlag, &FightStateFlagName> {};
template <>
struct EnumTraits<FightStateTriggerKey> : detail::FightEnumTraits<FightStateTriggerKey, &FightStateTriggerKeyName> {};

}  // namespace yarv

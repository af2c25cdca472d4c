/*
 * Answers the engine's rule questions from the units' buffed attributes and the core's current
 * state. The methods are const and keep nothing between calls. Attribute sums are widened to 64
 * bits before they are added or subtracted, rates are counted in 1/10000, and damage and healing
 * both pass through Scale before the integer ratio is applied.
 */
#include "fight/FightRules.h"

#include <algorithm>
#include <limits>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "fight/FightCore.h"
#include "fight/FightUnit.h"

namespace yarv {

YARV_REGISTER_TYPE(DefaultFightRules);

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

namespace {
// A float product in 64 bits, truncated toward zero, non-finite as 0.
int64_t Scale(int64_t v, float factor) {
  const double d = static_cast<double>(v) * static_cast<double>(factor);
  // The negated test also catches NaN, for which both comparisons are false. The bounds lie inside
  // the int64 range, because casting a double beyond that range is undefined.
  if (!(d > -9.0e18 && d < 9.0e18)) return 0;
  return static_cast<int64_t>(d);
}
}  // namespace

int64_t DefaultFightRules::Damage(const FightCore& core, const FightUnit& source, const FightUnit& target, float factor) const {
  YARV_HOTFIX("DefaultFightRules.Damage", this, &core, &source, &target, factor);
  const int64_t base = std::max<int64_t>(
      1, static_cast<int64_t>(source.GetBuffedAttribute(Attribute::Attack)) - target.GetBuffedAttribute(Attribute::Defense));
  const int64_t ratio = std::max<int64_t>(1000, 10000 + static_cast<int64_t>(source.GetBuffedAttribute(Attribute::IncreaseDamage)) -
                                                    target.GetBuffedAttribute(Attribute::ReduceDamage));
  // The factor is applied and truncated before the ratio. Attack 300, defence 100, factor 1.5,
  // increase 2000 and reduction 500 give base 200, scaled 300, ratio 11500 and damage 345. The
  // minimum of 1 holds for the base only: base 1 with factor 0.5 truncates to 0.
  return std::max<int64_t>(0, Scale(base, factor) * ratio / 10000);
}

int64_t DefaultFightRules::Heal(const FightCore& core, const FightUnit& source, const FightUnit& target, float factor) const {
  YARV_HOTFIX("DefaultFightRules.Heal", this, &core, &source, &target, factor);
  // The floor of 0 keeps a healing rate below -10000 from turning the heal negative.
  const int64_t ratio = std::max<int64_t>(0, 10000 + static_cast<int64_t>(source.GetBuffedAttribute(Attribute::HealingRate)));
  return std::max<int64_t>(0, Scale(source.GetBuffedAttribute(Attribute::Attack), factor) * ratio / 10000);
}

int64_t DefaultFightRules::CriticalRate(const FightUnit& source, const FightUnit& target, bool heal) const {
  YARV_HOTFIX("DefaultFightRules.CriticalRate", this, &source, &target, heal);
  const int64_t anti = target.GetBuffedAttribute(Attribute::AntiCriticalRate);
  // Critical 800 against anti 301 gives 499 for a hit and 650 for a heal, as 301 / 2 truncates to
  // 150. The result may be negative here.
  return static_cast<int64_t>(source.GetBuffedAttribute(Attribute::Critical)) - (heal ? anti / 2 : anti);
}

int64_t DefaultFightRules::ParryRate(const FightUnit& source, const FightUnit& target) const {
  YARV_HOTFIX("DefaultFightRules.ParryRate", this, &source, &target);
  return static_cast<int64_t>(target.GetBuffedAttribute(Attribute::Will)) - source.GetBuffedAttribute(Attribute::Concentration);
}

int32_t DefaultFightRules::MoraleFromCombo(const FightCore& core, int32_t added) const {
  YARV_HOTFIX("DefaultFightRules.MoraleFromCombo", this, &core, added);
  return 0;
}

bool DefaultFightRules::OfferExecute(const FightCore& core) const {
  YARV_HOTFIX("DefaultFightRules.OfferExecute", this, &core);
  for (const auto& u : core.teamEnemy)
    if (u && u->bodyPart == GorunBody::HeadAndNeck && core.IsLived(u->index)) return true;
  return false;
}

FightResult DefaultFightRules::DecideResult(const FightCore& core) const {
  YARV_HOTFIX("DefaultFightRules.DecideResult", this, &core);
  int32_t living = 0;
  for (const auto& u : core.teamPlayer)
    if (u && core.IsLived(u->index)) ++living;
  // Tested first, so losing every hero is a loss even when the victory round has already passed.
  if (living == 0) return FightResult::Faild;
  // Round() is the round about to open once the previous one has ended.
  if (core.mVictoryRound > 0 && core.Round() > core.mVictoryRound)
    return living >= std::max(1, core.mSurvivorsRequired) ? FightResult::Win : FightResult::Faild;
  // Reached only if the victory rule did not decide. With both limits at 5, round 6 gives Win or
  // Faild, not Draw. A limit of 0 or less switches its rule off.
  if (core.mMaxRound > 0 && core.Round() > core.mMaxRound) return FightResult::Draw;
  return FightResult::StillFight;
}

bool DefaultFightRules::OfferSupport(const FightCore& core, const Dungeon::SupportActor& actor) const {
  YARV_HOTFIX("DefaultFightRules.OfferSupport", this, &core, &actor);
  return actor.Round == core.Round();
}

bool DefaultFightRules::AllowSummon(const FightCore& core, int32_t posIndex) const {
  YARV_HOTFIX("DefaultFightRules.AllowSummon", this, &core, posIndex);
  return true;
}

bool DefaultFightRules::AllowReFormation(const FightCore& core, int32_t from, int32_t to) const {
  YARV_HOTFIX("DefaultFightRules.AllowReFormation", this, &core, from, to);
  if (from == to || from < 0 || to < 0 || from > 5 || to > 5) return false;
  // Only the hero in `from` has to exist and be unacted; who stands in `to` is not looked at.
  const auto moved = core.GetPlayerUnitByPosIndex(from);
  return moved && !moved->isActionCompleted;
}

int32_t DefaultFightRules::CarriedLife(const FightUnit& unit) const {
  YARV_HOTFIX("DefaultFightRules.CarriedLife", this, &unit);
  return std::max(1, unit.life);
}

int32_t DefaultFightRules::CarriedPower(const FightUnit& unit) const {
  YARV_HOTFIX("DefaultFightRules.CarriedPower", this, &unit);
  return std::max(0, unit.power);
}

}  // namespace yarv

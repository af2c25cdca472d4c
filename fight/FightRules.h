#pragma once
// The fight rules that the engine asks where it needs a number or a decision of its own: the
// damage and healing formulas, critical and parry rates, morale from the combo counter, when the
// execute finisher is offered, loss and draw, support-hero offers, summon checks, carried life
// and power and re-formation limits. Everything else of the fight flow (turns, deaths, the win,
// the power pool, MaxHurt, Invincible, morale clamping, the grade bonus) is the engine's own.
//
// DefaultFightRules is PROVISIONAL: simple documented defaults that let a fight run end to end;
// its numbers are not those of any server and will be replaced. Tests replace the whole module
// through FightCore::SetRules.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Value.h"
#include "fight/ActorData.h"
#include "fight/FightTypes.h"

namespace yarv {

class FightCore;
class FightUnit;

class FightRules : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightRules";
  ~FightRules() override = default;

  // The damage `source` deals `target` for a skill effect factor (1 = the plain hit), before the
  // target's Invincible and MaxHurt rules; not negative. The engine clamps it to 32 bits.
  virtual int64_t Damage(const FightCore& core, const FightUnit& source, const FightUnit& target, float factor) const = 0;
  // The life `source` gives `target` for an effect factor; not negative.
  virtual int64_t Heal(const FightCore& core, const FightUnit& source, const FightUnit& target, float factor) const = 0;
  // Chances in 1/10000; the engine clamps them to 0..10000 before it draws.
  virtual int64_t CriticalRate(const FightUnit& source, const FightUnit& target, bool heal) const = 0;
  virtual int64_t ParryRate(const FightUnit& source, const FightUnit& target) const = 0;
  // Morale the player side earns when its combo counter grows by `added`.
  virtual int32_t MoraleFromCombo(const FightCore& core, int32_t added) const = 0;
  // Whether the execute finisher may start now (the engine has already checked the morale).
  virtual bool OfferExecute(const FightCore& core) const = 0;
  // The result when enemy heads still live: Faild, Draw or StillFight (the win is the engine's).
  virtual FightResult DecideResult(const FightCore& core) const = 0;
  // Whether a support actor of the fight area is offered in the current round.
  virtual bool OfferSupport(const FightCore& core, const Dungeon::SupportActor& actor) const = 0;
  // Whether a giant may be summoned into enemy slot `posIndex` (the engine has already checked
  // that the slot's summon check is free).
  virtual bool AllowSummon(const FightCore& core, int32_t posIndex) const = 0;
  // Whether two hero slots may swap now.
  virtual bool AllowReFormation(const FightCore& core, int32_t from, int32_t to) const = 0;
  // What a hero carries into the next fight of the run.
  virtual int32_t CarriedLife(const FightUnit& unit) const = 0;
  virtual int32_t CarriedPower(const FightUnit& unit) const = 0;
};

// The provisional defaults:
// - Damage: max(1, attack - defence) x factor x (10000 + IncreaseDamage - ReduceDamage) / 10000,
//   with the buffed attributes, the ratio at least 1000 (10 %).
// - Heal: attack x factor x (10000 + HealingRate) / 10000.
// - Critical: source Critical - target AntiCriticalRate (a heal: Critical - AntiCriticalRate / 2).
//   Parry: target Will - source Concentration.
// - Morale from combo: none (the grade bonus alone feeds morale).
// - Execute: offered while an enemy head lives.
// - Result: Faild when no hero lives; once the victory round has ended, Win with at least the
//   required survivors (at least 1), else Faild; Draw once the last round (maxRound) has ended.
// - Support: offered in its own round. Summons: always. Re-formation: slots 0..5, different, the
//   moved hero living and not acted.
// - Carried life and power: as they stand, life at least 1.
class DefaultFightRules : public FightRules {
 public:
  static constexpr std::string_view kTypeName = "FightModule.DefaultFightRules";
  int64_t Damage(const FightCore& core, const FightUnit& source, const FightUnit& target, float factor) const override;
  int64_t Heal(const FightCore& core, const FightUnit& source, const FightUnit& target, float factor) const override;
  int64_t CriticalRate(const FightUnit& source, const FightUnit& target, bool heal) const override;
  int64_t ParryRate(const FightUnit& source, const FightUnit& target) const override;
  int32_t MoraleFromCombo(const FightCore& core, int32_t added) const override;
  bool OfferExecute(const FightCore& core) const override;
  FightResult DecideResult(const FightCore& core) const override;
  bool OfferSupport(const FightCore& core, const Dungeon::SupportActor& actor) const override;
  bool AllowSummon(const FightCore& core, int32_t posIndex) const override;
  bool AllowReFormation(const FightCore& core, int32_t from, int32_t to) const override;
  int32_t CarriedLife(const FightUnit& unit) const override;
  int32_t CarriedPower(const FightUnit& unit) const override;
};

// A 64-bit result brought into 32 bits.
int32_t ClampToInt32(int64_t v);

}  // namespace yarv

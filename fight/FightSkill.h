#pragma once
// Skills as the engine sees them: the record handed to a skill script, the skill kinds and
// selection types of the skills table, and target resolution, which turns a caster, a chosen
// target, a selection type, a zone and a maximum count into the ordered units a skill hits.
// Resolution draws from the engine's FightRandom in a fixed number and order (one draw per unit
// after the first of a shuffle, one per pair draw); those draws are part of the deterministic
// fight.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"

namespace yarv {

class FightCore;

// The skills table's SkillType.
enum class FightSkillType : int32_t {
  NormalAttack = 0,
  PassiveSkill = 1,
  NormalSkill = 2,
  ComboSkill = 3,
  ExcuteSkill = 4,
  AOESkill = 5,
};

// The argument record of a skill script.
class DataForCastSkill : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.DataForCastSkill";

  std::shared_ptr<FightCore> core;
  std::shared_ptr<FightUnit> source;
  std::shared_ptr<FightUnit> target;
  int32_t normalAttackCountOfRound = 0;  // normal attacks only: this round's count, this one included
  int32_t SkillID = 0;
  float QTEeffect = 0;  // for the scripts
  bool mIsNormalAttackTrigger = false;
};

class FightSkill : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightSkill";

  // The skills table's HowGetTarget. 7, 8, 9 and 29 are not defined; they, and any number
  // outside 0..34, select the target alone.
  enum class SelectType : int32_t {
    OneTarget = 0,
    SameGroup = 1,
    Self = 2,
    TeamExceptSelf = 3,
    EnemyExceptTarget = 4,
    RandomExceptSlef = 5,
    GorunAttackDefault = 6,
    Random = 10,
    RandomMT = 11,
    RandomDps = 12,
    RandomSup = 13,
    RandomHead = 14,
    RandomLeftArm = 15,
    RandomRightArm = 16,
    RandomLeftLeg = 17,
    RandomRightLeg = 18,
    RandomArm = 19,
    RandomLeg = 20,
    PlayerFront = 21,
    PlayerMid = 22,
    PlayerBehind = 23,
    HpLow = 24,
    HpPercentLow = 25,
    PlayerFrontExceptSelf = 26,
    PlayerMidExceptSelf = 27,
    PlayerBehindExceptSelf = 28,
    OnlyFront = 30,
    StateDisable = 31,
    StateBleed = 32,
    StateStun = 33,
    PlayerFrontandBehind = 34,
  };

  FightSkill() = default;

  // TryGetRealTargets with the same arguments.
  virtual FightUnitList GetRealTargets(const DataForCastSkill& data, int32_t inSelectType, int32_t selectZone, int32_t maxTarget);
  // The units the skill hits, in order: the effective type (Chaos, then AttackRight, then
  // AttackTiny override it), its candidates, the zone filter (1 the caster's team, 2 the other
  // team with the Hide rule for one target, 3 the target's group), the trim to `maxTarget` (a
  // negative maximum is logged and taken as 0), then the taunt. Empty (and logged) when the data
  // lacks its engine, caster or target.
  static FightUnitList TryGetRealTargets(const DataForCastSkill& data, int32_t selectType, int32_t selectZone, int32_t maxTarget);

  // A new list: each unit after the first inserted at RandomInt10000() mod (length + 1).
  static FightUnitList RandomTargetList(FightCore& core, const FightUnitList& inlist);
  // In place: when the first two units both sit in `position`, the first is taken out and put
  // back at RandomInt10000() mod 2; otherwise nothing (and no draw).
  static FightUnitList& RandomTargetListByPosition(FightCore& core, FightUnitList& inlist, const std::vector<int32_t>& position);
  // A new list: the units carrying state `stateID` in input order, then the others.
  static FightUnitList TargetStateFirst(FightCore& core, const FightUnitList& inlist, int32_t stateID);
  // Copies without the first occurrence of, or with the added, unit `index` (an index naming no
  // unit changes nothing).
  static FightUnitList ListRemoveUnit(FightCore& core, const FightUnitList& inList, int32_t index);
  static FightUnitList ListAddUnit(FightCore& core, const FightUnitList& inList, int32_t index);
  static FightUnitList CreatFightUnitList();
  // True when the engine, caster and target are all present; otherwise one logged error.
  static bool DataCheck(const DataForCastSkill& data);
  // The base skill casts nothing: DataCheck, then false.
  virtual bool CastSkill(const DataForCastSkill& data);
  // One performance copy per unit; absent for an absent list.
  static std::optional<std::vector<PerformanceUnitPtr>> convertFightUnitList(const std::optional<FightUnitList>& indata);
};

}  // namespace yarv

#pragma once
// One fighter of the fight engine (a hero, or one body part of a giant), and the input record it
// is built from. Units are named everywhere by `index`, unique over both teams; everything
// outside the engine holds copies made by Clone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ActorData.h"
#include "fight/FightTypes.h"
#include "tables/HeroTables.h"

namespace yarv {

class FightCore;
class FightPerformanceUnit;

class FightUnit : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightUnit";

  // After a unit was read from a round record: sets `core` and looks `config` up by ID (absent
  // when the cards table has no such row).
  void ImplementNonSerializedAttribute(const std::shared_ptr<FightCore>& targetfightcore);
  // A copy of every field; `core` and `config` are shared, and each id list is copied only when
  // present and not empty (else the copy's list is absent).
  std::shared_ptr<FightUnit> Clone() const;
  // power >= maxPower (so a new unit with both 0 counts as full).
  bool IsPowerEnoughCastSkill() const;
  // Not acted, power skill not used, full power, and not stunned in the presentation's mirror.
  bool IsPowerSkillCanCast() const;
  std::shared_ptr<FightPerformanceUnit> CreatePerformanceInfo() const;
  // The attribute the rules use: Power and MaxPower as stored; Strength..ExecuteLimit with the
  // states' additions of this unit's fight; any other key 0.
  int32_t GetBuffedAttribute(Attribute key) const;
  // The stored attribute for keys 0 to 23; any other key logs "Not define{0}" and gives -1.
  int32_t GetAttribute(Attribute attribute) const;

  std::string mPlayerUUID;
  // The owning engine, not serialized; held weakly, so a copy that outlives its engine reads
  // no states instead of a dead engine.
  std::weak_ptr<FightCore> core;
  DataBase::cards::Row config;  // not serialized
  int32_t ID = 0;
  int32_t index = 0;
  FightPosition pos = FightPosition::FrontRow;
  std::string unitName;
  int32_t UniqueID = 0;
  int32_t maxPower = 0;
  int32_t powerPool = 0;
  int32_t groupID = 0;
  int32_t groupIndex = 0;
  GorunBody bodyPart = GorunBody::HeadAndNeck;
  int32_t level = 0;
  int32_t PosIndex = 0;
  int32_t life = 0;
  int32_t power = 0;
  int32_t maxLife = 0;
  int32_t attack = 0;
  int32_t defence = 0;
  int32_t speed = 0;
  int32_t Spirituality = 0;
  int32_t Strength = 0;
  int32_t Agility = 0;
  int32_t Intellect = 0;
  int32_t IncreaseDamage = 0;
  int32_t ReduceDamage = 0;
  int32_t SkillIncreaseDamage = 0;
  int32_t SkillReduceDamage = 0;
  int32_t FeedbackDamage = 0;
  int32_t LifeResponse = 0;
  int32_t ExecuteLimit = 0;
  int32_t Will = 0;
  int32_t Concentration = 0;
  int32_t Critical = 0;
  int32_t AntiCriticalRate = 0;
  int32_t CriticalDamage = 0;
  int32_t HealingRate = 0;
  int32_t Physique = 0;
  int32_t normalAttack = 0;
  int32_t powerSkill = 0;
  IdList passiveSkill;
  IdList itemSpecEquips;
  IdList SpecEquipSkills;
  int32_t TauntTargetIndex = 0;
  bool isActionCompleted = false;
  bool isPowerSkillActionCompleted = false;
  int32_t getHurt = 0;
  int32_t totalDamage = 0;
  int32_t totalGetHurt = 0;
  int32_t totalGetHeal = 0;
  bool isExecuted = false;
};

class UnitDataSource : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.UnitDataSource";

  // The Init defaults.
  UnitDataSource();
  // The engine's source: the player's uuid and the numbers of `data`; each present list is
  // copied (an empty one too), an absent one stays absent.
  UnitDataSource(const ActorData& data, std::string playerUUID);
  // Reads nothing: every field stays 0 or absent and `offset` is not moved.
  UnitDataSource(const std::vector<uint8_t>& data, int32_t& offset);
  // The Init defaults with serverIndex = inIndex; the name is not kept.
  UnitDataSource(int32_t inIndex, const std::string& inName);

  // level 1, maxPower 100, skillID 0, cardID 0, serverIndex 0, life and maxLife 1000, attack 1,
  // defence 0, speed 1, power 0; nothing else changes.
  void Init();

  // A unit of slot `posIndex` of engine `core` (config = the cards row of cardID, which the
  // caller has checked) as the engine builds it; the lists are copied only when not empty.
  std::shared_ptr<FightUnit> CreateUnit(const std::shared_ptr<FightCore>& core, const DataBase::cards::Row& config, int32_t posIndex,
                                        int32_t groupIndex) const;
  // The refresh of a unit: maxLife, attack, defence, speed and the extended attributes but
  // Spirituality.
  void UpdateUnitAttribute(FightUnit& unit) const;

  std::string mPlayerUUID;
  int32_t cardID = 0;
  int32_t serverIndex = 0;
  int32_t life = 0;
  int32_t maxLife = 0;
  int32_t attack = 0;
  int32_t defence = 0;
  int32_t speed = 0;
  int32_t power = 0;
  int32_t maxPower = 0;
  int32_t skillID = 0;
  FightPosition position = FightPosition::FrontRow;
  int32_t level = 0;
  int32_t Spirituality = 0;
  int32_t Strength = 0;
  int32_t Agility = 0;
  int32_t Intellect = 0;
  int32_t IncreaseDamage = 0;
  int32_t ReduceDamage = 0;
  int32_t Will = 0;
  int32_t Concentration = 0;
  int32_t Critical = 0;
  int32_t AntiCriticalRate = 0;
  int32_t CriticalDamage = 0;
  int32_t HealingRate = 0;
  int32_t Physique = 0;
  int32_t SkillIncreaseDamage = 0;
  int32_t SkillReduceDamage = 0;
  int32_t FeedbackDamage = 0;
  int32_t LifeResponse = 0;
  int32_t ExecuteLimit = 0;
  int32_t normalAttack = 0;
  int32_t powerSkill = 0;
  IdList passiveSkill;
  IdList itemSpecEquips;
  IdList SpecEquipSkills;
};

}  // namespace yarv

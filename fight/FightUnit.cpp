/*
 * Builds fighters from input records and answers questions about their attributes and power. An
 * ActorData fills a UnitDataSource, whose CreateUnit produces the FightUnit; UpdateUnitAttribute
 * can later refresh that unit without touching its current life or power. Attribute reads go
 * through one key-to-field switch, either raw or with the additions the state manager holds for
 * the unit's fight and index. A unit read back from a record needs ImplementNonSerializedAttribute
 * before its engine and config can be used.
 */
#include "fight/FightUnit.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightStateManager.h"

namespace yarv {
namespace {

// Folds an empty list into an absent one, so units made by Clone or CreateUnit never carry a
// present but empty list.
IdList CopyIfNotEmpty(const IdList& list) {
  if (list && !list->empty()) return list;
  return std::nullopt;
}

// The stored value of keys 0 to 23; nullopt for any other key.
std::optional<int32_t> Stored(const FightUnit& u, Attribute key) {
  // Both attribute reads depend on this switch: a key missing here reads as 0 with buffs and as -1
  // without. PowerPool takes the default branch although the unit has a powerPool field.
  switch (key) {
    case Attribute::Strength: return u.Strength;
    case Attribute::Agility: return u.Agility;
    case Attribute::Intellect: return u.Intellect;
    case Attribute::Attack: return u.attack;
    case Attribute::Life: return u.life;
    case Attribute::MaxLife: return u.maxLife;
    case Attribute::Defense: return u.defence;
    case Attribute::Power: return u.power;
    case Attribute::IncreaseDamage: return u.IncreaseDamage;
    case Attribute::ReduceDamage: return u.ReduceDamage;
    case Attribute::Will: return u.Will;
    case Attribute::Concentration: return u.Concentration;
    case Attribute::Critical: return u.Critical;
    case Attribute::AntiCriticalRate: return u.AntiCriticalRate;
    case Attribute::CriticalDamage: return u.CriticalDamage;
    case Attribute::HealingRate: return u.HealingRate;
    case Attribute::Physique: return u.Physique;
    case Attribute::Speed: return u.speed;
    case Attribute::MaxPower: return u.maxPower;
    case Attribute::SkillIncreaseDamage: return u.SkillIncreaseDamage;
    case Attribute::SkillReduceDamage: return u.SkillReduceDamage;
    case Attribute::FeedbackDamage: return u.FeedbackDamage;
    case Attribute::LifeResponse: return u.LifeResponse;
    case Attribute::ExecuteLimit: return u.ExecuteLimit;
    default: return std::nullopt;
  }
}

}  // namespace

YARV_REGISTER_TYPE(FightUnit);
YARV_REGISTER_TYPE(UnitDataSource);

// ID must already be filled in, since it selects the config row. Without a cards table config
// becomes null, so readers of config must allow for that.
void FightUnit::ImplementNonSerializedAttribute(const std::shared_ptr<FightCore>& targetfightcore) {
  YARV_HOTFIX_VOID("FightUnit.ImplementNonSerializedAttribute", this, targetfightcore);
  core = targetfightcore;
  auto* cards = DataBase::cards::Instance();
  config = cards ? cards->GetData(ID) : nullptr;
}

// The copy constructor takes every field first, including run-time ones such as life and the
// action flags; the three lists are then assigned again only to turn empty ones into absent ones.
// `core` stays a weak reference, so a clone does not keep the engine alive.
std::shared_ptr<FightUnit> FightUnit::Clone() const {
  YARV_HOTFIX("FightUnit.Clone", this);
  auto copy = std::make_shared<FightUnit>(*this);
  copy->passiveSkill = CopyIfNotEmpty(passiveSkill);
  copy->itemSpecEquips = CopyIfNotEmpty(itemSpecEquips);
  copy->SpecEquipSkills = CopyIfNotEmpty(SpecEquipSkills);
  return copy;
}

bool FightUnit::IsPowerEnoughCastSkill() const {
  YARV_HOTFIX("FightUnit.IsPowerEnoughCastSkill", this);
  return power >= maxPower;
}

bool FightUnit::IsPowerSkillCanCast() const {
  YARV_HOTFIX("FightUnit.IsPowerSkillCanCast", this);
  // Uses the raw power fields, so state additions have no say in whether the skill is ready. With
  // maxPower 100, power 99 fails and 100 passes.
  if (isActionCompleted || isPowerSkillActionCompleted || !IsPowerEnoughCastSkill()) return false;
  // The stun check asks the client-side manager, not the FightStateManager that GetBuffedAttribute
  // uses. When there is no client instance the unit counts as not stunned.
  auto* mirror = FightStateManagerClient::Instance();
  return !(mirror && mirror->IsHaveState(index, FightStateFlag::Stun));
}

std::shared_ptr<FightPerformanceUnit> FightUnit::CreatePerformanceInfo() const {
  YARV_HOTFIX("FightUnit.CreatePerformanceInfo", this);
  auto info = std::make_shared<FightPerformanceUnit>();
  info->index = index;
  info->unitName = unitName;
  return info;
}


int32_t FightUnit::GetBuffedAttribute(Attribute key) const {
  YARV_HOTFIX("FightUnit.GetBuffedAttribute", this, key);
  // Power and MaxPower leave before the state lookup, which keeps this read in step with
  // IsPowerEnoughCastSkill. Stored would also return them, but additions would then be applied.
  if (key == Attribute::Power) return power;
  if (key == Attribute::MaxPower) return maxPower;
  const auto stored = Stored(*this, key);
  if (!stored) return 0;
  // The lock holds the engine alive while its id is read. A unit whose engine is gone or was never
  // set looks up its additions under fight id 0.
  const auto owner = core.lock();
  const int32_t fightId = owner ? owner->FightUniqueID() : 0;
  auto* states = FightStateManager::Instance();
  // Additions are keyed by fight and unit index, so a clone with the same index and engine gets
  // the same ones. A stored 100 with an addition of -30 yields 70.
  const int32_t buff = states ? states->GetBuffAttribute(fightId, index, key) : 0;
  // Wraps as the rules' 32-bit sum does.
  return static_cast<int32_t>(static_cast<uint32_t>(*stored) + static_cast<uint32_t>(buff));
}

int32_t FightUnit::GetAttribute(Attribute attribute) const {
  YARV_HOTFIX("FightUnit.GetAttribute", this, attribute);
  // An optional keeps a stored 0 apart from an unknown key: the 0 is returned as it is, and only
  // an unknown key reaches the log and the -1.
  if (const auto stored = Stored(*this, attribute)) return *stored;
  LogUtils::LogErrorFormat("Not define{0}", attribute);
  return -1;
}

UnitDataSource::UnitDataSource() { Init(); }

// Does not run Init, so absent defaults are not filled in: a zero level or maxLife in `data` stays
// zero. skillID has no source here and keeps its initial 0.
UnitDataSource::UnitDataSource(const ActorData& data, std::string playerUUID) : mPlayerUUID(std::move(playerUUID)) {
  cardID = data.ID;
  serverIndex = data.serverIndex;
  life = data.life;
  maxLife = data.maxLife;
  attack = data.attack;
  defence = data.defence;
  speed = data.speed;
  power = data.power;
  maxPower = data.maxPower;
  position = data.pos;
  Spirituality = data.Spirituality;
  Strength = data.Strength;
  Agility = data.Agility;
  Intellect = data.Intellect;
  IncreaseDamage = data.IncreaseDamage;
  ReduceDamage = data.ReduceDamage;
  Will = data.Will;
  Concentration = data.Concentration;
  Critical = data.Critical;
  AntiCriticalRate = data.AntiCriticalRate;
  CriticalDamage = data.CriticalDamage;
  HealingRate = data.HealingRate;
  Physique = data.Physique;
  SkillIncreaseDamage = data.SkillIncreaseDamage;
  SkillReduceDamage = data.SkillReduceDamage;
  FeedbackDamage = data.FeedbackDamage;
  LifeResponse = data.LifeResponse;
  ExecuteLimit = data.ExecuteLimit;
  level = data.level;
  normalAttack = data.normalAttack;
  powerSkill = data.powerSkill;
  passiveSkill = data.passiveSkill;
  itemSpecEquips = data.itemSpecEquips;
  SpecEquipSkills = data.SpecEquipSkills;
}

UnitDataSource::UnitDataSource(const std::vector<uint8_t>&, int32_t&) {}

// Init must come first, because it resets serverIndex to 0 and would wipe out the index given.
UnitDataSource::UnitDataSource(int32_t inIndex, const std::string&) {
  Init();
  serverIndex = inIndex;
}

// Overwrites only the fields below; the lists, the position, the skill ids other than skillID and
// the extended attributes keep what they had, which matters when it is called on a record already
// in use.
void UnitDataSource::Init() {
  YARV_HOTFIX_VOID("UnitDataSource.Init", this);
  level = 1;
  maxPower = 100;
  skillID = 0;
  cardID = 0;
  serverIndex = 0;
  life = 1000;
  maxLife = 1000;
  attack = 1;
  defence = 0;
  speed = 1;
  power = 0;
}

std::shared_ptr<FightUnit> UnitDataSource::CreateUnit(const std::shared_ptr<FightCore>& core, const DataBase::cards::Row& config,
                                                      int32_t posIndex, int32_t groupIndex) const {
  YARV_HOTFIX("UnitDataSource.CreateUnit", this, core, config, posIndex, groupIndex);
  auto unit = std::make_shared<FightUnit>();
  unit->mPlayerUUID = mPlayerUUID;
  unit->core = core;
  unit->config = config;
  unit->ID = cardID;
  // serverIndex becomes the index by which states are looked up, while posIndex only records the
  // slot.
  unit->index = serverIndex;
  unit->PosIndex = posIndex;
  // Card 12 with server index 3 and the name Foo gives "12:3:Foo"; a null config leaves "12:3:".
  unit->unitName = Format("{0}:{1}:{2}", cardID, serverIndex, config ? config->Name : std::string());
  unit->bodyPart = config ? static_cast<GorunBody>(config->BodyParts) : GorunBody::HeadAndNeck;
  unit->groupID = config ? config->Group : 0;
  unit->pos = position;
  unit->power = power;
  unit->maxPower = maxPower;
  unit->groupIndex = groupIndex;
  // Current life, like power, maxPower, level and Spirituality, is set here and not in
  // UpdateUnitAttribute, so a later refresh leaves it alone.
  unit->life = life;
  unit->level = level;
  unit->normalAttack = normalAttack;
  unit->powerSkill = powerSkill;
  unit->Spirituality = Spirituality;
  // Shares the refresh path, so an attribute added there reaches new units as well. Fields set by
  // neither method, such as powerPool and the action flags, keep the FightUnit defaults.
  UpdateUnitAttribute(*unit);
  unit->passiveSkill = CopyIfNotEmpty(passiveSkill);
  unit->itemSpecEquips = CopyIfNotEmpty(itemSpecEquips);
  unit->SpecEquipSkills = CopyIfNotEmpty(SpecEquipSkills);
  return unit;
}

// Writes plain values over the old ones, so repeating it changes nothing further. A unit at life
// 600 refreshed from a record with maxLife 1200 still has life 600, now out of 1200.
void UnitDataSource::UpdateUnitAttribute(FightUnit& unit) const {
  YARV_HOTFIX_VOID("UnitDataSource.UpdateUnitAttribute", this, &unit);
  unit.maxLife = maxLife;
  unit.attack = attack;
  unit.defence = defence;
  unit.speed = speed;
  unit.Strength = Strength;
  unit.Agility = Agility;
  unit.Intellect = Intellect;
  unit.IncreaseDamage = IncreaseDamage;
  unit.ReduceDamage = ReduceDamage;
  unit.Will = Will;
  unit.Concentration = Concentration;
  unit.Critical = Critical;
  unit.AntiCriticalRate = AntiCriticalRate;
  unit.CriticalDamage = CriticalDamage;
  unit.HealingRate = HealingRate;
  unit.Physique = Physique;
  unit.SkillIncreaseDamage = SkillIncreaseDamage;
  unit.SkillReduceDamage = SkillReduceDamage;
  unit.FeedbackDamage = FeedbackDamage;
  unit.LifeResponse = LifeResponse;
  unit.ExecuteLimit = ExecuteLimit;
}

}  // namespace yarv

/*
 * Fills fight records from three sources: the hero model, the server's battle message and rows of
 * the cards table. Each converter allocates a new ActorData and sets it field by field, so a new
 * ActorData field has to be added in all three places to reach every kind of fighter. Monster
 * loading goes through the group method, which calls the row converter once for each part it
 * accepts. The index counter is passed by reference, so numbering runs on when a caller uses the
 * same variable for several groups.
 */
#include "fight/FightActorLoad.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/Item.h"
#include "net/messages/replies_b.pb.h"

namespace yarv {

std::shared_ptr<ActorData> CardToActor::CreateActor(const Card& card) {
  YARV_HOTFIX_AS(std::shared_ptr<ActorData>, "CardToActor.CreateActor", &card);
  auto a = std::make_shared<ActorData>();
  a->ID = card.ID;
  // SetLife takes current life first and maximum second; a hero built from its model starts at
  // full life.
  a->SetLife(card.MaxLife(), card.MaxLife());
  a->attack = card.Attack();
  a->defence = card.Defense();
  a->power = card.BasePower();
  a->level = card.Level;
  a->Spirituality = card.Spirituality();
  a->Strength = card.Strength();
  a->Agility = card.Agility();
  a->Intellect = card.Intellect();
  a->IncreaseDamage = card.IncreaseDamage();
  a->ReduceDamage = card.ReduceDamage();
  a->Will = card.Will();
  a->Concentration = card.Concentration();
  a->Critical = card.Critical();
  a->AntiCriticalRate = card.AntiCriticalRate();
  a->CriticalDamage = card.CriticalDamage();
  a->HealingRate = card.HealingRate();
  a->Physique = card.Physique();
  a->SkillIncreaseDamage = card.SkillIncreaseDamage();
  a->SkillReduceDamage = card.SkillReduceDamage();
  a->FeedbackDamage = card.FeedbackDamage();
  a->LifeResponse = card.LifeResponse();
  a->ExecuteLimit = card.ExecuteLimit;
  a->SetSkillInfos(card.Skills);
  // The list has to exist before the loop appends through it. A hero without special equipment
  // therefore ends with an empty list, while LocalDataTable2ActorData leaves the field untouched.
  a->itemSpecEquips = std::vector<int32_t>{};
  // An entry may have no item, so the pointer is tested before the type. Slots holding special
  // 501, nothing, ordinary 77 and special 502 give the list 501, 502.
  for (const auto& e : card.GetEquipments())
    if (e.item && e.item->ItemType == Item::Type::IMT_SpecialEquip) a->itemSpecEquips->push_back(e.item->ID);
  a->SpecEquipSkills = card.ExtraSkills;
  return a;
}

std::shared_ptr<ActorData> CardToActor::CreateActor(const gorun::protobuf::S_CardInfoForBattle& info) {
  // Both overloads share one C++ name, so this one passes a key of its own, ending in ForBattle,
  // to keep the two apart.
  YARV_HOTFIX_AS(std::shared_ptr<ActorData>, "CardToActor.CreateActorForBattle", &info);
  auto a = std::make_shared<ActorData>();
  a->ID = info.id();
  // Wounds carry over into the fight: cur_life 300 with life 1000 starts the hero at 300 of 1000.
  a->SetLife(info.cur_life(), info.life());
  a->attack = info.attack();
  a->defence = info.defense();
  a->power = info.base_power();
  a->level = info.level();
  a->Strength = info.strength();
  a->Agility = info.agility();
  a->Intellect = info.intellect();
  a->IncreaseDamage = info.increase_damage();
  a->ReduceDamage = info.reduce_damage();
  a->Will = info.will();
  a->Concentration = info.concentration();
  a->Critical = info.critical_rate();
  a->AntiCriticalRate = info.anti_critical_rate();
  a->CriticalDamage = info.critical_damage();
  a->HealingRate = info.healing_rate();
  a->Physique = info.physique();
  a->SkillIncreaseDamage = info.skill_increase();
  a->SkillReduceDamage = info.skill_reduce();
  // The sources name these values differently: thorns_damage here and AntiInjury in the table both
  // feed FeedbackDamage, as regeneration and LifeReply both feed LifeResponse.
  a->FeedbackDamage = info.thorns_damage();
  a->LifeResponse = info.regeneration();
  a->ExecuteLimit = info.execute_limit();
  a->SetSkillInfos(std::vector<int32_t>(info.skills().begin(), info.skills().end()));
  a->itemSpecEquips = std::vector<int32_t>{};
  // The message stores the item type as a plain number, hence the cast of the enum for the
  // comparison. Records without an item are passed over.
  for (const auto& e : info.equips())
    if (e.has_item() && e.item().itemtype() == static_cast<int32_t>(Item::Type::IMT_SpecialEquip))
      a->itemSpecEquips->push_back(e.item().itemid());
  a->SpecEquipSkills = std::vector<int32_t>(info.extra_skills().begin(), info.extra_skills().end());
  return a;
}

std::shared_ptr<GorunData> LoadActorData::GetGorunDataListByMonsterGroup(int32_t groupID, int32_t& index) {
  YARV_HOTFIX_AS(std::shared_ptr<GorunData>, "LoadActorData.GetGorunDataListByMonsterGroup", groupID, index);
  if (groupID <= 0) return nullptr;
  auto* table = DataBase::cards::Instance();
  // A missing table is treated like a group without rows, and both leave before the counter is
  // touched.
  const auto rows = table ? table->GetLocalDataTableByMonsterGroup(groupID) : nullptr;
  if (!rows || rows->empty()) return nullptr;
  auto gorun = std::make_shared<GorunData>(groupID);
  for (const auto& row : *rows) {
    if (!row) continue;
    // The test comes before the conversion because converting uses up a number. With the counter
    // at 1000 and body parts 1, 2, 1, the first two rows get 1001 and 1002, the third is dropped
    // and the counter stays at 1002.
    if (gorun->bodys.count(static_cast<GorunBody>(row->BodyParts))) {
      LogUtils::LogErrorFormat("The monster group {0} names the body part {1} twice (card {2})", groupID,
                               row->BodyParts, row->ID);
      continue;
    }
    auto part = LocalDataTable2ActorData(row, index);
    gorun->bodys[part->bodyPart] = part;
  }
  // If every row was null, the result is still a non-null GorunData, just with no part added by
  // the loop.
  return gorun;
}

std::shared_ptr<ActorData> LoadActorData::LocalDataTable2ActorData(const DataBase::cards::Row& row, int32_t& index) {
  YARV_HOTFIX_AS(std::shared_ptr<ActorData>, "LoadActorData.LocalDataTable2ActorData", row, index);
  if (!row) return nullptr;
  auto a = std::make_shared<ActorData>();
  a->ID = row->ID;
  a->SetLife(row->Life, row->Life);
  a->attack = row->Attack;
  a->defence = row->Defense;
  a->power = row->BasePower;
  a->level = row->Level;
  // Spirituality comes from the column spelled Realtionships; the table has no column read under
  // the field's own name.
  a->Spirituality = row->Realtionships;
  a->Strength = row->Strength;
  a->Agility = row->Agility;
  a->Intellect = row->Intellect;
  a->IncreaseDamage = row->IncreaseDamage;
  a->ReduceDamage = row->ReduceDamage;
  a->Will = row->Will;
  a->Concentration = row->Concentration;
  a->Critical = row->Critical;
  a->AntiCriticalRate = row->AntiCriticalRate;
  a->CriticalDamage = row->CriticalDamage;
  a->HealingRate = row->HealingRate;
  a->Physique = row->Physique;
  a->SkillIncreaseDamage = row->SkillIncreaseDamage;
  a->SkillReduceDamage = row->SkillReduceDamage;
  a->FeedbackDamage = row->AntiInjury;
  a->LifeResponse = row->LifeReply;
  a->ExecuteLimit = row->ExecuteLimit;
  // Monsters get their skills from separate columns, so SetSkillInfos is not called for them.
  a->normalAttack = row->AttackSkill;
  a->powerSkill = row->PowerSkill;
  if (auto* table = DataBase::cards::Instance()) a->passiveSkill = table->GetCardPassiveState(row);
  a->bodyPart = static_cast<GorunBody>(row->BodyParts);
  a->serverIndex = ++index;
  return a;
}

}  // namespace yarv

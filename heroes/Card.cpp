#include "heroes/Card.h"

#include "core/HotFix.h"
#include "heroes/Attributes.h"
#include "heroes/ItemTemplates.h"
#include "net/messages/records.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {

std::map<int32_t, Card::EquipInfo> ToEquipments(const google::protobuf::RepeatedPtrField<pb::EquipInfo>& equips) {
  std::map<int32_t, Card::EquipInfo> out;
  for (const auto& e : equips) {
    Card::EquipInfo slot;
    slot.SlotIndex = e.slot_index();
    slot.CanEquip = e.can_equip();
    slot.CanUpgrade = e.can_upgrade();
    if (e.has_item()) {
      slot.item = Item::FromInfo(e.item());
      slot.item->Stat = Item::Status::S_InCard;
    }
    out[slot.SlotIndex] = std::move(slot);
  }
  return out;
}

}  // namespace

int32_t Card::EquipInfo::GetEquipItemSuitID(const std::vector<int32_t>& items) {
  YARV_HOTFIX("Card.EquipInfo.GetEquipItemSuitID");
  if (items.size() < 2) return -1;
  int32_t suit = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    auto row = ItemTemplates::Template(items[i]);
    if (!row) return -1;
    if (i == 0) suit = row->SuitID;
    else if (row->SuitID != suit) return -1;
  }
  return suit;
}

Card::Card(const pb::CardInfo& info)
    : ID(info.id()),
      Index(info.index()),
      UUID(info.card_uuid()),
      Type(info.type()),
      SubType(info.sub_type()),
      Order(info.order()),
      Level(info.level()),
      Star(info.star()),
      UpgradeLevel(info.upgrade_level()),
      Experience(info.exp()),
      MaxExp(info.max_exp()),
      BattlePoint(info.battle_point()),
      BattlePointSelfOnly(info.battle_point_selfonly()),
      BattlePointWithoutBrother(info.battle_point_withoutbrother()),
      MaxEquipmentNum(info.max_equipment_num()),
      BrotherCardIndex(info.brother_card_index()),
      CanUpgrade(info.can_upgrade()),
      CanWaken(info.can_waken()),
      CanUpgradeSkill(info.can_upgrade_skill()),
      CanEquipItem(info.can_equip_item()),
      Skills(info.skills().begin(), info.skills().end()),
      ExtraSkills(info.extra_skills().begin(), info.extra_skills().end()),
      HelperIndexs(info.helper_indexs().begin(), info.helper_indexs().end()),
      Equipments(ToEquipments(info.equips())),
      Attributes(ToAttributes(info.attrs())) {}

Card::Card(const pb::CardInfoForBattle& info)
    : ID(info.id()),
      UUID(info.uuid()),
      Type(info.type()),
      SubType(info.sub_type()),
      Level(info.level()),
      Star(info.star()),
      UpgradeLevel(info.upgrade_level()),
      BrotherCardIndex(info.brother_card_index()),
      Equipments(ToEquipments(info.equips())) {
  UpdataAttribute(info);
}

std::vector<Card::EquipInfo> Card::GetEquipments() const {
  YARV_HOTFIX_AS(std::vector<Card::EquipInfo>, "Card.GetEquipments", this);
  std::vector<EquipInfo> out;
  out.reserve(Equipments.size());
  for (const auto& [slot, e] : Equipments) out.push_back(e);
  return out;
}

void Card::UpdataAttribute(const pb::CardInfoForBattle& info) {
  YARV_HOTFIX_VOID("Card.UpdataAttribute", this);
  auto& f = FinalAttributes;
  f.Life = info.life();
  f.Attack = info.attack();
  f.Defense = info.defense();
  f.Strength = info.strength();
  f.Agility = info.agility();
  f.Intellect = info.intellect();
  f.IncreaseDamage = info.increase_damage();
  f.ReduceDamage = info.reduce_damage();
  f.Will = info.will();
  f.Concentration = info.concentration();
  f.CriticalRate = info.critical_rate();
  f.AntiCriticalRate = info.anti_critical_rate();
  f.CriticalDamage = info.critical_damage();
  f.HealingRate = info.healing_rate();
  f.Physique = info.physique();
  f.SkillIncrease = info.skill_increase();
  f.SkillReduce = info.skill_reduce();
  f.ThornsDamage = info.thorns_damage();
  f.Regeneration = info.regeneration();
  Life = info.life();
  ExecuteLimit = info.execute_limit();
  Skills.assign(info.skills().begin(), info.skills().end());
  ExtraSkills.assign(info.extra_skill().begin(), info.extra_skill().end());
  BattlePoint = info.battle_point();
  BattlePointSelfOnly = info.battle_point_selfonly();
  BattlePointWithoutBrother = info.battle_point_withoutbrother();
  BattleItems.assign(info.items().begin(), info.items().end());
}

void Card::UpdataCardAttr(const Card& info) {
  YARV_HOTFIX_VOID("Card.UpdataCardAttr", this);
  BaseAttributes = info.Attributes;
  AttributesWithoutBrother = info.Attributes;
}

void Card::UpdataCardAttribute(const Card& info) {
  YARV_HOTFIX_VOID("Card.UpdataCardAttribute", this);
  if (&info == this) return;
  Index = info.Index;
  ID = info.ID;
  UUID = info.UUID;
  Order = info.Order;
  Name = info.Name;
  Type = info.Type;
  SubType = info.SubType;
  Quality = info.Quality;
  Level = info.Level;
  Star = info.Star;
  Experience = info.Experience;
  MaxExp = info.MaxExp;
  UpgradeLevel = info.UpgradeLevel;
  Life = info.Life;
  Attributes = info.Attributes;
  BaseAttributes = info.BaseAttributes;
  AttributesWithoutBrother = info.AttributesWithoutBrother;
}

void Card::UpdataAttributeForReadyBattle(const Card& info) {
  YARV_HOTFIX_VOID("Card.UpdataAttributeForReadyBattle", this);
  if (&info == this) return;
  FinalAttributes = info.FinalAttributes;
  ExecuteLimit = info.ExecuteLimit;
  Skills = info.Skills;
  ExtraSkills = info.ExtraSkills;
  BattlePoint = info.BattlePoint;
  BattlePointSelfOnly = info.BattlePointSelfOnly;
  BattlePointWithoutBrother = info.BattlePointWithoutBrother;
}

}  // namespace yarv

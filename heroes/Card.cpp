/*
 * Builds hero cards from server messages, a `cards` table row or a binary MetaData record, and
 * refreshes them from later data. The constructors first take what their source carries; the table
 * row then fills the rest, and a flag decides whether it also supplies the battle values in
 * FinalAttributes. Two reduced copies of a card, one per attribute map, are made lazily:
 * BuildAttributeViews only marks them as wanted, and the next getter call builds them. Code that
 * changes a card's attributes or battle values has to mark them again before the getters show the
 * change.
 */
#include "heroes/Card.h"

#include <charconv>
#include <exception>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "heroes/Attributes.h"
#include "heroes/ItemTemplates.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "tables/HeroTables.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {

// Keys the slots by SlotIndex. When the message names a slot twice, the later entry replaces the
// earlier one.
std::map<int32_t, Card::EquipInfo> ToEquipments(const google::protobuf::RepeatedPtrField<pb::EquipInfo>& equips) {
  std::map<int32_t, Card::EquipInfo> out;
  for (const auto& e : equips) {
    Card::EquipInfo slot;
    slot.SlotIndex = e.slot_index();
    slot.CanEquip = e.can_equip();
    slot.CanUpgrade = e.can_upgrade();
    // A slot without an item is still kept, so its CanEquip and CanUpgrade flags stay available.
    if (e.has_item()) {
      slot.item = Item::FromInfo(e.item());
      slot.item->Stat = Item::Status::S_InCard;
    }
    // The end hint makes insertion cheap when slots arrive in ascending order; another order costs
    // time but gives the same map.
    out.insert_or_assign(out.end(), slot.SlotIndex, std::move(slot));
  }
  return out;
}

// The `cards` row of an id, or null; a table that cannot be loaded reads as one without rows
// (its loader has logged why).
std::shared_ptr<DataBase::cards_LocalDataTable> CardRow(int32_t id) {
  // A throwing loader must not stop a card from being built, so the failure becomes the same null
  // as a missing row.
  try {
    DataBase::cards* table = DataBase::cards::Instance();
    return table ? table->GetData(id) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// An FC cell: a decimal integer in the invariant culture (surrounding spaces allowed), else 0.
int32_t ParseBattlePoint(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int32_t v = 0;
  const auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v);
  // The whole trimmed text has to be a number: " 35 " gives 35, while "12a" and an empty cell give
  // 0.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? v : 0;
}

// The server's attribute lines as the three maps: value, baseValue and value - brotherValue.
void ReadAttrLines(const google::protobuf::RepeatedPtrField<pb::AttrInfo>& attrs, AttributeMap& values,
                   AttributeMap& bases, AttributeMap& withoutBrother) {
  values.reserve(static_cast<size_t>(attrs.size()));
  bases.reserve(static_cast<size_t>(attrs.size()));
  withoutBrother.reserve(static_cast<size_t>(attrs.size()));
  for (const auto& a : attrs) {
    // A type that occurs twice keeps the values of its last line in the three maps.
    const auto key = static_cast<MagicAttribute>(a.type());
    values[key] = a.value();
    bases[key] = a.basevalue();
    // Subtracted in 64 bits because the difference of two int32 values may not fit in 32. A value
    // of 500 with a brother value of 120 gives 380.
    withoutBrother[key] = static_cast<int32_t>(static_cast<int64_t>(a.value()) - a.brothervalue());
  }
}

// A template because two battle messages offer the same getters without sharing a type. BasePower
// is not read here, so each caller has to set it afterwards.
template <class Info>
Card::BattleAttributes BattleValuesOf(const Info& info) {
  Card::BattleAttributes f;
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
  return f;
}

}  // namespace

// Gives the SuitID that all the items share, or -1 for fewer than two items, an item without a
// template or differing suits. Suits 7, 7 give 7; suits 7, 7, 9 give -1.
int32_t Card::EquipInfo::GetEquipItemSuitID(const std::vector<int32_t>& items) {
  YARV_HOTFIX("Card.EquipInfo.GetEquipItemSuitID");
  if (items.size() < 2) return -1;
  int32_t suit = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    auto row = ItemTemplates::Template(items[i]);
    if (!row) return -1;
    // The first item sets the value the others are compared with.
    if (i == 0) suit = row->SuitID;
    else if (row->SuitID != suit) return -1;
  }
  return suit;
}

Card::CardSkillInfo::CardSkillInfo(const pb::SkillInfo& info) : SkillID(info.skill_id()), Exp(info.skill_exp()) {}

Card::Card(const pb::CardInfo& info)
    : ID(info.id()),
      Index(info.index()),
      UUID(info.card_uuid()),
      Type(info.type()),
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
      SubType(info.sub_type()) {
  ReadAttrLines(info.attrs(), Attributes, BaseAttributes, AttributesWithoutBrother);
  // This constructor takes no battle values from the message, so the row supplies them.
  ReadTemplate(true);
}

Card::Card(const pb::CardInfoForBattle& info)
    : ID(info.id()),
      UUID(info.uuid()),
      Type(info.type()),
      Level(info.level()),
      Star(info.star()),
      UpgradeLevel(info.upgrade_level()),
      BrotherCardIndex(info.brother_card_index()),
      Equipments(ToEquipments(info.equips())),
      SubType(info.sub_type()) {
  // Has to run before UpdataAttribute, which carries the row's BasePower over while replacing the
  // other battle values.
  ReadTemplate(false);
  UpdataAttribute(info);
}

// The message brings a single battle point, which serves both with and without the brother. Its
// battle values come from the row.
Card::Card(const pb::CardBaseInfo& info)
    : ID(info.id()),
      UUID(info.uuid()),
      Type(info.type()),
      Level(info.level()),
      Star(info.star()),
      UpgradeLevel(info.upgrade_level()),
      BattlePoint(info.battle_point()),
      BattlePointWithoutBrother(info.battle_point()),
      SubType(info.sub_type()) {
  ReadTemplate(true);
  BuildAttributeViews();
}

Card::Card(const pb::S_CardInfoForBattle& info)
    : ID(info.id()),
      Index(info.index()),
      Type(info.type()),
      Level(info.level()),
      Star(info.star()),
      UpgradeLevel(info.upgrade_level()),
      Life(info.cur_life()),
      ExecuteLimit(info.execute_limit()),
      BattlePoint(info.battle_point()),
      Skills(info.skills().begin(), info.skills().end()),
      ExtraSkills(info.extra_skills().begin(), info.extra_skills().end()),
      Equipments(ToEquipments(info.equips())),
      FinalAttributes(BattleValuesOf(info)),
      BattleItems(info.item_ids().begin(), info.item_ids().end()),
      SubType(info.sub_type()) {
  // Set before ReadTemplate, because ApplyRow fills in the row's BasePower only while this is 0. A
  // server value of 80 thus survives a row value of 100, and a server value of 0 becomes 100.
  FinalAttributes.BasePower = info.base_power();
  ReadTemplate(false);
  BuildAttributeViews();
}

Card::Card(const DataBase::cards_LocalDataTable& row, int32_t index) : ID(row.ID), Index(index) {
  ApplyRow(row, true);
  // ApplyRow leaves Star and Level alone, since in the other constructors they come from the
  // source, so they are taken from the row here.
  Star = row.Star;
  Level = row.Level;
  const int32_t fc = ParseBattlePoint(row.FC);
  BattlePoint = fc;
  BattlePointSelfOnly = fc;
  BattlePointWithoutBrother = fc;
  BuildAttributeViews();
}

// The record's Quality goes to UpgradeLevel; the card's own Quality is read from the row's
// Qualifications.
Card::Card(const MetaData& metaData)
    : ID(metaData.ID),
      Index(metaData.Index),
      Level(metaData.Level),
      Star(metaData.Star),
      UpgradeLevel(metaData.Quality) {
  ReadTemplate(true);
  BuildAttributeViews();
}

void Card::ReadTemplate(bool baseValues) {
  YARV_HOTFIX_VOID("Card.ReadTemplate", this, baseValues);
  auto row = CardRow(ID);
  // Without a row the card keeps what its constructor has set, and the error is logged instead of
  // thrown.
  if (!row) {
    LogUtils::LogErrorFormat("#Card# no cards row for card {0} (index {1})", ID, Index);
    return;
  }
  ApplyRow(*row, baseValues);
}

void Card::ApplyRow(const DataBase::cards_LocalDataTable& row, bool baseValues) {
  YARV_HOTFIX_VOID("Card.ApplyRow", this, baseValues);
  Name = row.Name;
  Quality = row.Qualifications;
  BaseRage = row.BaseRage;
  AttAdd = row.AttAdd;
  DefAdd = row.DefAdd;
  LifeAdd = row.LifeAdd;
  if (FinalAttributes.BasePower == 0) FinalAttributes.BasePower = row.BasePower;
  // With false the battle values already taken from a message stay; only the descriptive and
  // growth fields above come from the row.
  if (!baseValues) return;
  auto& f = FinalAttributes;
  f.Life = row.Life;
  f.Attack = row.Attack;
  f.Defense = row.Defense;
  f.Strength = row.Strength;
  f.Agility = row.Agility;
  f.Intellect = row.Intellect;
  f.IncreaseDamage = row.IncreaseDamage;
  f.ReduceDamage = row.ReduceDamage;
  f.Will = row.Will;
  f.Concentration = row.Concentration;
  // Some columns are named differently from their fields: Critical, AntiInjury and LifeReply feed
  // CriticalRate, ThornsDamage and Regeneration.
  f.CriticalRate = row.Critical;
  f.AntiCriticalRate = row.AntiCriticalRate;
  f.CriticalDamage = row.CriticalDamage;
  f.HealingRate = row.HealingRate;
  f.Physique = row.Physique;
  f.SkillIncrease = row.SkillIncreaseDamage;
  f.SkillReduce = row.SkillReduceDamage;
  f.ThornsDamage = row.AntiInjury;
  f.Regeneration = row.LifeReply;
  // Unlike the conditional fill above, this replaces a BasePower that is already set.
  f.BasePower = row.BasePower;
  ExecuteLimit = row.ExecuteLimit;
}

// Returns copies in ascending slot order, which is the map's order; adding or removing entries in
// the result does not change the card.
std::vector<Card::EquipInfo> Card::GetEquipments() const {
  YARV_HOTFIX_AS(std::vector<Card::EquipInfo>, "Card.GetEquipments", this);
  std::vector<EquipInfo> out;
  out.reserve(Equipments.size());
  for (const auto& [slot, e] : Equipments) out.push_back(e);
  return out;
}

void Card::UpdataAttribute(const pb::CardInfoForBattle& info) {
  YARV_HOTFIX_VOID("Card.UpdataAttribute", this);
  // Saved because BattleValuesOf returns a fresh set without BasePower; otherwise each update
  // would lose the value from the table.
  const int32_t basePower = FinalAttributes.BasePower;
  FinalAttributes = BattleValuesOf(info);
  FinalAttributes.BasePower = basePower;
  Life = info.life();
  ExecuteLimit = info.execute_limit();
  // assign replaces the old list, so repeated updates do not pile up skills.
  Skills.assign(info.skills().begin(), info.skills().end());
  ExtraSkills.assign(info.extra_skill().begin(), info.extra_skill().end());
  BattlePoint = info.battle_point();
  BattlePointSelfOnly = info.battle_point_selfonly();
  BattlePointWithoutBrother = info.battle_point_withoutbrother();
  BattleItems.assign(info.items().begin(), info.items().end());
  BuildAttributeViews();
}

// Costs no copying, so several changes in a row lead to one rebuild. Views handed out earlier keep
// their old values.
void Card::BuildAttributeViews() {
  YARV_HOTFIX_VOID("Card.BuildAttributeViews", this);
  m_viewsRequested = true;
}

std::shared_ptr<Card> Card::cardAtt() const {
  YARV_HOTFIX("Card.cardAtt", this);
  MakeAttributeViews();
  return m_cardAtt;
}

std::shared_ptr<Card> Card::cardWithoutBrotherAtt() const {
  YARV_HOTFIX("Card.cardWithoutBrotherAtt", this);
  MakeAttributeViews();
  return m_cardWithoutBrotherAtt;
}

// Const, yet it writes the flag and both views, so the getters of one card must not run on two
// threads at once.
void Card::MakeAttributeViews() const {
  YARV_HOTFIX_VOID("Card.MakeAttributeViews", this);
  if (!m_viewsRequested) return;
  // Cleared so that later getter calls return the same two objects until a new request.
  m_viewsRequested = false;
  // The two views differ only in Attributes and BattlePoint. Skills, equipment and the base maps
  // are not carried over, so a view cannot stand in for the full card.
  auto view = [this](const AttributeMap& attrs, int32_t battlePoint) {
    auto c = std::make_shared<Card>();
    c->ID = ID;
    c->Index = Index;
    c->UUID = UUID;
    c->Name = Name;
    c->Level = Level;
    c->Star = Star;
    c->UpgradeLevel = UpgradeLevel;
    c->Quality = Quality;
    c->SubType = SubType;
    // Takes the battle value, not the card's own Life, which may hold the current life from a
    // battle message.
    c->Life = FinalAttributes.Life;
    c->ExecuteLimit = ExecuteLimit;
    c->FinalAttributes = FinalAttributes;
    c->Attributes = attrs;
    c->BattlePoint = battlePoint;
    return c;
  };
  m_cardAtt = view(Attributes, BattlePoint);
  m_cardWithoutBrotherAtt = view(AttributesWithoutBrother, BattlePointWithoutBrother);
}

void Card::UpdataCardAttr(const Card& info) {
  YARV_HOTFIX_VOID("Card.UpdataCardAttr", this);
  // An empty map in info falls back to its plain Attributes. This card's own Attributes are left
  // unchanged.
  BaseAttributes = info.BaseAttributes.empty() ? info.Attributes : info.BaseAttributes;
  AttributesWithoutBrother = info.AttributesWithoutBrother.empty() ? info.Attributes : info.AttributesWithoutBrother;
  BuildAttributeViews();
}

// Copies identity, growth and the attribute maps. Battle values, battle points and skills are left
// to UpdataAttributeForReadyBattle, which also requests the views.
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
  BaseRage = info.BaseRage;
  AttAdd = info.AttAdd;
  DefAdd = info.DefAdd;
  LifeAdd = info.LifeAdd;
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

// Leaves the attribute maps alone, so the views requested here combine the new battle values with
// the maps this card holds when a getter next runs.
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
  BuildAttributeViews();
}

std::vector<Card::UpAttr> Card::getStarUpCardCurData(const Card& hero) {
  YARV_HOTFIX_AS(std::vector<Card::UpAttr>, "Card.getStarUpCardCurData", &hero);
  // Kept in a local variable because f below may refer into this object, which has to live until
  // the list is built.
  const std::shared_ptr<Card> att = hero.cardAtt();
  // Falls back to the hero's own values when there is no view; either way f is a reference, not a
  // copy.
  const BattleAttributes& f = att ? att->FinalAttributes : hero.FinalAttributes;
  return {{"Life:", "ui/Common/shengming", f.Life},
          {"Attack:", "ui/Common/gongji", f.Attack},
          {"Defense:", "ui/Common/fangyu", f.Defense}};
}

}  // namespace yarv

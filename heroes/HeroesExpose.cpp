// Script exposure of the hero, item and reward models, their enumerations, the table reader,
// the handbook state and the attribute names.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "heroes/Card.h"
#include "heroes/HandBookManager.h"
#include "heroes/Item.h"
#include "heroes/MagicAttributeConverter.h"
#include "heroes/RedDotType.h"
#include "heroes/Skill.h"
#include "heroes/TabFile.h"

namespace yarv {
namespace {

// Script arguments may be left out. Without a type the default Reward is built and a value given
// alone is ignored; with a type but no value, the value becomes 0. So New(3) gives Reward(3, 0),
// while New(nil, 5) gives the default Reward.
std::shared_ptr<Reward> NewReward(std::optional<int32_t> type, std::optional<int32_t> value) {
  return type ? std::make_shared<Reward>(*type, value.value_or(0)) : std::make_shared<Reward>();
}
// The free functions here adapt C++ members to the shape the binding templates take: a function
// whose first parameter is the object. They also let a C++ method such as Quality() appear to
// scripts as a property.
std::string RewardText(Reward& r) { return r.ToString(); }
bool RewardValid(Reward& r) { return r.IsTypeValid(); }

// Passes everything to the eight-argument Item constructor, which then looks the item up in the
// template table. The itemType given by a script therefore does not last: it is replaced by the
// row's type, or by IMT_Unknown when itemID has no row.
std::shared_ptr<Item> NewItem(int32_t itemType, int32_t itemID, int32_t num, int32_t index, int32_t star,
                              int32_t enchant, int32_t refining, int32_t exp) {
  return std::make_shared<Item>(itemType, itemID, num, index, star, enchant, refining, exp);
}
// This and the three getters below read the template row again on each access, keyed by ItemID. An
// item without a row yields -1 as quality and "Unknown" as name, and empty text for icon and
// description.
int32_t ItemQuality(Item& i) { return i.Quality(); }
std::string ItemName(Item& i) { return i.Name(); }
std::string ItemIcon(Item& i) { return i.IconUrl(); }
std::string ItemDescription(Item& i) { return i.Description(); }

std::shared_ptr<Card> NewCard() { return std::make_shared<Card>(); }
// Runs Card's copy constructor and gives the script its own object, so setting a plain field such
// as Level on the copy leaves the source card as it was.
std::shared_ptr<Card> CopyCard(Card& c) { return std::make_shared<Card>(c); }
// Reduces the card's equipment entries to their items, in the same order. The list is new on each
// call, so adding to it does not equip anything, but the items are shared with the card and a
// change to one of them shows there too. Entries are passed on as they are, without filtering out
// null items.
std::vector<std::shared_ptr<Item>> CardEquipments(Card& c) {
  std::vector<std::shared_ptr<Item>> out;
  for (const auto& e : c.GetEquipments()) out.push_back(e.item);
  return out;
}
int32_t CardBrother(Card& c) { return c.BrotherIndex(); }
// Goes through the setter, not a field, so whatever SetBrotherIndex does besides storing the
// number also happens for script writes.
void CardSetBrother(Card& c, int32_t v) { c.SetBrotherIndex(v); }
int32_t CardMaxExp(Card& c) { return c.MaxExperience(); }
int32_t CardBpWithout(Card& c) { return c.BattlePointWithOutBrother(); }
std::shared_ptr<Card> CardAtt(Card& c) { return c.cardAtt(); }
std::shared_ptr<Card> CardWithoutBrotherAtt(Card& c) { return c.cardWithoutBrotherAtt(); }
// Turns a pointer to a member into a function of its own, one for each attribute, because the
// property binding takes a function as template argument. Final<&Card::BattleAttributes::Attack>
// returns c.FinalAttributes.Attack. The member must be an int32_t to match the template parameter;
// an attribute of another type needs its own getter.
template <int32_t Card::BattleAttributes::*M>
int32_t Final(Card& c) {
  return c.FinalAttributes.*M;
}

// Only a missing argument selects the default constructor; any text that is given goes to the
// parsing constructor as it is.
std::shared_ptr<TabFile> NewTabFile(std::optional<std::string> txt) {
  return txt ? std::make_shared<TabFile>(*txt) : std::make_shared<TabFile>();
}
// The three typed readers pass the caller's default straight to TabFile, so a script states its
// own fallback with each cell it reads.
int32_t TabInteger(TabFile& t, int32_t row, int32_t col, int32_t def) { return t.getInteger(row, col, def); }
float TabFloat(TabFile& t, int32_t row, int32_t col, float def) { return t.getFloat(row, col, def); }
std::string TabString(TabFile& t, int32_t row, int32_t col, const std::string& def) { return t.getString(row, col, def); }
int32_t TabRows(TabFile& t) { return t.RowNum(); }

// Returns the shared instance as a plain pointer. Unlike the New functions, which return a
// shared_ptr, this gives the script no share in the object's lifetime.
HandBookManager* HandBook() { return HandBookManager::Instance(); }
// Converts the enumerator to its number, so scripts receive an integer in the order of
// HandBookManager.OwnType.
int32_t HandBookOwnType(HandBookManager& m, int32_t id) { return static_cast<int32_t>(m.GetOwnType(id)); }
// The number is cast without a range check, so the result for a number that names no attribute is
// decided by MagicAttributeConverter.
std::string ConvertAttribute(int32_t attr) { return MagicAttributeConverter::convert(static_cast<MagicAttribute>(attr)); }

// The lambda is handed over while this file's globals are initialised; when it runs is up to
// Registration. The strings are the contract with the scripts: a C++ member can be renamed freely
// as long as its string stays, while changing a string breaks each script that uses it.
const engine::lua::Registration kHeroesExposed([] {
  auto reward = lua::Class<Reward>("Reward");
  // The id limits are published as constants, so scripts can test id ranges with the same bounds
  // as the C++ code instead of repeating the numbers.
  reward.Static<&NewReward>("New")
      .Field<&Reward::Type>("Type")
      .Field<&Reward::Value>("Value")
      .Method<&RewardText>("ToString")
      .Method<&RewardValid>("IsTypeValid")
      .Constant("MIN_CARD_ID", Reward::MIN_CARD_ID)
      .Constant("MAX_CARD_ID", Reward::MAX_CARD_ID)
      .Constant("MIN_ITEM_ID", Reward::MIN_ITEM_ID)
      .Constant("MAX_ITEM_ID", Reward::MAX_ITEM_ID);

  // ID and ItemID are not interchangeable. ItemID keeps the id the item was created with, while ID
  // comes from the template row and is -1 when there is none, so a script can test ID to see
  // whether the item is configured. The last four entries are properties with a getter only.
  lua::Class<Item>("Item")
      .Static<&NewItem>("New")
      .Field<&Item::ID>("ID")
      .Field<&Item::ItemID>("ItemID")
      .Field<&Item::Index>("Index")
      .Field<&Item::ItemType>("ItemType")
      .Field<&Item::Num>("Num")
      .Field<&Item::NumOwned>("NumOwned")
      .Field<&Item::Stat>("Stat")
      .Field<&Item::Star>("Star")
      .Field<&Item::UpgradeLevel>("UpgradeLevel")
      .Field<&Item::AdvanceLevel>("AdvanceLevel")
      .Field<&Item::Exp>("Exp")
      .Field<&Item::SubType>("SubType")
      .Property<&ItemQuality>("Quality")
      .Property<&ItemName>("Name")
      .Property<&ItemIcon>("IconUrl")
      .Property<&ItemDescription>("Description");

  // The dotted name mirrors the C++ nesting, as do the other nested types and enumerations below.
  lua::Class<Card::CardSkillInfo>("Card.CardSkillInfo")
      .Field<&Card::CardSkillInfo::SkillID>("SkillID")
      .Field<&Card::CardSkillInfo::Exp>("Exp");

  // Some script names differ from the C++ ones. "CurLife" is the card's own Life field, while
  // "Life" reads FinalAttributes.Life: with 300 and 1000 in them, a script sees CurLife 300 and
  // Life 1000. CriticalRate is exposed as "Critical", ThornsDamage as "FeedbackDamage",
  // Regeneration as "LifeResponse", and SkillIncrease and SkillReduce gain the ending "Damage".
  // The final attributes have getters only; BrotherIndex is the one property here that also has a
  // setter.
  lua::Class<Card>("Card")
      .Static<&NewCard>("New")
      .Static<&CopyCard>("Copy")
      .Field<&Card::ID>("ID")
      .Field<&Card::Index>("Index")
      .Field<&Card::UUID>("UUID")
      .Field<&Card::Name>("Name")
      .Field<&Card::Level>("Level")
      .Field<&Card::Star>("Star")
      .Field<&Card::UpgradeLevel>("UpgradeLevel")
      .Field<&Card::Experience>("Experience")
      .Property<&CardMaxExp>("MaxExperience")
      .Field<&Card::Quality>("Quality")
      .Field<&Card::Life>("CurLife")
      .Field<&Card::ExecuteLimit>("ExecuteLimit")
      .Field<&Card::BattlePoint>("BattlePoint")
      .Field<&Card::BattlePointSelfOnly>("BattlePointSelfOnly")
      .Property<&CardBpWithout>("BattlePointWithOutBrother")
      .Property<&CardBrother, &CardSetBrother>("BrotherIndex")
      .Field<&Card::Skills>("Skills")
      .Field<&Card::ExtraSkills>("ExtraSkills")
      .Field<&Card::SubType>("SubType")
      .Property<&Final<&Card::BattleAttributes::Life>>("Life")
      .Property<&Final<&Card::BattleAttributes::Attack>>("Attack")
      .Property<&Final<&Card::BattleAttributes::Defense>>("Defense")
      .Property<&Final<&Card::BattleAttributes::BasePower>>("BasePower")
      .Property<&Final<&Card::BattleAttributes::Spirituality>>("Spirituality")
      .Property<&Final<&Card::BattleAttributes::Strength>>("Strength")
      .Property<&Final<&Card::BattleAttributes::Agility>>("Agility")
      .Property<&Final<&Card::BattleAttributes::Intellect>>("Intellect")
      .Property<&Final<&Card::BattleAttributes::IncreaseDamage>>("IncreaseDamage")
      .Property<&Final<&Card::BattleAttributes::ReduceDamage>>("ReduceDamage")
      .Property<&Final<&Card::BattleAttributes::Will>>("Will")
      .Property<&Final<&Card::BattleAttributes::Concentration>>("Concentration")
      .Property<&Final<&Card::BattleAttributes::CriticalRate>>("Critical")
      .Property<&Final<&Card::BattleAttributes::AntiCriticalRate>>("AntiCriticalRate")
      .Property<&Final<&Card::BattleAttributes::CriticalDamage>>("CriticalDamage")
      .Property<&Final<&Card::BattleAttributes::HealingRate>>("HealingRate")
      .Property<&Final<&Card::BattleAttributes::Physique>>("Physique")
      .Property<&Final<&Card::BattleAttributes::SkillIncrease>>("SkillIncreaseDamage")
      .Property<&Final<&Card::BattleAttributes::SkillReduce>>("SkillReduceDamage")
      .Property<&Final<&Card::BattleAttributes::ThornsDamage>>("FeedbackDamage")
      .Property<&Final<&Card::BattleAttributes::Regeneration>>("LifeResponse")
      .Property<&CardAtt>("cardAtt")
      .Property<&CardWithoutBrotherAtt>("cardWithoutBrotherAtt")
      .Method<&CardEquipments>("GetEquipItems")
      .Method<&Card::UpdataCardAttr>("UpdataCardAttr")
      .Method<&Card::UpdataCardAttribute>("UpdataCardAttribute")
      .Method<&Card::UpdataAttributeForReadyBattle>("UpdataAttributeForReadyBattle");

  // Both spellings of each name are bound to the same member, so a value written through "pos" is
  // read back through "Pos". Scripts may use either, and dropping one would break those that rely
  // on it.
  lua::Class<Team::PosTeamInfo>("Team.PosTeamInfo")
      .Field<&Team::PosTeamInfo::pos>("pos")
      .Field<&Team::PosTeamInfo::index>("index")
      .Field<&Team::PosTeamInfo::pos>("Pos")
      .Field<&Team::PosTeamInfo::index>("Index");

  // RowNum is a method in C++ but a property here, so scripts read it without a call.
  lua::Class<TabFile>("TabFile")
      .Static<&NewTabFile>("New")
      .Property<&TabRows>("RowNum")
      .Method<&TabInteger>("getInteger")
      .Method<&TabFloat>("getFloat")
      .Method<&TabString>("getString");

  // There is no New, so scripts get the manager through Instance. isHero is a field of that shared
  // object, and a script that changes it changes it for all other users as well.
  lua::Class<HandBookManager>("HandBookManager")
      .Static<&HandBook>("Instance")
      .Field<&HandBookManager::isHero>("isHero")
      .Method<&HandBookOwnType>("GetOwnType");

  lua::Class<MagicAttributeConverter>("MagicAttributeConverter").Static<&ConvertAttribute>("convert");
  // Registers the type name alone, without enumerator names. Scripts pass attributes to convert as
  // numbers.
  lua::Class<MagicAttribute>("MagicAttribute");

  // The pairs are written by hand here and in the enumerations below, so a new enumerator stays
  // invisible to scripts until it is added. The compiler checks the value of a pair but not its
  // string, and a misspelt string simply becomes a different script name.
  lua::Enumeration<Item::Type>("Item.Type", {{"IMT_Unknown", Item::Type::IMT_Unknown},
                                        {"IMT_NormalEquip", Item::Type::IMT_NormalEquip},
                                        {"IMT_SpecialEquip", Item::Type::IMT_SpecialEquip},
                                        {"IMT_Box", Item::Type::IMT_Box},
                                        {"IMT_Consumable", Item::Type::IMT_Consumable},
                                        {"IMT_Material", Item::Type::IMT_Material},
                                        {"IMT_UseableConsumable", Item::Type::IMT_UseableConsumable},
                                        {"IMT_Fragment", Item::Type::IMT_Fragment},
                                        {"IMT_Rune", Item::Type::IMT_Rune},
                                        {"IMT_Remains", Item::Type::IMT_Remains},
                                        {"IMT_Count", Item::Type::IMT_Count}});
  // These are the values held by the Item field "Stat"; the enumeration and the field have
  // different names.
  lua::Enumeration<Item::Status>("Item.Status", {{"S_Unknown", Item::Status::S_Unknown},
                                            {"S_InBag", Item::Status::S_InBag},
                                            {"S_InCard", Item::Status::S_InCard},
                                            {"S_InItem", Item::Status::S_InItem},
                                            {"S_InRune", Item::Status::S_InRune}});
  lua::Enumeration<Skill::Type>("Skill.Type", {{"T_Unknown", Skill::Type::T_Unknown},
                                          {"T_Normal", Skill::Type::T_Normal},
                                          {"T_PassivePhyImm", Skill::Type::T_PassivePhyImm},
                                          {"T_Summon", Skill::Type::T_Summon},
                                          {"T_PassiveHiddenWeaknesses", Skill::Type::T_PassiveHiddenWeaknesses}});
  using CardSubType = enum Card::SubType;
  // The alias above needs the enum keyword because Card also has a data member called SubType,
  // which hides the type of the same name. Plain Card::SubType would mean the member.
  lua::Enumeration<CardSubType>("Card.SubType", {{"ST_Unknown", CardSubType::ST_Unknown},
                                            {"ST_Strength", CardSubType::ST_Strength},
                                            {"ST_Agility", CardSubType::ST_Agility},
                                            {"ST_Intellect", CardSubType::ST_Intellect}});
  lua::Enumeration<Card::SpiritAttrType>("Card.SpiritAttrType",
                                    {{"SAT_Attack", Card::SpiritAttrType::SAT_Attack},
                                     {"SAT_Life", Card::SpiritAttrType::SAT_Life},
                                     {"SAT_PhysicsDefense", Card::SpiritAttrType::SAT_PhysicsDefense},
                                     {"SAT_MagicDefense", Card::SpiritAttrType::SAT_MagicDefense}});
  // Names the numbers that GetOwnType returns to scripts.
  lua::Enumeration<HandBookManager::OwnType>("HandBookManager.OwnType",
                                        {{"CanCompose", HandBookManager::OwnType::CanCompose},
                                         {"InTeam", HandBookManager::OwnType::InTeam},
                                         {"OtherHave", HandBookManager::OwnType::OtherHave},
                                         {"UnActive", HandBookManager::OwnType::UnActive}});
  lua::Enumeration<RedDotType>("RedDotType", {{"WCDT_Mail", RedDotType::WCDT_Mail},
                                         {"WCDT_Guild", RedDotType::WCDT_Guild},
                                         {"WCDT_ActivityDungeon", RedDotType::WCDT_ActivityDungeon},
                                         {"WCDT_SignIn", RedDotType::WCDT_SignIn},
                                         {"WCDT_CardDraw", RedDotType::WCDT_CardDraw},
                                         {"WCDT_GorunDraw", RedDotType::WCDT_GorunDraw},
                                         {"WCDT_ItemDraw", RedDotType::WCDT_ItemDraw},
                                         {"WCDT_Search", RedDotType::WCDT_Search},
                                         {"WCDT_Task", RedDotType::WCDT_Task},
                                         {"WCDT_Friend", RedDotType::WCDT_Friend},
                                         {"WCDT_BrennorGorun", RedDotType::WCDT_BrennorGorun},
                                         {"WCDT_GuildWar", RedDotType::WCDT_GuildWar},
                                         {"WCDT_TimingVitality", RedDotType::WCDT_TimingVitality},
                                         {"WCDT_GuildDungeonProgressReward", RedDotType::WCDT_GuildDungeonProgressReward},
                                         {"WCDT_SurvivalTask", RedDotType::WCDT_SurvivalTask},
                                         {"WCDT_Chat_Whisper", RedDotType::WCDT_Chat_Whisper},
                                         {"WCDT_Chat_World", RedDotType::WCDT_Chat_World},
                                         {"WCDT_Chat_Guild", RedDotType::WCDT_Chat_Guild},
                                         {"WCDT_Chat_Team", RedDotType::WCDT_Chat_Team},
                                         {"WCDT_Chat_System", RedDotType::WCDT_Chat_System},
                                         {"WCDT_MainTeam", RedDotType::WCDT_MainTeam},
                                         {"WCDT_CardBook", RedDotType::WCDT_CardBook},
                                         {"WCDT_GorunBook", RedDotType::WCDT_GorunBook},
                                         {"WCDT_GorunKiller", RedDotType::WCDT_GorunKiller},
                                         {"WCDT_CanUseBagItem", RedDotType::WCDT_CanUseBagItem},
                                         {"WCDT_SearchEventPoint", RedDotType::WCDT_SearchEventPoint},
                                         {"WCDT_SearchGorunTeam", RedDotType::WCDT_SearchGorunTeam},
                                         {"WCDT_Brother", RedDotType::WCDT_Brother},
                                         {"WCDT_FirstCharge", RedDotType::WCDT_FirstCharge}});
});

}  // namespace
}  // namespace yarv

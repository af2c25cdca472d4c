// Script exposure of the legacy template sets, which only scripts make and load, and of their
// templates. A set's loadConfig takes a text table, or row-serialized bytes when its second
// argument is true (loadConfigBytes takes the bytes alone); the skill set's loadConfig with a
// second text is its two-table load. Templates travel as objects: a derived skill read twice is
// the same object.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "frame/LuaValue.h"
#include "legacy/TemplateSets.h"

namespace yarv {
namespace {

using ClientCore::ActivityRule;
using ClientCore::ActivityRuleSet;
using ClientCore::CardTemplate;
using ClientCore::CardTemplateSet;
using ClientCore::ItemTemplate;
using ClientCore::ItemTemplateSet;
using ClientCore::SkillTemplate;
using ClientCore::SkillTemplateSet;

// A Lua string's bytes, valid only during the call.
std::span<const uint8_t> TemplateBytesOf(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// True when the optional second argument of loadConfig asks for the row-serialized form (true);
// nil and false ask for the text form.
bool TemplatePackedArg(const Value& packed, const char* who) {
  if (packed.IsNone()) return false;
  if (const auto flag = packed.Get<bool>()) return *flag;
  throw std::invalid_argument(std::string(who) +
                              ": the second argument is true (row-serialized bytes), false or nil (a text table)");
}

template <class Set>
void TemplateSetLoad(Set& set, const std::string& data, const Value& packed) {
  if (TemplatePackedArg(packed, "loadConfig")) {
    set.loadConfig(TemplateBytesOf(data));
  } else {
    set.loadConfig(data);
  }
}
template <class Set>
void TemplateSetLoadBytes(Set& set, const std::string& bytes) {
  set.loadConfig(TemplateBytesOf(bytes));
}

// The skill set's loadConfig: a second text makes it the two-table load.
void SkillSetLoad(SkillTemplateSet& set, const std::string& data, const Value& second) {
  if (const auto values = second.Get<std::string>()) {
    set.loadConfig(data, *values);
    return;
  }
  TemplateSetLoad(set, data, second);
}
void SkillSetLoadTables(SkillTemplateSet& set, const std::string& skills, const std::string& values) {
  set.loadConfig(skills, values);
}

// The suit's own list; nil when no template has the suit id.
std::optional<ClientCore::ItemTemplateList> ItemTemplatesByTier(ItemTemplateSet& set, int32_t tierID) {
  const ClientCore::ItemTemplateList* list = set.getItemTemplateByTierID(tierID);
  if (!list) return std::nullopt;
  return *list;
}

std::string CardTemplateName(CardTemplateSet& set, int32_t id) { return set.getCardTemplate(id)->Name; }
std::string SkillTemplateName(SkillTemplateSet& set, int32_t id) { return set.getSkillTemplate(id)->Name; }
std::string ItemTemplateName(ItemTemplateSet& set, int32_t id) { return set.getItemTemplate(id)->Name; }
std::string ActivityRuleText(ActivityRuleSet& set, int32_t id) { return set.GetActivityRule(id)->RuleContent; }

// The item template's columns that have setters (the shared columns sit in its base).
constexpr auto kItemTemplateColumns = engine::lua::Fields(
    ENGINE_LUA_FIELD(ItemTemplate, ID), ENGINE_LUA_FIELD(ItemTemplate, ItemType),
    ENGINE_LUA_FIELD(ItemTemplate, SubType), ENGINE_LUA_FIELD(ItemTemplate, Name),
    ENGINE_LUA_FIELD(ItemTemplate, Quality), ENGINE_LUA_FIELD(ItemTemplate, Star),
    ENGINE_LUA_FIELD(ItemTemplate, MaxNum), ENGINE_LUA_FIELD(ItemTemplate, LevelLimitation),
    ENGINE_LUA_FIELD(ItemTemplate, JobLimitation), ENGINE_LUA_FIELD(ItemTemplate, AvailableTime),
    ENGINE_LUA_FIELD(ItemTemplate, InvalidTime), ENGINE_LUA_FIELD(ItemTemplate, SellPrice),
    ENGINE_LUA_FIELD(ItemTemplate, DropSpar), ENGINE_LUA_FIELD(ItemTemplate, SuitID),
    ENGINE_LUA_FIELD(ItemTemplate, SpecialID), ENGINE_LUA_FIELD(ItemTemplate, UpgradeLevel),
    ENGINE_LUA_FIELD(ItemTemplate, AdvanceLevel));
std::string ItemTemplateIconUrl(const ItemTemplate& t) { return t.IconUrl; }
std::string ItemTemplateIconName(const ItemTemplate& t) { return t.IconName; }
std::string ItemTemplateDescription(const ItemTemplate& t) { return t.Description; }
std::string ItemTemplateText(const ItemTemplate& t) { return t.Name; }
std::map<MagicAttribute, int32_t> ItemTemplateAttributes(const ItemTemplate& t) {
  return {t.Attributes.begin(), t.Attributes.end()};
}
void SetItemTemplateAttributes(ItemTemplate& t, const std::map<MagicAttribute, int32_t>& attributes) {
  AttributeMap out;
  for (const auto& [type, value] : attributes) out[type] = value;
  t.Attributes = std::move(out);
}

const engine::lua::Registration kTemplateSetsExposed([] {
  lua::Class<CardTemplate>("ClientCore.CardTemplate").Fields<CardTemplate::kLuaFields>();
  lua::Class<SkillTemplate>("ClientCore.SkillTemplate").Fields<SkillTemplate::kLuaFields>();
  lua::Class<ActivityRule>("ClientCore.ActivityRule").Fields<ActivityRule::kLuaFields>();
  lua::Class<ItemTemplate>("ClientCore.ItemTemplate")
      .Fields<kItemTemplateColumns>()
      .Property<&ItemTemplateAttributes, &SetItemTemplateAttributes>("Attributes")
      .Property<&ItemTemplateIconUrl>("IconUrl")
      .Property<&ItemTemplateIconName>("IconName")
      .Property<&ItemTemplateDescription>("Description")
      .Method<&ItemTemplateText>("ToString");

  lua::Class<CardTemplateSet>("ClientCore.CardTemplateSet")
      .Static<&CardTemplateSet::Create>("Create")
      .Static<&CardTemplateSet::Instance>("Instance")
      .Method<&TemplateSetLoad<CardTemplateSet>>("loadConfig")
      .Method<&TemplateSetLoadBytes<CardTemplateSet>>("loadConfigBytes")
      .Method<&CardTemplateSet::processOneLine>("processOneLine")
      .Method<&CardTemplateSet::getCardTemplate>("getCardTemplate")
      .Method<&CardTemplateName>("getCardName")
      .Property<&CardTemplateSet::Cards>("Cards");
  lua::Class<SkillTemplateSet>("ClientCore.SkillTemplateSet")
      .Static<&SkillTemplateSet::Create>("Create")
      .Static<&SkillTemplateSet::Instance>("Instance")
      .Method<&SkillSetLoad>("loadConfig")
      .Method<&TemplateSetLoadBytes<SkillTemplateSet>>("loadConfigBytes")
      .Method<&SkillSetLoadTables>("loadConfigTables")
      .Method<&SkillTemplateSet::processOneLine>("processOneLine")
      .Method<&SkillTemplateSet::getSkillTemplate>("getSkillTemplate")
      .Method<&SkillTemplateName>("getSkillName")
      .Property<&SkillTemplateSet::Skills>("Skills");
  lua::Class<ItemTemplateSet>("ClientCore.ItemTemplateSet")
      .Static<&ItemTemplateSet::Create>("Create")
      .Static<&ItemTemplateSet::Instance>("Instance")
      .Method<&TemplateSetLoad<ItemTemplateSet>>("loadConfig")
      .Method<&TemplateSetLoadBytes<ItemTemplateSet>>("loadConfigBytes")
      .Method<&ItemTemplateSet::processOneLine>("processOneLine")
      .Method<&ItemTemplateSet::getItemTemplate>("getItemTemplate")
      .Method<&ItemTemplatesByTier>("getItemTemplateByTierID")
      .Method<&ItemTemplateName>("getItemName")
      .Property<&ItemTemplateSet::Items>("Items");
  lua::Class<ActivityRuleSet>("ClientCore.ActivityRuleSet")
      .Static<&ActivityRuleSet::Create>("Create")
      .Static<&ActivityRuleSet::Instance>("Instance")
      .Method<&ActivityRuleSet::loadConfig>("loadConfig")
      .Method<&ActivityRuleSet::GetActivityRule>("GetActivityRule")
      .Method<&ActivityRuleText>("GetActivityRuleText")
      .Property<&ActivityRuleSet::ActivitiesRule>("ActivitiesRule");
});

}  // namespace
}  // namespace yarv

// Script exposure of the legacy handlers' registration and of the legacy template sets, which
// only scripts make and load.
#include <string>

#include "frame/LuaValue.h"
#include "legacy/HalidomSystem.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/TemplateSets.h"

namespace yarv {
namespace {

void CardSetLoadText(ClientCore::CardTemplateSet& set, const std::string& txt) { set.loadConfig(txt); }
void SkillSetLoadText(ClientCore::SkillTemplateSet& set, const std::string& txt) { set.loadConfig(txt); }
void SkillSetLoadTables(ClientCore::SkillTemplateSet& set, const std::string& skills, const std::string& values) {
  set.loadConfig(skills, values);
}
void ItemSetLoadText(ClientCore::ItemTemplateSet& set, const std::string& txt) { set.loadConfig(txt); }
std::string CardTemplateName(ClientCore::CardTemplateSet& set, int32_t id) { return set.getCardTemplate(id)->Name; }
std::string SkillTemplateName(ClientCore::SkillTemplateSet& set, int32_t id) { return set.getSkillTemplate(id)->Name; }
std::string ItemTemplateName(ClientCore::ItemTemplateSet& set, int32_t id) { return set.getItemTemplate(id)->Name; }
std::string ActivityRuleText(ClientCore::ActivityRuleSet& set, int32_t id) {
  return set.GetActivityRule(id)->RuleContent;
}

// The halidom enchant tables: text loads (the packed-row loads are not a script's).
void HalidomBaseExpLoadText(HalidomSystem::EnchantBaseExp& t, const std::string& txt) { t.loadConfig(txt); }
void HalidomExpParamsLoadText(HalidomSystem::EnchantExpParams& t, const std::string& txt) { t.loadConfig(txt); }
void HalidomExtraExpLoadText(HalidomSystem::EnchantExtraExp& t, const std::string& txt) { t.loadConfig(txt); }
void HalidomExpLoadText(HalidomSystem::EnchantExp& t, const std::string& txt) { t.loadConfig(txt); }

[[maybe_unused]] const bool kHalidomTablesExposed = [] {
  using HS = HalidomSystem;
  lua::Class<HS::EnchantBaseExp>("HalidomSystem.EnchantBaseExp")
      .Static<&HS::EnchantBaseExp::Create>("Create")
      .Static<&HS::EnchantBaseExp::Instance>("Instance")
      .Method<&HalidomBaseExpLoadText>("loadConfig")
      .Method<&HS::EnchantBaseExp::getParam>("getParam");
  lua::Class<HS::EnchantExpParams>("HalidomSystem.EnchantExpParams")
      .Static<&HS::EnchantExpParams::Create>("Create")
      .Static<&HS::EnchantExpParams::Instance>("Instance")
      .Method<&HalidomExpParamsLoadText>("loadConfig")
      .Method<&HS::EnchantExpParams::getParam>("getParam");
  lua::Class<HS::EnchantExtraExp>("HalidomSystem.EnchantExtraExp")
      .Static<&HS::EnchantExtraExp::Create>("Create")
      .Static<&HS::EnchantExtraExp::Instance>("Instance")
      .Method<&HalidomExtraExpLoadText>("loadConfig")
      .Method<&HS::EnchantExtraExp::getParam>("getParam");
  lua::Class<HS::EnchantExp>("HalidomSystem.EnchantExp")
      .Static<&HS::EnchantExp::Create>("Create")
      .Static<&HS::EnchantExp::Instance>("Instance")
      .Method<&HalidomExpLoadText>("loadConfig")
      .Method<&HS::EnchantExp::getExperience>("getExperience")
      .Method<&HS::EnchantExp::getWorthExperience>("getWorthExperience")
      .Method<&HS::EnchantExp::buildWorthExp>("buildWorthExp");
  return true;
}();

[[maybe_unused]] const bool kLegacyExposeRegistered = [] {
  lua::Class<LegacyHandlers>("LegacyHandlers").Static<&LegacyHandlers::Register>("Register");
  lua::Class<ClientCore::CardTemplateSet>("ClientCore.CardTemplateSet")
      .Static<&ClientCore::CardTemplateSet::Create>("Create")
      .Static<&ClientCore::CardTemplateSet::Instance>("Instance")
      .Method<&CardSetLoadText>("loadConfig")
      .Method<&CardTemplateName>("getCardName");
  lua::Class<ClientCore::SkillTemplateSet>("ClientCore.SkillTemplateSet")
      .Static<&ClientCore::SkillTemplateSet::Create>("Create")
      .Static<&ClientCore::SkillTemplateSet::Instance>("Instance")
      .Method<&SkillSetLoadText>("loadConfig")
      .Method<&SkillSetLoadTables>("loadConfigTables")
      .Method<&SkillTemplateName>("getSkillName");
  lua::Class<ClientCore::ItemTemplateSet>("ClientCore.ItemTemplateSet")
      .Static<&ClientCore::ItemTemplateSet::Create>("Create")
      .Static<&ClientCore::ItemTemplateSet::Instance>("Instance")
      .Method<&ItemSetLoadText>("loadConfig")
      .Method<&ItemTemplateName>("getItemName");
  lua::Class<ClientCore::ActivityRuleSet>("ClientCore.ActivityRuleSet")
      .Static<&ClientCore::ActivityRuleSet::Create>("Create")
      .Static<&ClientCore::ActivityRuleSet::Instance>("Instance")
      .Method<&ClientCore::ActivityRuleSet::loadConfig>("loadConfig")
      .Method<&ActivityRuleText>("GetActivityRuleText");
  return true;
}();

}  // namespace
}  // namespace yarv

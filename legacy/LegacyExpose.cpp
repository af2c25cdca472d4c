// Script exposure of the legacy handlers' registration and of the legacy template sets, which
// only scripts make and load.
#include <string>

#include "frame/LuaValue.h"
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

/*
 * Lets object templates create components by type name through TypeRegistry; the resolver is
 * installed during static initialisation.
 */
#include "assets/TemplateComponents.h"

#include "core/HotFix.h"

namespace yarv {

void UseTypeRegistryForTemplates() {
  YARV_HOTFIX_VOID("TemplateComponents.UseTypeRegistryForTemplates");
  engine::ComponentFactory::SetResolver([](engine::SceneObject& object, std::string_view type) -> engine::Component* {
    const TypeDesc* desc = TypeRegistry::Find(type);
    // An unknown name, or a type without an add function, yields null.
    return desc && desc->addComponent ? desc->addComponent(&object) : nullptr;
  });
}

namespace {
[[maybe_unused]] const bool g_resolverInstalled = [] {
  UseTypeRegistryForTemplates();
  return true;
}();
}  // namespace

}  // namespace yarv

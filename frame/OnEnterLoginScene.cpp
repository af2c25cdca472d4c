/*
 * Registers the component's type and its JSON fields during static initialization, so no other
 * code has to call for it.
 */
#include "frame/OnEnterLoginScene.h"

#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace yarv {

YARV_REGISTER_TYPE(OnEnterLoginScene);

namespace {
[[maybe_unused]] const bool g_onEnterLoginSceneRegistered = [] {
  engine::RegisterJsonFields<OnEnterLoginScene>(std::string(OnEnterLoginScene::kTypeName));
  return true;
}();
}  // namespace

}  // namespace yarv

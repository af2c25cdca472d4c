#include "frame/OnEnterLoginScene.h"

#include "engine/ObjectTemplate.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(OnEnterLoginScene);

namespace {
[[maybe_unused]] const bool g_registered = [] {
  engine::ComponentFactory::Register<OnEnterLoginScene>(std::string(OnEnterLoginScene::kTypeName));
  return true;
}();
}  // namespace

}  // namespace yarv

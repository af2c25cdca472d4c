/*
 * Registers the component and its JSON fields during static initialization; on start it has the
 * engine destroy its object after kLifeSeconds.
 */
#include "frame/OnEnterScene.h"

#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace yarv {

YARV_REGISTER_TYPE(OnEnterScene);

namespace {
[[maybe_unused]] const bool g_onEnterSceneRegistered = [] {
  engine::RegisterJsonFields<OnEnterScene>(std::string(OnEnterScene::kTypeName));
  return true;
}();
}  // namespace

void OnEnterScene::OnStart() { engine::Engine::Current().Destroy(Object(), kLifeSeconds); }

}  // namespace yarv

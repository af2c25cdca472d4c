// Fills the entity layer's slots: the actor registry and the scene camera.

#include "fightview/ActorManager.h"
#include "fightview/SceneCamera.h"
#include "entity/Entity.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kEntitySlotsFilled = [] {
  auto& slots = Game::EntitySlots::Get();
  slots.addNewEntity = [](int32_t id, Game::Entity* entity) { ActorManager::Instance()->AddNewEntity(id, entity); };
  slots.sceneCameraObject = []() -> engine::SceneObject* {
    SceneCamera* camera = SceneCamera::sceneCamera();
    return camera ? camera->Object() : nullptr;
  };
  slots.setFirstExCamera = [](engine::Transform* anchor) {
    if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->SetExCamera(anchor, SceneCamera::ECameraSequence::First, true);
  };
  return true;
}();

}  // namespace
}  // namespace yarv

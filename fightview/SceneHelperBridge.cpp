// Fills the UI helpers' scene slot with the scene camera.

#include "fightview/SceneCamera.h"
#include "ui/SceneHelperSlots.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kSceneHelperSlotsFilled = [] {
  SceneHelperSlots::Get().sceneCamera = []() -> engine::Component* { return SceneCamera::sceneCamera(); };
  return true;
}();

}  // namespace
}  // namespace yarv

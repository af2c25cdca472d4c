#pragma once
// What the UI helpers need of the scene above them: the scene camera component. Filled by the
// fight presentation when it initialises; an empty slot answers none.

#include <functional>

namespace engine {
class Component;
}  // namespace engine

namespace yarv {

struct SceneHelperSlots {
  // The running scene's camera component (Global.sceneCamera), or null.
  std::function<engine::Component*()> sceneCamera;

  static SceneHelperSlots& Get();
};

}  // namespace yarv

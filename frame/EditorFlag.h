#pragma once
// Marks a scene object as an editing aid: its marker mesh is switched off when the object
// starts, so it is not drawn while the game runs.

#include <string_view>

#include "engine/Object.h"  // Ref
#include "engine/Renderer.h"
#include "frame/GameModule.h"

namespace yarv {

class EditorFlag : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "EditorFlag";

  // The marker mesh, set by the scene.
  engine::Ref<engine::MeshRenderer> meshRenderer;

 protected:
  void OnStart() override;
};

}  // namespace yarv

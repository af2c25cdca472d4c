#pragma once
// Marks a scene object as an editing aid: its marker mesh is switched off when the object
// starts, so it is not drawn while the game runs.

#include <string_view>
#include <tuple>

#include "engine/Object.h"  // Ref
#include "engine/Renderer.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class EditorFlag : public engine::Cloneable<EditorFlag, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "EditorFlag";

  // The marker mesh, set by the scene (its template).
  engine::Ref<engine::MeshRenderer> meshRenderer;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("meshRenderer", &EditorFlag::meshRenderer)); }

  // A copy's marker inside the copied tree is the copy's own.
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;
};

}  // namespace yarv

/*
 * Registers the type and its template field during static initialization; at run time a copy first
 * has its renderer reference remapped, and the start callback then disables whatever renderer is
 * referenced.
 */
#include "frame/EditorFlag.h"

#include <string>

#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(EditorFlag);

namespace {
[[maybe_unused]] const bool kEditorFlagFields = [] {
  engine::RegisterTemplateFields<EditorFlag>(std::string(EditorFlag::kTypeName));
  return true;
}();
}  // namespace

void EditorFlag::RemapReferences(const engine::CloneMap& map) {
  // A renderer outside the copied tree is not in the map, so the copy goes on sharing it with the
  // source.
  if (auto it = map.find(meshRenderer.get()); it != map.end()) meshRenderer = static_cast<engine::MeshRenderer*>(it->second);
}

void EditorFlag::OnStart() {
  if (engine::MeshRenderer* r = meshRenderer.get()) r->SetEnabled(false);
}

}  // namespace yarv

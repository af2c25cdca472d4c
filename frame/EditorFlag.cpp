#include "frame/EditorFlag.h"

namespace yarv {

YARV_REGISTER_TYPE(EditorFlag);

void EditorFlag::OnStart() {
  if (engine::MeshRenderer* r = meshRenderer.get()) r->SetEnabled(false);
}

}  // namespace yarv

/*
 * Passes a view index on to the NewViewSetting of an object, and does nothing when the transform,
 * its object or that component is missing.
 */
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/NewViewSetting.h"

namespace yarv {

void UIComponents::SetViewIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetViewIndex", trans, index);
  if (!trans || !trans->Object()) return;
  if (NewViewSetting* views = trans->Object()->GetComponent<NewViewSetting>()) views->SetByIndex(index);
}

}  // namespace yarv

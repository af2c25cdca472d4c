/*
 * Attaches a finger-slide detector to an object, reusing the one already there, and hands it the
 * caller's callback; Init runs before InitData on every call, and a missing object is ignored.
 */
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/GestureWidgets.h"

namespace yarv {

void UIComponents::SetFingerSlidingDirection(engine::Transform* obj,
                                             engine::Delegate<EnumCenter::FingerSlidingDirType> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetFingerSlidingDirection", obj, callBack);
  if (!obj || !obj->Object()) return;
  auto* widget = obj->Object()->GetComponent<NewFingerSlidingDirection>();
  if (!widget) widget = obj->Object()->AddComponent<NewFingerSlidingDirection>();
  widget->Init();
  widget->InitData(callBack);
}

}  // namespace yarv

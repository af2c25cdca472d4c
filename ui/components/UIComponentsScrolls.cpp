#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/ScrollHelpers.h"

namespace yarv {

namespace {

template <class W>
W* Ensure(engine::Transform* obj) {
  if (!obj || !obj->Object()) return nullptr;
  auto* widget = obj->Object()->GetComponent<W>();
  return widget ? widget : obj->Object()->AddComponent<W>();
}

}  // namespace

void UIComponents::SetScrollbarValueChange(engine::Transform* trans, engine::Delegate<float> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetScrollbarValueChange", trans, callBack);
  auto* widget = Ensure<NewScrollbarValueChange>(trans);
  if (!widget) return;
  widget->Init();
  widget->SetScrollBarCallBack(callBack);
}

}  // namespace yarv

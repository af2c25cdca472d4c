/*
 * Reports the toggle's state as it stands at the moment of the call, not a stored copy, so a
 * listener that wants the current choice can take isOn from the notice as it is.
 */
#include "ui/widgets/modes/EndlessTowerBuffsItem.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(EndlessTowerBuffsItem);

void EndlessTowerBuffsItem::OnSelect() {
  YARV_HOTFIX_VOID("EndlessTowerBuffsItem.OnSelect", this);
  const engine::SceneObject* obj = Object();
  const auto* toggle = obj ? obj->GetComponent<engine::Toggle>() : nullptr;
  const bool isOn = toggle && toggle->isOn();
  EventCenter::Instance()->SendNotify(EEventKey::EndlessTowerBuffChoose, {Value(index), Value(isOn)});
}

}  // namespace yarv

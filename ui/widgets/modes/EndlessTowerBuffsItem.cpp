#include "ui/widgets/modes/EndlessTowerBuffsItem.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(EndlessTowerBuffsItem);

namespace {
[[maybe_unused]] const bool kEndlessTowerBuffsItemExposed = [] {
  lua::Class<EndlessTowerBuffsItem>("EndlessTowerBuffsItem")
      .Method<&EndlessTowerBuffsItem::OnSelect>("OnSelect")
      .Field<&EndlessTowerBuffsItem::index>("index");
  return true;
}();
}  // namespace

void EndlessTowerBuffsItem::OnSelect() {
  YARV_HOTFIX_VOID("EndlessTowerBuffsItem.OnSelect", this);
  const engine::SceneObject* obj = Object();
  const auto* toggle = obj ? obj->GetComponent<engine::Toggle>() : nullptr;
  const bool isOn = toggle && toggle->isOn();
  EventCenter::Instance()->SendNotify(EEventKey::EndlessTowerBuffChoose, {Value(index), Value(isOn)});
}

}  // namespace yarv

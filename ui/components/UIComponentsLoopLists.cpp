// Loop-list wiring of UIComponents.
#include "core/HotFix.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "ui/UIComponents.h"

namespace yarv {

// Announces the item on the event bus as transform, type as text, index; listeners depend on that
// order. A null item is still announced, with an empty first value, while without a bus nothing is
// sent.
void UIComponents::SetLoopListItem(engine::SceneObject* item, int32_t index, EnumCenter::LoopListType type) {
  YARV_HOTFIX_VOID("UIComponents.SetLoopListItem", item, index, type);
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  const Value trans = item ? Value(engine::Ref<engine::Transform>(item->GetTransform())) : Value();
  bus->SendNotify(EEventKey::OnSetLoopListItem,
                  {trans, Value(EnumTraits<EnumCenter::LoopListType>::ToText(type)), Value(index)});
}

}  // namespace yarv

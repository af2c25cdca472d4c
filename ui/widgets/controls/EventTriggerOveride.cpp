/*
 * Relays pointer and selection events of a UI object to optional callbacks, each handed the
 * trigger's own object. Pointer down and up also set and clear a shared flag that the frame update
 * polls to repeat the press callback.
 */
#include "ui/widgets/controls/EventTriggerOveride.h"

#include "core/LogUtils.h"
#include "engine/SceneObject.h"

namespace yarv {

EventTriggerOveride* EventTriggerOveride::GetOrAddTrigger(engine::Transform* transform) {
  if (!transform) return nullptr;
  engine::SceneObject* obj = transform->Object();
  // Reusing the component keeps the callbacks already set on it when several callers ask for the
  // same object's trigger.
  if (auto* existing = obj->GetComponent<EventTriggerOveride>()) return existing;
  return obj->AddComponent<EventTriggerOveride>();
}

void EventTriggerOveride::Call(const VoidDelegate& call) {
  if (call) call(Object());
}

void EventTriggerOveride::OnPress() { Call(onPress); }

void EventTriggerOveride::OnPointerClick(const engine::PointerEventData&) {
  LogUtils::Log("the button has been clicked");
  // Tested here only for the log line; Call skips an empty delegate by itself.
  if (!onClick) {
    LogUtils::Log("the onclick is null");
    return;
  }
  Call(onClick);
}

void EventTriggerOveride::OnPointerDown(const engine::PointerEventData&) {
  // Set before the callback runs, so onDown already sees isPress as true.
  isPress = true;
  Call(onDown);
}

void EventTriggerOveride::OnPointerUp(const engine::PointerEventData&) {
  isPress = false;
  Call(onUp);
}

void EventTriggerOveride::OnPointerEnter(const engine::PointerEventData&) { Call(onEnter); }
void EventTriggerOveride::OnPointerExit(const engine::PointerEventData&) { Call(onExit); }
void EventTriggerOveride::OnSelect(const engine::PointerEventData&) { Call(onSelect); }
void EventTriggerOveride::OnUpdateSelected(const engine::PointerEventData&) { Call(onUpdateSelect); }

void EventTriggerOveride::OnUpdate() {
  if (isPress) OnPress();
}

}  // namespace yarv

/*
 * Forwards the engine's pointer events to listener events in two steps. The overload that takes
 * event data drops it and calls the overload without arguments, which invokes the matching
 * listeners. Calling the second kind directly therefore raises the same listeners without a
 * pointer event.
 */
#include "ui/widgets/EventTriggerOveride.h"

#include "core/HotFix.h"

namespace yarv {

void EventTriggerOveride::OnPointerClick() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerClick", this);
  onClick.Invoke();
}
void EventTriggerOveride::OnPointerDown() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerDown", this);
  onDown.Invoke();
}
void EventTriggerOveride::OnPointerUp() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerUp", this);
  onUp.Invoke();
}
void EventTriggerOveride::OnPointerEnter() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerEnter", this);
  onEnter.Invoke();
}
void EventTriggerOveride::OnPointerExit() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerExit", this);
  onExit.Invoke();
}
void EventTriggerOveride::OnSelect() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnSelect", this);
  onSelect.Invoke();
}
// None of the event overloads below leads here, so onPress fires only when this method is called
// directly.
void EventTriggerOveride::OnPress() {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPress", this);
  onPress.Invoke();
}

// The base class version is not called, here or in the overrides below, which is why the trigger's
// own entries for these events do not run.
void EventTriggerOveride::OnPointerClick(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerClick", this);
  OnPointerClick();
}
void EventTriggerOveride::OnPointerDown(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerDown", this);
  OnPointerDown();
}
void EventTriggerOveride::OnPointerUp(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerUp", this);
  OnPointerUp();
}
void EventTriggerOveride::OnPointerEnter(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerEnter", this);
  OnPointerEnter();
}
void EventTriggerOveride::OnPointerExit(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnPointerExit", this);
  OnPointerExit();
}
void EventTriggerOveride::OnSelect(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnSelect", this);
  OnSelect();
}
// Left empty so that the update-selected event reaches neither a listener nor the trigger's own
// entries.
void EventTriggerOveride::OnUpdateSelected(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("EventTriggerOveride.OnUpdateSelected", this);
}

}  // namespace yarv

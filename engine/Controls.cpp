/*
 * Implements the state changes of the toggle, its group, the scrollbar, the input field and the
 * click relay. Pointer handlers and public setters funnel into one internal setter per control,
 * which drops unchanged values, stores the new one, updates the look and then raises the event, so
 * listeners see the finished state. Toggles and groups hold references to each other: a toggle is
 * registered while it is enabled, and the group switches its members directly.
 */
#include "engine/Controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace engine {

namespace {

// Follows a reference into the copied tree. A target missing from the map lies outside that tree
// and stays as it is.
template <class T>
void Remap(Ref<T>& ref, const CloneMap& map) {
  if (!ref.Raw()) return;
  auto it = map.find(static_cast<const EngineObject*>(ref.Raw()));
  if (it != map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
}

bool Allowed(const Component& c, bool interactable) {
  return interactable && c.IsActiveAndEnabled() && CanvasGroup::InteractableAt(c.Object());
}

}  // namespace

// ---- toggle ----

Toggle::Toggle(const Toggle& other)
    : Cloneable(other), interactable(other.interactable), toggleTransition(other.toggleTransition),
      graphic(other.graphic), m_isOn(other.m_isOn), m_group(other.m_group) {}

bool Toggle::IsInteractable() const { return Allowed(*this, interactable); }

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  ToggleGroup* g = m_group.get();
  const bool grouped = g && IsActiveAndEnabled();
  // Only a registered, active toggle is bound by the group. It is still on itself here, so the
  // scan has to skip it when looking for another one that is on.
  if (grouped && !on && !g->allowSwitchOff) {
    bool otherOn = false;
    for (Toggle* t : g->ActiveToggles()) otherOn |= t != this;
    if (!otherOn) return;  // the last one on stays on
  }
  // The others go off before this one's state is stored, so their listeners still read this toggle
  // as off. With A on and B switched on, the order is A's false event, then B's true event.
  if (grouped && on) g->NotifyToggleOn(this, notify);
  m_isOn = on;
  ShowState();
  if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowState() {
  Graphic* g = graphic.get();
  if (!g || !g->Object()) return;
  // Deactivating the toggle's own object would make the toggle inactive too, and no click could
  // switch it back on; hence only the graphic is disabled.
  if (g->Object() == Object())
    g->SetEnabled(m_isOn);
  else
    g->Object()->SetActive(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = m_group.get()) old->UnregisterToggle(this);
  m_group = Ref<ToggleGroup>(g);
  // An inactive toggle just keeps the reference, and OnEnable registers it later. One that joins
  // while on wins over the members already on.
  if (g && IsActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (m_isOn) g->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = m_group.get()) g->RegisterToggle(this);
  ShowState();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = m_group.get()) g->UnregisterToggle(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Remap(graphic, map);
  Remap(m_group, map);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (const auto& t : m_toggles)
    if (t.get() == toggle) return;
  m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Entries whose toggle is gone are swept out here as well; until then the other methods skip
  // them.
  std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // A copy: listeners may join or leave the group.
  const std::vector<Ref<Toggle>> toggles = m_toggles;
  for (const auto& t : toggles) {
    Toggle* other = t.get();
    if (!other || other == toggle || !other->m_isOn) continue;
    // Written directly instead of through Set: the toggle going on is not marked on yet, so
    // Set(false) would take this one for the last one on and refuse.
    other->m_isOn = false;
    other->ShowState();
    // A listener that throws must not stop the switch half-way.
    if (notify && other->Object()) other->Object()->GetEngine().Guard("onValueChanged", [other] { other->onValueChanged.Invoke(false); });
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& t : m_toggles)
    if (t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : m_toggles)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff;
  // Lifted for the loop, since otherwise Set would refuse to switch off the last toggle.
  allowSwitchOff = true;
  const std::vector<Ref<Toggle>> toggles = m_toggles;
  for (const auto& t : toggles)
    if (t) t->Set(false, notify);
  allowSwitchOff = allow;
}

size_t ToggleGroup::ToggleCount() const {
  size_t n = 0;
  for (const auto& t : m_toggles) n += t ? 1 : 0;
  return n;
}

// ---- scrollbar ----

bool Scrollbar::IsInteractable() const { return Allowed(*this, interactable); }

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  // NaN would pass through the clamp and compare unequal to the stored value. Clamping before the
  // comparison means that setting 1.5 at value 1 raises nothing.
  if (std::isnan(v)) return;
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == m_value) return;
  m_value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(m_value);
}

void Scrollbar::SetSize(float s) {
  if (std::isnan(s)) return;
  m_size = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
  m_handle = Ref<RectTransform>(handle);
  UpdateVisuals();
}

void Scrollbar::RemapReferences(const CloneMap& map) {
  if (!m_handle.Raw()) return;
  auto it = map.find(static_cast<const EngineObject*>(m_handle.Raw()));
  if (it != map.end()) m_handle = Ref<RectTransform>(dynamic_cast<RectTransform*>(it->second));
}

// Changes only the components along the direction's axis and writes the others back as read. With
// value 0.25 and size 0.2 the movement is 0.2, so the anchors span 0.2 to 0.4, or 0.6 to 0.8 when
// reversed. Assigning direction alone does not move the handle; the next change of value, size or
// handle does.
void Scrollbar::UpdateVisuals() {
  RectTransform* handle = m_handle.get();
  if (!handle) return;
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float movement = m_value * (1 - m_size);
  const float lo = reversed ? 1 - movement - m_size : movement;
  Vec2 min = handle->anchorMin, max = handle->anchorMax, pos = handle->AnchoredPosition(), size = handle->sizeDelta;
  (axis == 0 ? min.x : min.y) = lo;
  (axis == 0 ? max.x : max.y) = lo + m_size;
  (axis == 0 ? pos.x : pos.y) = 0;
  (axis == 0 ? size.x : size.y) = 0;
  handle->SetAnchorMin(min);
  handle->SetAnchorMax(max);
  handle->SetSizeDelta(size);
  handle->SetAnchoredPosition(pos);
}

void Scrollbar::OnInitializePotentialDrag(const PointerEventData&) {}

void Scrollbar::OnBeginDrag(const PointerEventData& data) {
  // Value and press point are kept for the whole drag, and OnDrag measures from them rather than
  // from the previous event, so a pointer that overshoots the end and returns finds the handle
  // where it expects it.
  m_dragStartValue = m_value;
  const RectTransform* rect = RectTransform::Of(Object());
  if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.pressPosition,
                                                                         data.pressEventCamera, m_dragStartLocal))
    m_dragStartLocal = data.pressPosition;
}

void Scrollbar::OnDrag(const PointerEventData& data) {
  const RectTransform* rect = RectTransform::Of(Object());
  if (!rect || !IsInteractable()) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera, local))
    return;
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const Rect r = rect->GetRect();
  const float travel = (horizontal ? r.width : r.height) * (1 - m_size);
  // A handle that fills the track, or a rectangle without extent, leaves nowhere to go and would
  // divide by zero. Otherwise, a width of 200 and size 0.2 give a travel of 160, so moving 40 from
  // value 0.25 gives 0.5.
  if (travel <= 0) return;
  float moved = (horizontal ? local.x - m_dragStartLocal.x : local.y - m_dragStartLocal.y) / travel;
  if (reversed) moved = -moved;
  SetValue(m_dragStartValue + moved);
}

// ---- input field ----

bool InputField::IsInteractable() const { return Allowed(*this, interactable); }

void InputField::SetText(std::string value) {
  if (value == m_text) return;
  m_text = std::move(value);
  Show();
  onValueChanged.Invoke(m_text);
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->SetText(m_text);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) m_focused = true;
}

// Drops the focus without onEndEdit; a deselect that follows finds the field unfocused and raises
// nothing either.
void InputField::DeactivateInputField() { m_focused = false; }

bool InputField::Type(std::string_view typed) {
  if (!IsInteractable()) return false;
  m_focused = true;
  // Typing "c" after "ab" raises one change event with "abc"; empty input only focuses the field
  // and still returns true.
  if (!typed.empty()) SetText(m_text + std::string(typed));
  return true;
}

bool InputField::EndEdit() {
  if (!m_focused) return false;
  // Cleared before the event, so a listener that ends the edit again gets false instead of a
  // second onEndEdit.
  m_focused = false;
  onEndEdit.Invoke(m_text);
  return true;
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(const PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect(const PointerEventData&) { (void)EndEdit(); }

void InputField::RemapReferences(const CloneMap& map) { Remap(textComponent, map); }

// ---- click relay ----

EventTriggerListener* EventTriggerListener::Get(SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return nullptr;
  // Repeated calls find the same relay, so callers share one onClick.
  if (auto* l = obj->GetComponent<EventTriggerListener>()) return l;
  return obj->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(const PointerEventData&) { onClick.Invoke(Object()); }

}  // namespace engine

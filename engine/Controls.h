#pragma once
// The UI controls beyond the button and the slider (engine/Widgets.h): toggles and their
// groups, the scrollbar, the input field, the event trigger with its entries and the click
// relay. They receive pointer events through the event system (engine/EventSystem.h). Change
// events are raised only when a value really changes; runtime listeners are not copied when an
// object is instantiated, references to other components of the template are re-pointed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Widgets.h"

namespace engine {

class ToggleGroup;

// A switch. A click while it is interactable flips it (within its group's rules). The check
// graphic shows the state: its object (with its children) is active while the toggle is on, or,
// when the graphic sits on the toggle's own object, the graphic is enabled then. There are no
// transitions: the look changes at once.
class Toggle : public Cloneable<Toggle>, public IPointerClickHandler {
 public:
  enum class ToggleTransition : int32_t { None = 0, Fade = 1 };

  bool interactable = true;
  ToggleTransition toggleTransition = ToggleTransition::None;
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  Toggle() = default;
  Toggle(const Toggle& other);

  bool isOn() const { return m_isOn; }
  // Switches it and raises onValueChanged when the state changes. In a group: switching on
  // first switches the group's other toggles off (each raising its own event), then raises
  // this one's; switching the group's last toggle off is refused unless allowSwitchOff.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return m_group.get(); }
  // Leaves the old group and joins `g` (null: none).
  void SetGroup(ToggleGroup* g);
  // Interactable, enabled, active and allowed by the canvas groups above it.
  bool IsInteractable() const;

  void OnPointerClick(const PointerEventData& data) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowState();
  bool m_isOn = false;
  Ref<ToggleGroup> m_group;
};

// Keeps at most one of its toggles on: one switched on turns the others off (their off events
// first, then the new one's on event). Without allowSwitchOff the last toggle on stays on.
class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  bool allowSwitchOff = false;

  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Cloneable(other), allowSwitchOff(other.allowSwitchOff) {}

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other registered toggle off (raising their events), as `toggle` goes on.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  [[nodiscard]] bool AnyTogglesOn() const;
  // The registered toggles that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  size_t ToggleCount() const;

 private:
  std::vector<Ref<Toggle>> m_toggles;
};

// A handle along a track: value 0..1 (clamped) and size 0..1 (the handle's share of the track).
// Dragging moves the value by the pointer's movement along the direction over the part of its
// rectangle the handle can travel. With handleRect set, every change of the value or the size
// (and the setting of the handle) places the handle: along the direction's axis its anchors
// span [m, m + size] of its parent with m = value x (1 - size), from the other end when the
// direction is reversed; its anchored position and size delta along that axis become 0.
class Scrollbar : public Cloneable<Scrollbar>, public IInitializePotentialDragHandler, public IBeginDragHandler,
                  public IDragHandler {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Direction direction = Direction::LeftToRight;
  bool interactable = true;
  UIEvent<float> onValueChanged;

  Scrollbar() = default;
  Scrollbar(const Scrollbar& other)
      : Cloneable(other), direction(other.direction), interactable(other.interactable), m_value(other.m_value),
        m_size(other.m_size), m_handle(other.m_handle) {}
  void RemapReferences(const CloneMap& map) override;

  RectTransform* handleRect() const { return m_handle.get(); }
  void SetHandleRect(RectTransform* handle);

  float value() const { return m_value; }
  // Clamped to 0..1; onValueChanged when it changes. NaN is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return m_size; }
  void SetSize(float s);
  bool IsInteractable() const;

  void OnInitializePotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float m_value = 0, m_size = 0.2f;
  Ref<RectTransform> m_handle;
  float m_dragStartValue = 0;
  Vec2 m_dragStartLocal;
};

// A one-line text entry. Focus comes with a click (or a selection) while interactable; typed
// text (injected through Type) goes in at the end and raises onValueChanged with the new text;
// EndEdit (or losing the selection while focused) raises onEndEdit with the text and drops
// the focus. textComponent, when set, shows the text.
class InputField : public Cloneable<InputField>, public IPointerClickHandler, public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable = true;
  Ref<Text> textComponent;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  InputField() = default;
  InputField(const InputField& other)
      : Cloneable(other), interactable(other.interactable), textComponent(other.textComponent), m_text(other.m_text) {}

  const std::string& text() const { return m_text; }
  // Replaces the text; onValueChanged when it changes.
  void SetText(std::string value);
  bool isFocused() const { return m_focused; }
  bool IsInteractable() const;
  void ActivateInputField();
  void DeactivateInputField();

  // Text typed by the player: focuses the field and appends it. False (and nothing happens)
  // when the field is not interactable.
  bool Type(std::string_view typed);
  // The end of an edit (enter, or the keyboard closing): onEndEdit with the text. False when
  // the field was not being edited.
  bool EndEdit();

  void OnPointerClick(const PointerEventData& data) override;
  void OnSelect(const PointerEventData& data) override;
  void OnDeselect(const PointerEventData& data) override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Show();
  std::string m_text;
  bool m_focused = false;
};

// Every pointer event through an overridable handler; the base handlers raise the entry of the
// event (listeners added to it at run time; not copied).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
 public:
  enum class EventTriggerType : int32_t {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16,
  };
  static constexpr size_t kEventTypeCount = 17;

  EventTrigger() = default;
  EventTrigger(const EventTrigger& other) : Component(other) {}

  // The entry of one event type.
  UIEvent<const PointerEventData&>& Entry(EventTriggerType type) { return m_entries[static_cast<size_t>(type)]; }

  void OnPointerEnter(const PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
  void OnPointerExit(const PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
  void OnPointerDown(const PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
  void OnPointerUp(const PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
  void OnPointerClick(const PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
  void OnInitializePotentialDrag(const PointerEventData& data) override {
    Raise(EventTriggerType::InitializePotentialDrag, data);
  }
  void OnBeginDrag(const PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
  void OnDrag(const PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
  void OnEndDrag(const PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }
  void OnDrop(const PointerEventData& data) override { Raise(EventTriggerType::Drop, data); }
  void OnScroll(const PointerEventData& data) override { Raise(EventTriggerType::Scroll, data); }
  void OnSelect(const PointerEventData& data) override { Raise(EventTriggerType::Select, data); }
  void OnDeselect(const PointerEventData& data) override { Raise(EventTriggerType::Deselect, data); }
  void OnUpdateSelected(const PointerEventData& data) override { Raise(EventTriggerType::UpdateSelected, data); }
  // Not raised by the event system (no keyboard navigation headless); callers may.
  virtual void OnMove(const PointerEventData& data) { Raise(EventTriggerType::Move, data); }
  virtual void OnSubmit(const PointerEventData& data) { Raise(EventTriggerType::Submit, data); }
  virtual void OnCancel(const PointerEventData& data) { Raise(EventTriggerType::Cancel, data); }

 protected:
  void Raise(EventTriggerType type, const PointerEventData& data) { Entry(type).Invoke(data); }

 private:
  std::array<UIEvent<const PointerEventData&>, kEventTypeCount> m_entries;
};

// Calls back with its object on every click on it: the click relay that callers reach through
// Get, which adds it when it is missing.
class EventTriggerListener : public Cloneable<EventTriggerListener>, public IPointerClickHandler {
 public:
  UIEvent<SceneObject*> onClick;

  EventTriggerListener() = default;
  EventTriggerListener(const EventTriggerListener& other) : Cloneable(other) {}

  // The relay on the object (added when missing); null for no object.
  static EventTriggerListener* Get(SceneObject* obj);
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine

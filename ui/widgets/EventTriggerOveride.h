#pragma once
// The pointer-event trigger of a UI object: listeners for click, down, up, enter, exit, select
// and press. The event system's enter, exit, down, up, click, select and update-selected events
// reach them (the trigger's own entries for these seven are not run); the other events keep the
// engine trigger's entries.

#include <string_view>

#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"

namespace yarv {

class EventTriggerOveride : public engine::EventTrigger {
 public:
  static constexpr std::string_view kTypeName = "EventTriggerOveride";

  engine::Event<> onClick, onDown, onUp, onEnter, onExit, onSelect, onPress;

  void OnPointerClick();
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerEnter();
  void OnPointerExit();
  void OnSelect();
  void OnPress();

  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerEnter(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;
  void OnSelect(const engine::PointerEventData& data) override;
  void OnUpdateSelected(const engine::PointerEventData& data) override;
};

}  // namespace yarv

#pragma once
// The pointer-event trigger of a UI object: listeners for click, down, up, enter, exit, select
// and press; the input layer raises them through the On... calls.

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace yarv {

class EventTriggerOveride : public engine::Component {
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
};

}  // namespace yarv

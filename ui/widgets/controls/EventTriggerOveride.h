#pragma once
// The pointer-event trigger of a UI object, driven by scripts: the event system's enter, exit,
// down, up, click, select and update-selected events call the callback of the same name with
// the trigger's own object (a callback that is not set is skipped); the trigger's own entries
// for these seven are not run, the other events keep the engine trigger's entries. While the
// pointer is down (between down and up) onPress is called every frame from the frame update.
//
// This class has no hot-fix checks. Main thread only.

#include <string_view>

#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"

namespace yarv {

class EventTriggerOveride : public engine::EventTrigger {
 public:
  static constexpr std::string_view kTypeName = "EventTriggerOveride";
  // (the trigger's own object).
  using VoidDelegate = engine::Delegate<engine::SceneObject*>;

  VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onPress;
  bool isPress = false;

  // The trigger on the transform's object, added when missing; null for no transform. The
  // pointer stays valid while the component lives.
  static EventTriggerOveride* GetOrAddTrigger(engine::Transform* transform);

  // onPress with the own object, when set.
  void OnPress();

  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerEnter(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;
  void OnSelect(const engine::PointerEventData& data) override;
  void OnUpdateSelected(const engine::PointerEventData& data) override;

 protected:
  void OnUpdate() override;

 private:
  void Call(const VoidDelegate& call);
};

}  // namespace yarv

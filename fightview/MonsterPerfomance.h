#pragma once
// A runner stretch's giant: relays animation to its animator and its animation events to
// listeners, and marks where its hand holds a caught hero.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class MonsterPerfomance : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "MonsterPerfomance";
  using TransmitHandler = engine::Delegate<std::string>;

  // Each does nothing without an animator.
  void PlayAnimation(const std::string& stateName);
  void SetAnimationSpeed(float speed);
  void ChangeAnimationParam(const std::string& name, int32_t value);
  // The animation event's name, passed to every listener.
  void HandlerEvent(const std::string& eventName);
  // The handler does not keep its target alive: remove it before the target goes.
  void AddTransmitHandlerEvent(const TransmitHandler& handler);
  void RemoveTransmitHandlerEvent(const TransmitHandler& handler);
  void UpdateCall();
  void MoveTo(engine::Transform* target, float duration);

  engine::Event<std::string> transmitHandlerEvent;
  engine::Ref<engine::Transform> reachPostion;
  engine::Ref<engine::Animator> animator;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("reachPostion", &MonsterPerfomance::reachPostion),
                           engine::TemplateField("animator", &MonsterPerfomance::animator));
  }
};

}  // namespace yarv

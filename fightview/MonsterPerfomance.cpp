/*
 * Passes animation requests to an animator when one is set, and hands animation event names to
 * subscribed delegates. An event called "HandlerEvent" arrives through the callback registered
 * during static initialisation, goes to the component's HandlerEvent and from there to
 * transmitHandlerEvent, so a listener has to be added before the event it wants to hear.
 */
#include "fightview/MonsterPerfomance.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(MonsterPerfomance);

namespace {
// The registration is a side effect of initialising this constant. Nothing reads its value, hence
// maybe_unused.
[[maybe_unused]] const bool kEventsRegistered = [] {
  engine::AnimationEvents::Register("HandlerEvent", [](engine::Component& c, const engine::AnimationEvent& e) {
    // The callback gets a base Component; for another type the cast yields null, nothing is
    // relayed and the result is false.
    auto* m = dynamic_cast<MonsterPerfomance*>(&c);
    if (m) m->HandlerEvent(e.stringParameter);
    return m != nullptr;
  });
  return true;
}();
}  // namespace

void MonsterPerfomance::PlayAnimation(const std::string& stateName) {
  YARV_HOTFIX_VOID("MonsterPerfomance.PlayAnimation", this, stateName);
  // Resolved once into a local, so the null check and the call use the same pointer.
  if (engine::Animator* a = animator.get()) a->Play(stateName);
}

void MonsterPerfomance::SetAnimationSpeed(float speed) {
  YARV_HOTFIX_VOID("MonsterPerfomance.SetAnimationSpeed", this, speed);
  if (engine::Animator* a = animator.get()) a->speed = speed;
}

void MonsterPerfomance::ChangeAnimationParam(const std::string& name, int32_t value) {
  YARV_HOTFIX_VOID("MonsterPerfomance.ChangeAnimationParam", this, name, value);
  if (engine::Animator* a = animator.get()) a->SetInteger(name, value);
}

void MonsterPerfomance::HandlerEvent(const std::string& eventName) {
  YARV_HOTFIX_VOID("MonsterPerfomance.HandlerEvent", this, eventName);
  transmitHandlerEvent.Invoke(eventName);
}

void MonsterPerfomance::AddTransmitHandlerEvent(const TransmitHandler& handler) {
  YARV_HOTFIX_VOID("MonsterPerfomance.AddTransmitHandlerEvent", this);
  transmitHandlerEvent.Add(handler);
}

void MonsterPerfomance::RemoveTransmitHandlerEvent(const TransmitHandler& handler) {
  YARV_HOTFIX_VOID("MonsterPerfomance.RemoveTransmitHandlerEvent", this);
  transmitHandlerEvent.Remove(handler);
}

void MonsterPerfomance::UpdateCall() { YARV_HOTFIX_VOID("MonsterPerfomance.UpdateCall", this); }

void MonsterPerfomance::MoveTo(engine::Transform* target, float duration) {
  YARV_HOTFIX_VOID("MonsterPerfomance.MoveTo", this, target, duration);
}

}  // namespace yarv

/*
 * Passes physics contacts on to subscribers and moves objects at a steady rate. The relay sends a
 * contact straight to the delegate list of its kind, which listeners fill through the matching
 * ContactEvent handle. The transmitter first raises its scene event, code handlers before scene
 * listeners, and on entry then walks its bus entries, each of which resolves its key name on first
 * use. The mover shares nothing with these two: it reads its four fields on each physics step.
 * Handlers may destroy the component that is calling them, so the transmitter checks itself
 * between calls.
 */
#include "runner/TriggerScripts.h"

#include <any>
#include <optional>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TYPE(TriggerScripts);
YARV_REGISTER_TYPE(TriggerObjectTransformChange);
YARV_REGISTER_TEMPLATE_FIELDS(TriggerTransmit);

// Maps the handle's kind to the relay's own list, so Add and Remove work on the same event that
// the OnTrigger methods raise. Exit breaks out to the final return, which gives every path a
// result.
engine::Event<engine::Collider*>& TriggerScripts::ContactEvent::Field() const {
  switch (m_kind) {
    case Kind::Enter: return m_owner.ContactEnter;
    case Kind::Stay: return m_owner.ContactStay;
    case Kind::Exit: break;
  }
  return m_owner.ContactExit;
}

// The three handles share this one class, so the slot name is chosen by kind. The slot is given
// the relay, not the handle.
void TriggerScripts::ContactEvent::Add(const TriggerEventDelegate& d) {
  switch (m_kind) {
    case Kind::Enter: YARV_HOTFIX_VOID("TriggerScripts.add_ContactEnterEvent", &m_owner); break;
    case Kind::Stay: YARV_HOTFIX_VOID("TriggerScripts.add_ContactStayEvent", &m_owner); break;
    case Kind::Exit: YARV_HOTFIX_VOID("TriggerScripts.add_ContactExitEvent", &m_owner); break;
  }
  Field().Add(d);
}

void TriggerScripts::ContactEvent::Remove(const TriggerEventDelegate& d) {
  switch (m_kind) {
    case Kind::Enter: YARV_HOTFIX_VOID("TriggerScripts.remove_ContactEnterEvent", &m_owner); break;
    case Kind::Stay: YARV_HOTFIX_VOID("TriggerScripts.remove_ContactStayEvent", &m_owner); break;
    case Kind::Exit: YARV_HOTFIX_VOID("TriggerScripts.remove_ContactExitEvent", &m_owner); break;
  }
  (void)Field().Remove(d);
}

void TriggerScripts::OnTriggerEnter(engine::Collider* other) {
  YARV_HOTFIX_VOID("TriggerScripts.OnTriggerEnter", this);
  if (!ContactEnter.Empty()) ContactEnter.Invoke(other);
}

void TriggerScripts::OnTriggerStay(engine::Collider* other) {
  YARV_HOTFIX_VOID("TriggerScripts.OnTriggerStay", this);
  if (!ContactStay.Empty()) ContactStay.Invoke(other);
}

void TriggerScripts::OnTriggerExit(engine::Collider* other) {
  YARV_HOTFIX_VOID("TriggerScripts.OnTriggerExit", this);
  if (!ContactExit.Empty()) ContactExit.Invoke(other);
}

engine::Vec3 TriggerObjectTransformChange::MoveDir() const {
  YARV_HOTFIX_AS(engine::Vec3, "TriggerObjectTransformChange.MoveDir", this);
  return mMoveDir;
}

void TriggerObjectTransformChange::SetMoveDir(engine::Vec3 v) {
  YARV_HOTFIX_VOID("TriggerObjectTransformChange.SetMoveDir", this);
  mMoveDir = v;
}

float TriggerObjectTransformChange::MoveSpeed() const {
  YARV_HOTFIX_AS(float, "TriggerObjectTransformChange.MoveSpeed", this);
  return mMoveSpeed;
}

void TriggerObjectTransformChange::SetMoveSpeed(float v) {
  YARV_HOTFIX_VOID("TriggerObjectTransformChange.SetMoveSpeed", this, v);
  mMoveSpeed = v;
}

float TriggerObjectTransformChange::RotationSpeed() const {
  YARV_HOTFIX_AS(float, "TriggerObjectTransformChange.RotationSpeed", this);
  return mRotationSpeed;
}

void TriggerObjectTransformChange::SetRotationSpeed(float v) {
  YARV_HOTFIX_VOID("TriggerObjectTransformChange.SetRotationSpeed", this, v);
  mRotationSpeed = v;
}

engine::Vec3 TriggerObjectTransformChange::RotationDir() const {
  YARV_HOTFIX_AS(engine::Vec3, "TriggerObjectTransformChange.RotationDir", this);
  return mRotationDir;
}

void TriggerObjectTransformChange::SetRotationDir(engine::Vec3 v) {
  YARV_HOTFIX_VOID("TriggerObjectTransformChange.SetRotationDir", this);
  mRotationDir = v;
}

void TriggerObjectTransformChange::OnFixedUpdate() {
  YARV_HOTFIX_VOID("TriggerObjectTransformChange.OnFixedUpdate", this);
  engine::Transform* t = GetTransform();
  if (!t) return;
  const float dt = Object()->GetEngine().Time().fixedDeltaTime;
  // The direction is not normalised, so its length scales the speed: direction (0, 0, 1) at speed
  // 5 with a 0.02 step moves 0.1 along z, and direction (0, 0, 2) moves 0.2.
  const engine::Vec3 move = mMoveDir * (mMoveSpeed * dt);
  if (move.x != 0 || move.y != 0 || move.z != 0) t->SetLocalPosition(t->LocalPosition() + move);
  // Worked like the move: direction (0, 1, 0) at speed 90 with a 0.02 step adds 1.8 to the y
  // angle. A zero spin skips the write, and with it the round trip through Euler angles.
  const engine::Vec3 spin = mRotationDir * (mRotationSpeed * dt);
  if (spin.x != 0 || spin.y != 0 || spin.z != 0)
    t->SetLocalRotation(engine::Quat::Euler(t->LocalRotation().EulerAngles() + spin));
}

void ParkourEvent::Raise(engine::SceneObject* self) const {
  YARV_HOTFIX_VOID("ParkourEvent.Raise", this, self);
  Invoke(self);
  for (size_t i = 0; i < listeners.size(); ++i) {
    const Listener& l = listeners[i];
    // The target is looked up at raise time. One that is still referenced but already marked
    // destroyed gets no message, nor does a listener whose message name was left empty.
    if (engine::SceneObject* target = l.target.get(); target && !target->IsDestroyed() && !l.message.empty())
      engine::SendMessage(*target, l.message, std::any(self));
  }
}

void TriggerTransmit::TriggerCommonEvent::Invoke(engine::SceneObject* self, engine::SceneObject* other) {
  YARV_HOTFIX_VOID("TriggerTransmit.TriggerCommonEvent.Invoke", eventKey);
  if (!m_parsed) {
    // Set before the parse, so a bad name is never parsed again: the first call logs the error,
    // and later ones log a warning and post nothing. Changing eventKey after the first call has no
    // effect while m_parsed stays true.
    m_parsed = true;
    const std::optional<EEventKey> key = ParseEEventKey(eventKey);
    if (!key) {
      m_parseSuccessed = false;
      LogUtils::LogError("TriggerTransmit", "Requested value '" + eventKey + "' was not found.");
      return;
    }
    m_parseSuccessed = true;
    m_parsedKey = *key;
  } else if (!m_parseSuccessed) {
    LogUtils::LogWarning("This call is not gonna run via the enum parse failed , Key : " + eventKey);
    return;
  }
  // A null object becomes an empty Value rather than being left out, so receivers find self at
  // index 0 and the other object at index 1.
  const Value args[] = {self ? Value(engine::Ref<engine::SceneObject>(self)) : Value(),
                        other ? Value(engine::Ref<engine::SceneObject>(other)) : Value()};
  EventCenter::Instance()->SendNotify(m_parsedKey, Values(args));
}

void TriggerTransmit::OnStart() { YARV_HOTFIX_VOID("TriggerTransmit.Start", this); }

void TriggerTransmit::OnTriggerEnter(engine::Collider* other) {
  YARV_HOTFIX_VOID("TriggerTransmit.OnTriggerEnter", this);
  // Tracks this component through the calls below. The loop tests it before IsDestroyed, because
  // that member must not be called on a component that is gone.
  engine::Ref<TriggerTransmit> self(this);
  if (const auto event = enterEvent) event->Raise(Object());
  engine::SceneObject* otherObj = other ? other->Object() : nullptr;
  // A handler may destroy this object or clear the list: walk by index on a live component.
  for (size_t i = 0; self && !IsDestroyed() && i < onContactEnterEvents.size(); ++i)
    if (onContactEnterEvents[i]) onContactEnterEvents[i]->Invoke(Object(), otherObj);
}

void TriggerTransmit::OnTriggerStay(engine::Collider* other) {
  YARV_HOTFIX_VOID("TriggerTransmit.OnTriggerStay", this);
  (void)other;
  if (const auto event = stayEvent) event->Raise(Object());
}

void TriggerTransmit::OnTriggerExit(engine::Collider* other) {
  YARV_HOTFIX_VOID("TriggerTransmit.OnTriggerExit", this);
  (void)other;
  if (const auto event = exitEvent) event->Raise(Object());
}

}  // namespace yarv

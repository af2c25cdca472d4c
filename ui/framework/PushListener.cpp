/*
 * Turns pointer events into delegate calls. PushListener's pointer handlers only record the press,
 * and OnUpdate measures the hold and decides when the down callback fires; the up callback comes
 * from the release or from destruction. DragListener keeps no timing and forwards each event at
 * once. Both call through Guarded on a copy of the callbacks, so a callback may replace them or
 * throw without harm to the caller.
 */
#include "ui/framework/PushListener.h"

#include <exception>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(PushListener);
YARV_REGISTER_TYPE(DragListener);

namespace {

// Runs `call` and logs what it throws.
template <class F>
void Guarded(const char* who, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogUtils::LogError(who, std::string(e.what()));
  } catch (...) {
    LogUtils::LogError(who, "a callback threw a non-standard exception");
  }
}

}  // namespace

// ---- PushListener ----

PushListener::PushListener(const PushListener& other)
    : Cloneable(other), isLoop(other.isLoop), CurTime(other.CurTime), retireTime(other.retireTime) {}

void PushListener::OnCreate() {
  YARV_HOTFIX_VOID("PushListener.Awake", this);
  TargetTransform = engine::Ref<engine::Transform>(GetTransform());
}

void PushListener::SetDown(VoidDelegate call, Value param) {
  YARV_HOTFIX_VOID("PushListener.SetDown", this, call, param);
  DownCall.Clear();
  DownCall.Add(call);
  DownParam = std::move(param);
}

void PushListener::SetUp(VoidDelegate call, Value param) {
  YARV_HOTFIX_VOID("PushListener.SetUp", this, call, param);
  UpCall.Clear();
  UpCall.Add(call);
  UpParam = std::move(param);
}

float PushListener::GetLoopTime() {
  YARV_HOTFIX("PushListener.GetLoopTime", this);
  // totalDownTime runs over the whole press, not from call to call, so the faster rate lasts until
  // the pointer is released. With CurTime at 0.2 the interval drops to 0.02 s.
  return isLoop && totalDownTime >= kSpeedUpAfter ? CurTime / 10 : CurTime;
}

void PushListener::Raise(const CallList& calls, const Value& param) {
  YARV_HOTFIX_VOID("PushListener.Raise", this, param);
  if (calls.Empty()) return;
  // A copy: a callback may replace the callbacks.
  const CallList snapshot = calls;
  engine::Transform* target = TargetTransform.get();
  Guarded("PushListener", [&] { snapshot.Invoke(target, param); });
}

void PushListener::Reset() {
  YARV_HOTFIX_VOID("PushListener.Reset", this);
  WaitTime = 0;
  totalDownTime = 0;
  IsDown = false;
}

void PushListener::OnPointerDown(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("PushListener.OnPointerDown", this, &data);
  WaitTime = 0;
  totalDownTime = 0;
  IsDown = true;
}

void PushListener::OnPointerUp(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("PushListener.OnPointerUp", this, &data);
  WaitTime = 0;
  IsDown = false;
  // The up callback is raised without looking at IsDown, because a non-looping press that has
  // already fired has IsDown false by now.
  Raise(UpCall, UpParam);
}

void PushListener::OnEnable() {
  YARV_HOTFIX_VOID("PushListener.OnEnable", this);
  needRetireTime = false;
  curRetireTime = 0;
  m_droppedByDisableFrame = -1;
}

void PushListener::OnUpdate() {
  YARV_HOTFIX_VOID("PushListener.Update", this);
  const float dt = engine::Engine::Current().Time().deltaTime;
  if (needRetireTime) {
    curRetireTime += dt;
    // Returning here leaves WaitTime and totalDownTime as they were. With retireTime 0.5 and
    // frames of 0.2 s, two frames return at 0.2 and 0.4; the third reaches 0.6, ends the cool-down
    // and already counts its own 0.2 s towards the hold.
    if (curRetireTime < retireTime) return;
    needRetireTime = false;
  }
  if (!IsDown) return;
  curRetireTime = 0;
  WaitTime += dt;
  totalDownTime += dt;
  if (WaitTime >= GetLoopTime()) {
    // The excess is dropped, not carried over. With CurTime 0.2 and frames of 0.15 s a looping
    // press fires at 0.30 and again 0.30 s later.
    WaitTime = 0;
    // Without isLoop this ends the press after its single call. It is set before the callback
    // runs, so a change the callback makes to IsDown is not overwritten.
    IsDown = isLoop;
    Raise(DownCall, DownParam);
  }
}

void PushListener::OnDisable() {
  YARV_HOTFIX_VOID("PushListener.OnDisable", this);
  if (!IsDown) return;
  // The engine disables a component before destroying it: remember the frame, so that a
  // destroy right after still answers the press.
  m_droppedByDisableFrame = engine::Engine::Current().Time().frameCount;
  Reset();
}

void PushListener::OnDestroyed() {
  YARV_HOTFIX_VOID("PushListener.OnDestroy", this);
  // OnDisable has cleared IsDown by the time a destroy follows it, so the remembered frame number
  // stands in for the press. The value -1 matches no frame.
  const bool pressed = IsDown || m_droppedByDisableFrame == engine::Engine::Current().Time().frameCount;
  m_droppedByDisableFrame = -1;
  if (!pressed) return;
  Reset();
  Raise(UpCall, UpParam);
}

// ---- DragListener ----

DragListener* DragListener::Get(engine::Transform* trans) {
  YARV_HOTFIX("DragListener.Get", trans);
  if (!trans || !trans->Object()) return nullptr;
  return ComponentExtention::RequireComponent<DragListener>(trans->Object());
}

void DragListener::Forward(const VoidDelegate& call, const Value& parameter, const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("DragListener.Forward", this, parameter, &data);
  if (!call) return;
  const VoidDelegate copy = call;
  // A parameter that is set replaces the event data completely, so a callback that needs the
  // pointer position has to leave it unset.
  const Value arg = parameter.IsNone() ? Value::Pointer(&data) : parameter;
  Guarded("DragListener", [&] { copy(arg); });
}

void DragListener::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("DragListener.OnDrag", this, &data);
  Forward(onDrag, DragParameter, data);
}

void DragListener::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("DragListener.OnBeginDrag", this, &data);
  Forward(onBeginDrag, BeginDragParameter, data);
}

void DragListener::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("DragListener.OnEndDrag", this, &data);
  Forward(onEndDrag, EndDragParameter, data);
}

}  // namespace yarv::YarvGame::UI

#pragma once
// Press-and-hold and drag relays: components that turn the pointer events on one UI object into
// callbacks, so that panels, scripts and widgets attach behaviour without deriving from
// anything. Callbacks are engine::Delegates, equal by identity, that do not keep their targets
// alive; an exception from one is logged and never reaches the event system.

#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame::UI {

// Press and hold, on scaled time (time scale 0 stops it). A press calls the down callback once
// it has been held for CurTime (a long press), or, with isLoop, every CurTime while held and
// every CurTime / 10 once held for 3 s; at most one call per frame. The release calls the up
// callback whether or not the down one fired. A cool-down (needRetireTime, retireTime) holds
// the timing still until it has run out (or the object is enabled again); the timing then goes
// on from where it was. Disabling the object drops a press without a call; destroying it drops
// the press and calls the up callback (a press dropped by a disable in the frame the object is
// destroyed counts as destroyed).
class PushListener : public engine::Cloneable<PushListener>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.PushListener";
  static constexpr float kSpeedUpAfter = 3.0f;  // seconds held before the faster repeat

  // (target, parameter).
  using VoidDelegate = engine::Delegate<engine::Transform*, Value>;
  using CallList = engine::Event<engine::Transform*, Value>;

  engine::Ref<engine::Transform> TargetTransform;  // its own transform, taken when created
  CallList DownCall;
  Value DownParam;
  CallList UpCall;
  Value UpParam;
  bool isLoop = false;
  bool IsDown = false;
  float WaitTime = 0;
  float totalDownTime = 0;
  float CurTime = 0.2f;
  bool needRetireTime = false;
  float retireTime = 0;
  float curRetireTime = 0;

  PushListener() = default;
  // A copy keeps the settings (CurTime, isLoop), no callbacks and no press.
  PushListener(const PushListener& other);

  // Replace the callback and its parameter (an empty delegate clears it).
  void SetDown(VoidDelegate call, Value param);
  void SetUp(VoidDelegate call, Value param);
  // CurTime, or CurTime / 10 for a looping press held for 3 s.
  [[nodiscard]] float GetLoopTime();

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void Raise(const CallList& calls, const Value& param);
  void Reset();
  int64_t m_droppedByDisableFrame = -1;
};

// Forwards begin-drag, drag and end-drag to three callbacks; each gets its fixed parameter when
// one is set, else the pointer event data (a non-owning pointer, valid only during the call).
class DragListener : public engine::Cloneable<DragListener>,
                     public engine::IDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.DragListener";
  using VoidDelegate = engine::Delegate<Value>;

  VoidDelegate onBeginDrag;
  VoidDelegate onDrag;
  VoidDelegate onEndDrag;
  Value BeginDragParameter;
  Value DragParameter;
  Value EndDragParameter;

  DragListener() = default;
  // A copy keeps no callbacks and no parameters.
  DragListener(const DragListener& other) : Cloneable(other) {}

  // The listener on the transform's object, added when missing; null for no transform. The
  // pointer stays valid while the component lives.
  static DragListener* Get(engine::Transform* trans);

  void OnDrag(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 private:
  void Forward(const VoidDelegate& call, const Value& parameter, const engine::PointerEventData& data);
};

}  // namespace yarv::YarvGame::UI

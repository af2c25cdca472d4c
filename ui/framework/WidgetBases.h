#pragma once
// Small components the widgets rest on: the click relay of recycling-list cells, the bases of
// widgets and of list cells, a self-hiding timer on the fixed-step clock, and the canvas that
// shows 3D content through the window manager's UI 3D camera.

#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"

namespace yarv {

// Calls its callbacks with a one-element list holding its object on every pointer click.
class UGUIClickHandler : public engine::Cloneable<UGUIClickHandler>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "UGUIClickHandler";
  using PointerEvetCallBackFunc = engine::Delegate<const std::vector<Value>&>;

  engine::Event<const std::vector<Value>&> onPointerClick;

  UGUIClickHandler() = default;
  // A copy has no callbacks.
  UGUIClickHandler(const UGUIClickHandler& other) : Cloneable(other) {}

  // The handler on the object, added when missing; null for no object.
  static UGUIClickHandler* Get(engine::SceneObject* go);
  // Drops every click callback of the object's handler; nothing when it has none.
  static void ClearClickHandler(engine::SceneObject* go);

  // A callback that throws is logged; nothing reaches the event system.
  void OnPointerClick(const engine::PointerEventData& data) override;
};

// The base of the widgets. isInited is run-time state: a copy starts uninitialised. A widget's
// Init calls the base first, returns when isInited is set, else sets it and does its work.
class BaseNewComponent : public engine::Cloneable<BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "BaseNewComponent";

  bool isInited = false;

  BaseNewComponent() = default;
  BaseNewComponent(const BaseNewComponent& other) : Cloneable(other) {}

  virtual void Init();
  virtual void CopyFrom(BaseNewComponent* oreginal);
};

// The base of the cells of recycling lists: the grid hands each cell its data with SetData.
class BaseLoopListItem : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BaseLoopListItem";

  std::vector<Value> mItemDatas;

  // The cell's creation step; the engine runs it when the cell is created, and the grid may
  // run it again when it creates a cell itself.
  virtual void Awake() = 0;
  // The data changed; empty after ClearData.
  virtual void OnSetData(const std::vector<Value>& datas) = 0;

  void SetData(std::vector<Value> datas);
  void ClearData();

 protected:
  void OnCreate() override;
};

// Deactivates its object DelayTime seconds of the fixed-step clock after StartContting, at the
// first fixed step at or after that time.
class AutoHide : public engine::Cloneable<AutoHide> {
 public:
  static constexpr std::string_view kTypeName = "AutoHide";

  float DelayTime = 2;
  float EndTime = 0;  // fixed-step time at which to hide; 0 while not counting
  bool isStarted = false;

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("DelayTime", &AutoHide::DelayTime)); }

  void StartContting();

 protected:
  void OnFixedUpdate() override;
};

// On a canvas that shows 3D content: while enabled it counts as one request of the shared UI
// 3D camera (UI3DCamera::RequestCount) and renders through the window manager's UI 3D camera
// at plane distance 10. A disable that would take the count below 0 is logged and leaves it.
class UI3DCameraBaseComponent : public engine::Cloneable<UI3DCameraBaseComponent> {
 public:
  static constexpr std::string_view kTypeName = "UI3DCameraBaseComponent";
  static constexpr float kPlaneDistance = 10;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace yarv

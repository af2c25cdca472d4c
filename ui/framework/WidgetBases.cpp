/*
 * Gives several small, mutually independent UI components their behaviour. The click handler
 * passes its object to its callbacks, the list cell stores its data and tells its subclass of each
 * change, and the auto-hider compares the fixed-step clock with a stored deadline. The 3D canvas
 * component raises a shared camera request count when enabled and lowers it when disabled, so
 * those two calls must stay paired.
 */
#include "ui/framework/WidgetBases.h"

#include <exception>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIManager.h"
#include "ui/widgets/visuals/UI3DCamera.h"

namespace yarv {

YARV_REGISTER_TYPE(UGUIClickHandler);
YARV_REGISTER_TYPE(BaseNewComponent);
YARV_REGISTER_TEMPLATE_COMPONENT(AutoHide);
YARV_REGISTER_TYPE(UI3DCameraBaseComponent);

// ---- UGUIClickHandler ----

UGUIClickHandler* UGUIClickHandler::Get(engine::SceneObject* go) {
  YARV_HOTFIX("UGUIClickHandler.Get", go);
  return go ? ComponentExtention::RequireComponent<UGUIClickHandler>(go) : nullptr;
}

void UGUIClickHandler::ClearClickHandler(engine::SceneObject* go) {
  YARV_HOTFIX_VOID("UGUIClickHandler.ClearClickHandler", go);
  if (!go) return;
  // Looks the handler up directly instead of through Get, which would add one just to clear it.
  if (auto* h = go->GetComponent<UGUIClickHandler>()) h->onPointerClick.Clear();
}

void UGUIClickHandler::OnPointerClick(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("UGUIClickHandler.OnPointerClick", this, &data);
  if (onPointerClick.Empty()) return;
  const std::vector<Value> args{Value(engine::Ref<engine::SceneObject>(Object()))};
  try {
    onPointerClick.Invoke(args);
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string(e.what()));
  } catch (...) {
    LogUtils::LogError("UGUIClickHandler callback threw a non-standard exception");
  }
}

// ---- BaseNewComponent ----

void BaseNewComponent::Init() { YARV_HOTFIX_VOID("BaseNewComponent.Init", this); }

void BaseNewComponent::CopyFrom(BaseNewComponent* oreginal) {
  YARV_HOTFIX_VOID("BaseNewComponent.CopyFrom", this, oreginal);
}

// ---- BaseLoopListItem ----

void BaseLoopListItem::OnCreate() {
  YARV_HOTFIX_VOID("BaseLoopListItem.OnCreate", this);
  Awake();
}

void BaseLoopListItem::SetData(std::vector<Value> datas) {
  YARV_HOTFIX_VOID("BaseLoopListItem.SetData", this, datas);
  mItemDatas = std::move(datas);
  // The subclass is handed the stored member, so mItemDatas already matches the argument when
  // OnSetData runs.
  OnSetData(mItemDatas);
}

void BaseLoopListItem::ClearData() {
  YARV_HOTFIX_VOID("BaseLoopListItem.ClearData", this);
  mItemDatas.clear();
  OnSetData(mItemDatas);
}

// ---- AutoHide ----

void AutoHide::StartContting() {
  YARV_HOTFIX_VOID("AutoHide.StartContting", this);
  isStarted = true;
  // Calling this again while counting moves the deadline: started at 10 with DelayTime 2 it ends
  // at 12, and a restart at 11 makes that 13.
  EndTime = static_cast<float>(engine::Engine::Current().Time().fixedTime) + DelayTime;
}

void AutoHide::OnFixedUpdate() {
  YARV_HOTFIX_VOID("AutoHide.FixedUpdate", this);
  if (!isStarted || EndTime == 0) return;
  if (static_cast<float>(engine::Engine::Current().Time().fixedTime) < EndTime) return;
  // The count is reset before the object is hidden, so an object shown again stays visible until
  // StartContting is called anew.
  EndTime = 0;
  isStarted = false;
  Object()->SetActive(false);
}

// ---- UI3DCameraBaseComponent ----

void UI3DCameraBaseComponent::OnEnable() {
  YARV_HOTFIX_VOID("UI3DCameraBaseComponent.OnEnable", this);
  // Counted before the canvas check, so an object without a canvas still matches the decrement in
  // OnDisable.
  UI3DCamera::SetRequestCount(UI3DCamera::RequestCount() + 1);
  auto* canvas = Object()->GetComponent<engine::Canvas>();
  if (!canvas) return;
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  // Without a window manager the canvas gets an empty camera reference, which is only set again at
  // the next enable.
  canvas->worldCamera = UIManager::Inited() ? UIManager::Instance()->m_ui3DCamera : engine::Ref<engine::Camera>();
  canvas->planeDistance = kPlaneDistance;
}

void UI3DCameraBaseComponent::OnDisable() {
  YARV_HOTFIX_VOID("UI3DCameraBaseComponent.OnDisable", this);
  if (UI3DCamera::RequestCount() < 1) {
    LogUtils::LogError("UI3DCamera.m_requestCount Error!!!");
    return;
  }
  UI3DCamera::SetRequestCount(UI3DCamera::RequestCount() - 1);
}

}  // namespace yarv

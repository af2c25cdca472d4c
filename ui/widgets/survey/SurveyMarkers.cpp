/*
 * Keeps UI markers over points of a 3D map and reports their creation and clicks to a callback.
 * InitData looks up the canvas and camera, stores the world point, hooks up the click, reports
 * once and then switches following on; each later fixed step projects the point through the scene
 * camera and moves the marker there. Init drops the callbacks and stops following, so it belongs
 * before InitData. For NewSurveyAvatarItem that order also matters because Init fetches the button
 * InitData listens to. The map point itself only keeps an id and its first local position.
 */
#include "ui/widgets/survey/SurveyMarkers.h"

#include <cmath>
#include <optional>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "assets/TemplateComponents.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewSurveyPointItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewSurveyScreenUIBase);
// This class declares no TemplateFields of its own, so the name finds the list inherited from
// NewSurveyScreenUIBase; OnInitCallBack is not part of it.
YARV_REGISTER_TEMPLATE_FIELDS(NewSurveyScreenAvatarItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewSurveyScreenEventItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewSurveyAvatarItem);

namespace {

// The world position, 1 before the canvas's camera, of the scene camera's screen point of
// `point` (the screen point at z 0 without a canvas camera; `point` itself without a scene
// camera); none when the point has no projection (it lies in the scene camera's plane).
std::optional<engine::Vec3> ProjectToUI(engine::Canvas* canvas, engine::Camera* camera, engine::Vec3 point) {
  if (!camera) return point;
  const engine::Vec3 screen = camera->WorldToScreenPoint(point);
  // Perspective projection divides by the distance from the camera's plane, so a point in that
  // plane gives infinite or NaN coordinates. Only x and y are tested because the screen z is not
  // used below.
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
  engine::Camera* uiCamera = canvas ? canvas->worldCamera.get() : nullptr;
  if (!uiCamera) return engine::Vec3{screen.x, screen.y, 0};
  // The point's own depth is replaced by 1, so near and far points land on one plane before the UI
  // camera: a screen point (400, 300, 57) is converted as (400, 300, 1).
  return uiCamera->ScreenToWorldPoint({screen.x, screen.y, 1});
}

engine::Canvas* CanvasOf(bool test, engine::Transform* canvas) {
  // Outside test mode the UI root replaces the passed canvas, even if the root is null. Before the
  // UI manager is initialized, the passed canvas is still used.
  if (!test && YarvGame::UIManager::Inited()) canvas = YarvGame::UIManager::Instance()->uiRootTrans();
  return canvas && !canvas->IsDestroyed() ? canvas->Object()->GetComponent<engine::Canvas>() : nullptr;
}

engine::Camera* CameraOf(engine::Transform* camera) {
  return camera && !camera->IsDestroyed() ? camera->Object()->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

// ---- NewSurveyPointItem ----

void NewSurveyPointItem::OnCreate() {
  // The hook's string repeats class and method by hand; keep it in step when renaming.
  YARV_HOTFIX_VOID("NewSurveyPointItem.OnCreate", this);
  Init();
}

void NewSurveyPointItem::Init() {
  YARV_HOTFIX_VOID("NewSurveyPointItem.Init", this);
  BaseNewComponent::Init();
  // Keeps the first position. Initialized at (1, 0, 2), moved to (5, 0, 2) and initialized again,
  // the point still reports (1, 0, 2). The copy constructor leaves mIsInit false, so a clone
  // records its own position.
  if (mIsInit) return;
  mIsInit = true;
  mLocalPos = GetTransform()->LocalPosition();
}

void NewSurveyPointItem::InitData(int32_t id) {
  YARV_HOTFIX_VOID("NewSurveyPointItem.InitData", this, id);
  mId = id;
}

int32_t NewSurveyPointItem::ID() const {
  YARV_HOTFIX("NewSurveyPointItem.ID", this);
  return mId;
}

engine::Vec3 NewSurveyPointItem::LocalPos() const {
  YARV_HOTFIX("NewSurveyPointItem.LocalPos", this);
  return mLocalPos;
}

// ---- NewSurveyScreenUIBase ----

void NewSurveyScreenUIBase::Init() {
  YARV_HOTFIX_VOID("NewSurveyScreenUIBase.Init", this);
  BaseNewComponent::Init();
  OnPointId.Clear();
  mIsUpdate = false;
}

void NewSurveyScreenUIBase::InitData(bool test, engine::Transform* canvas, engine::Transform* camera,
                                     engine::Vec3 position, int32_t id, float addY, Kind itemType,
                                     CallBackPointId callback) {
  YARV_HOTFIX_VOID("NewSurveyScreenUIBase.InitData", this, test, canvas, camera, position, id, addY, itemType,
                   callback);
  // The canvas may end up null: ProjectToUI then returns screen coordinates at z 0. A null camera
  // instead stops the following.
  mCanvas = engine::Ref<engine::Canvas>(CanvasOf(test, canvas));
  mCamera = engine::Ref<engine::Camera>(CameraOf(camera));
  mPointPos = position;
  mId = id;
  mAddy = addY;
  mType = itemType;
  // Clearing first makes a repeated InitData replace the callback, so one click is not reported to
  // both the old and the new one.
  OnPointId.Clear();
  if (callback) OnPointId.Add(callback);
  engine::Transform* self = GetTransform();
  self->SetLocalScale({1, 1, 1});
  UIComponents::ClearClick(self);
  UIComponents::SetClick(self,
                         UIComponents::ClickCall::Bind<&NewSurveyScreenUIBase::OnClickSurveyPointAvatar>(this),
                         Value(engine::Ref<engine::Transform>(self)));
  // Runs before following starts, so the callback sees the marker where it was, not yet over its
  // point. Calling Init from the callback would not stop the following, because the next line sets
  // mIsUpdate again.
  if (callback) OnPointId.Invoke(mId, KindName(), true, self);
  mIsUpdate = true;
}

void NewSurveyScreenUIBase::OnClickSurveyPointAvatar(engine::SceneObject* clicked, Value param) {
  YARV_HOTFIX_VOID("NewSurveyScreenUIBase.OnClickSurveyPointAvatar", this, clicked, param);
  OnPointId.Invoke(mId, KindName(), false, GetTransform());
}

engine::Vec3 NewSurveyScreenUIBase::WorldToUIPoint(engine::Canvas* canvas, engine::Camera* camera,
                                                   engine::Vec3 point) {
  YARV_HOTFIX("NewSurveyScreenUIBase.WorldToUIPoint", this, canvas, camera, point);
  // The fallback is the marker's current position. Unlike the fixed step, this adds no mAddy.
  return ProjectToUI(canvas, camera, point).value_or(GetTransform()->Position());
}

void NewSurveyScreenUIBase::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewSurveyScreenUIBase.OnFixedUpdate", this);
  if (!mIsUpdate || !mCamera) return;
  // The raise is applied after projection, in the units of the result: with mAddy 0.2, (3, 1.5, 9)
  // becomes (3, 1.7, 9).
  if (const auto p = ProjectToUI(mCanvas.get(), mCamera.get(), mPointPos))
    GetTransform()->SetPosition({p->x, p->y + mAddy, p->z});
}

std::string NewSurveyScreenUIBase::KindName() const {
  YARV_HOTFIX("NewSurveyScreenUIBase.KindName", this);
  return EnumTraits<Kind>::ToText(mType);
}

// ---- NewSurveyScreenAvatarItem ----

void NewSurveyScreenAvatarItem::InitThisData(int32_t pointId, AvatarType type, CallBackInitStronghold callBack) {
  YARV_HOTFIX_VOID("NewSurveyScreenAvatarItem.InitThisData", this, pointId, type, callBack);
  // Cleared before the null check, so passing an empty callback also removes the earlier one.
  OnInitCallBack.Clear();
  if (!callBack) return;
  OnInitCallBack.Add(callBack);
  OnInitCallBack.Invoke(pointId, std::string(AvatarTypeName(type)), GetTransform());
}

std::optional<NewSurveyScreenAvatarItem::AvatarType> NewSurveyScreenAvatarItem::ParseAvatarType(
    std::string_view name) {
  YARV_HOTFIX("NewSurveyScreenAvatarItem.ParseAvatarType", name);
  // Compares against AvatarTypeName, so both directions share one set of names. The match is
  // exact: "Enemy" is found, "enemy" is not. A new enumerator has to be added to this list as well
  // as to the switch.
  for (AvatarType t : {AvatarType::Player, AvatarType::Enemy, AvatarType::System})
    if (AvatarTypeName(t) == name) return t;
  return std::nullopt;
}

std::string_view NewSurveyScreenAvatarItem::AvatarTypeName(AvatarType type) {
  YARV_HOTFIX("NewSurveyScreenAvatarItem.AvatarTypeName", type);
  switch (type) {
    case AvatarType::Player: return "Player";
    case AvatarType::Enemy: return "Enemy";
    case AvatarType::System: return "System";
  }
  return "";
}

// ---- NewSurveyScreenEventItem ----

void NewSurveyScreenEventItem::OnSetEventItemInfo(bool enable) {
  YARV_HOTFIX_VOID("NewSurveyScreenEventItem.OnSetEventItemInfo", this, enable);
  mIsReceive = enable;
  // The flag is inverted: true means collected and hides the marker, false shows it.
  Object()->SetActive(!mIsReceive);
}

// ---- NewSurveyAvatarItem ----

void NewSurveyAvatarItem::Init() {
  YARV_HOTFIX_VOID("NewSurveyAvatarItem.Init", this);
  BaseNewComponent::Init();
  mIsUpdate = false;
  OnPointId.Clear();
  engine::Button* button = Object()->GetComponent<engine::Button>();
  if (!button) button = Object()->AddComponent<engine::Button>();
  mBut = engine::Ref<engine::Button>(button);
  // Removes every listener on the button, including ones added by other code to a button that was
  // already there.
  button->onClick.RemoveAllListeners();
}

void NewSurveyAvatarItem::InitData(bool test, engine::Transform* canvas, engine::Transform* camera,
                                   engine::Vec3 position, int32_t id, float addY, Kind itemType,
                                   CallBackPointId callback) {
  YARV_HOTFIX_VOID("NewSurveyAvatarItem.InitData", this, test, canvas, camera, position, id, addY, itemType, callback);
  mCanvas = engine::Ref<engine::Canvas>(CanvasOf(test, canvas));
  mCamera = engine::Ref<engine::Camera>(CameraOf(camera));
  mPointPos = position;
  mId = id;
  mAddy = addY;
  mType = itemType;
  OnPointId.Clear();
  if (callback) OnPointId.Add(callback);
  engine::Transform* self = GetTransform();
  self->SetLocalScale({1, 1, 1});
  // Without a button the marker still reports its creation and follows its point, but no click
  // reaches it.
  if (engine::Button* button = mBut.get()) {
    // Added once: a repeated InitData must not make one click report twice.
    const auto click = engine::Delegate<>::Bind<&NewSurveyAvatarItem::OnClickSurveyPointAvatar>(this);
    button->onClick.RemoveListener(click);
    button->onClick.AddListener(click);
  }
  if (callback) OnPointId.Invoke(mId, std::string(EnumTraits<Kind>::ToText(mType)), true, self);
  mIsUpdate = true;
}

void NewSurveyAvatarItem::OnClickSurveyPointAvatar() {
  YARV_HOTFIX_VOID("NewSurveyAvatarItem.OnClickSurveyPointAvatar", this);
  OnPointId.Invoke(mId, std::string(EnumTraits<Kind>::ToText(mType)), false, GetTransform());
}

engine::Vec3 NewSurveyAvatarItem::WorldToUIPoint(engine::Canvas* canvas, engine::Camera* camera, engine::Vec3 point) {
  YARV_HOTFIX("NewSurveyAvatarItem.WorldToUIPoint", this, canvas, camera, point);
  return ProjectToUI(canvas, camera, point).value_or(GetTransform()->Position());
}

void NewSurveyAvatarItem::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewSurveyAvatarItem.OnFixedUpdate", this);
  // The same following as in NewSurveyScreenUIBase, which is not a base of this class; a change to
  // one has to be repeated in the other.
  if (!mIsUpdate || !mCamera) return;
  if (const auto p = ProjectToUI(mCanvas.get(), mCamera.get(), mPointPos))
    GetTransform()->SetPosition({p->x, p->y + mAddy, p->z});
}

}  // namespace yarv::YarvGame::UI

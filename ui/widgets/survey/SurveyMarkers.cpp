#include "ui/widgets/survey/SurveyMarkers.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewSurveyPointItem);
YARV_REGISTER_TYPE(NewSurveyScreenUIBase);
YARV_REGISTER_TYPE(NewSurveyScreenAvatarItem);
YARV_REGISTER_TYPE(NewSurveyScreenEventItem);

// ---- NewSurveyPointItem ----

void NewSurveyPointItem::OnCreate() {
  YARV_HOTFIX_VOID("NewSurveyPointItem.OnCreate", this);
  Init();
}

void NewSurveyPointItem::Init() {
  YARV_HOTFIX_VOID("NewSurveyPointItem.Init", this);
  BaseNewComponent::Init();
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
  if (!test && YarvGame::UIManager::Inited()) canvas = YarvGame::UIManager::Instance()->uiRootTrans();
  mCanvas = engine::Ref<engine::Canvas>(canvas && !canvas->IsDestroyed()
                                            ? canvas->Object()->GetComponent<engine::Canvas>()
                                            : nullptr);
  mCamera = engine::Ref<engine::Camera>(camera && !camera->IsDestroyed()
                                            ? camera->Object()->GetComponent<engine::Camera>()
                                            : nullptr);
  mPointPos = position;
  mId = id;
  mAddy = addY;
  mType = itemType;
  OnPointId.Clear();
  if (callback) OnPointId.Add(callback);
  engine::Transform* self = GetTransform();
  self->SetLocalScale({1, 1, 1});
  UIComponents::ClearClick(self);
  UIComponents::SetClick(self,
                         UIComponents::ClickCall::Bind<&NewSurveyScreenUIBase::OnClickSurveyPointAvatar>(this),
                         Value(engine::Ref<engine::Transform>(self)));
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
  if (!camera) return point;  // no scene camera: the point as it is
  const engine::Vec3 screen = camera->WorldToScreenPoint(point);
  engine::Camera* uiCamera = canvas ? canvas->worldCamera.get() : nullptr;
  if (!uiCamera) return {screen.x, screen.y, 0};
  return uiCamera->ScreenToWorldPoint({screen.x, screen.y, 1});
}

void NewSurveyScreenUIBase::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewSurveyScreenUIBase.OnFixedUpdate", this);
  if (!mIsUpdate || !mCamera) return;
  const engine::Vec3 raised{mPointPos.x, mPointPos.y + mAddy, mPointPos.z};
  GetTransform()->SetPosition(WorldToUIPoint(mCanvas.get(), mCamera.get(), raised));
}

std::string NewSurveyScreenUIBase::KindName() const {
  YARV_HOTFIX("NewSurveyScreenUIBase.KindName", this);
  return EnumTraits<Kind>::ToText(mType);
}

// ---- NewSurveyScreenAvatarItem ----

void NewSurveyScreenAvatarItem::InitThisData(int32_t pointId, AvatarType type, CallBackInitStronghold callBack) {
  YARV_HOTFIX_VOID("NewSurveyScreenAvatarItem.InitThisData", this, pointId, type, callBack);
  OnInitCallBack.Clear();
  if (!callBack) return;
  OnInitCallBack.Add(callBack);
  OnInitCallBack.Invoke(pointId, std::string(AvatarTypeName(type)), GetTransform());
}

std::optional<NewSurveyScreenAvatarItem::AvatarType> NewSurveyScreenAvatarItem::ParseAvatarType(
    std::string_view name) {
  YARV_HOTFIX("NewSurveyScreenAvatarItem.ParseAvatarType", name);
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
  Object()->SetActive(!mIsReceive);
}

}  // namespace yarv::YarvGame::UI

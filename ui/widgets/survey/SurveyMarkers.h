#pragma once
// The search map's widgets: the point on the 3D map (its id and its local position) and the
// screen markers that float over strongholds, event points and fog, following their world point
// on the fixed step. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine

namespace yarv::YarvGame::UI {

// A map point: Init (also run when it is created) remembers its local position the first time.
class NewSurveyPointItem : public engine::Cloneable<NewSurveyPointItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSurveyPointItem";

  int32_t mId = 0;
  engine::Vec3 mLocalPos;
  bool mIsInit = false;

  NewSurveyPointItem() = default;
  NewSurveyPointItem(const NewSurveyPointItem& other) : Cloneable(other), mId(other.mId) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mId", &NewSurveyPointItem::mId),
                           engine::TemplateField("mLocalPos", &NewSurveyPointItem::mLocalPos),
                           engine::TemplateField("mIsInit", &NewSurveyPointItem::mIsInit));
  }

  void Init() override;
  void InitData(int32_t id);
  [[nodiscard]] int32_t ID() const;
  [[nodiscard]] engine::Vec3 LocalPos() const;

 protected:
  void OnCreate() override;
};

// The base of the screen markers. InitData reports (id, kind name, true, marker) once; a click
// reports (id, kind name, false, marker); from then on, at every fixed step, the marker sits at
// the UI position of its world point raised by mAddy (without a scene camera it stays put). A
// point behind the scene camera is projected as well (mirrored, as the camera's projection
// gives it); a point in the camera's plane, which has no projection, leaves the marker where it
// is.
class NewSurveyScreenUIBase : public engine::Cloneable<NewSurveyScreenUIBase, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSurveyScreenUIBase";
  // (point id, kind name, at creation, marker)
  using CallBackPointId = engine::Delegate<int32_t, const std::string&, bool, engine::Transform*>;
  using Kind = EnumCenter::SurveyAvatarItemType;

  engine::Event<int32_t, const std::string&, bool, engine::Transform*> OnPointId;
  Kind mType = Kind::Avatar;
  int32_t mId = 0;
  float mAddy = 0.2f;
  bool mIsUpdate = false;
  engine::Ref<engine::Canvas> mCanvas;
  engine::Ref<engine::Camera> mCamera;
  engine::Vec3 mPointPos;

  NewSurveyScreenUIBase() = default;
  NewSurveyScreenUIBase(const NewSurveyScreenUIBase& other)
      : Cloneable(other), mType(other.mType), mId(other.mId), mAddy(other.mAddy) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mType", &NewSurveyScreenUIBase::mType),
                           engine::TemplateField("mId", &NewSurveyScreenUIBase::mId),
                           engine::TemplateField("mAddy", &NewSurveyScreenUIBase::mAddy),
                           engine::TemplateField("mIsUpdate", &NewSurveyScreenUIBase::mIsUpdate),
                           engine::TemplateField("mCanvas", &NewSurveyScreenUIBase::mCanvas),
                           engine::TemplateField("mCamera", &NewSurveyScreenUIBase::mCamera),
                           engine::TemplateField("mPointPos", &NewSurveyScreenUIBase::mPointPos));
  }

  // Drops the callbacks and stops following.
  void Init() override;
  // `test` false takes the UI root's canvas in place of `canvas`.
  void InitData(bool test, engine::Transform* canvas, engine::Transform* camera, engine::Vec3 position, int32_t id,
                float addY, Kind itemType, CallBackPointId callback);
  void OnClickSurveyPointAvatar(engine::SceneObject* clicked, Value param);
  // The world position, at distance 1 before the canvas's camera, of the scene camera's screen
  // point of `point`.
  [[nodiscard]] engine::Vec3 WorldToUIPoint(engine::Canvas* canvas, engine::Camera* camera, engine::Vec3 point);

 protected:
  void OnFixedUpdate() override;

 private:
  [[nodiscard]] std::string KindName() const;
};

// A stronghold (or fog) marker; InitThisData reports (point id, owner kind name, marker) once.
class NewSurveyScreenAvatarItem : public engine::Cloneable<NewSurveyScreenAvatarItem, NewSurveyScreenUIBase> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSurveyScreenAvatarItem";
  enum class AvatarType : int32_t { Player = 0, Enemy = 1, System = 2 };
  // (point id, owner kind name, marker)
  using CallBackInitStronghold = engine::Delegate<int32_t, const std::string&, engine::Transform*>;

  engine::Event<int32_t, const std::string&, engine::Transform*> OnInitCallBack;

  NewSurveyScreenAvatarItem() = default;
  NewSurveyScreenAvatarItem(const NewSurveyScreenAvatarItem& other) : Cloneable(other) {}

  void InitThisData(int32_t pointId, AvatarType type, CallBackInitStronghold callBack);
  // The member of a name ("Player", "Enemy", "System"), or nothing.
  [[nodiscard]] static std::optional<AvatarType> ParseAvatarType(std::string_view name);
  [[nodiscard]] static std::string_view AvatarTypeName(AvatarType type);
};

// An event-point marker, shown only while its event is not collected.
class NewSurveyScreenEventItem : public engine::Cloneable<NewSurveyScreenEventItem, NewSurveyScreenUIBase> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSurveyScreenEventItem";

  bool mIsReceive = false;

  NewSurveyScreenEventItem() = default;
  NewSurveyScreenEventItem(const NewSurveyScreenEventItem& other) : Cloneable(other) {}

  static auto TemplateFields() {
    return std::tuple_cat(NewSurveyScreenUIBase::TemplateFields(),
                          std::make_tuple(engine::TemplateField("mIsReceive", &NewSurveyScreenEventItem::mIsReceive)));
  }

  void OnSetEventItemInfo(bool enable);
};

// A stand-alone marker clicked through its own button (mBut, added when missing), with the
// following and the reports of NewSurveyScreenUIBase. InitData adds its click handler to the
// button once: a second InitData without Init in between still reports one click once.
class NewSurveyAvatarItem : public engine::Cloneable<NewSurveyAvatarItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSurveyAvatarItem";
  // (point id, kind name, at creation, marker)
  using CallBackPointId = engine::Delegate<int32_t, const std::string&, bool, engine::Transform*>;
  using Kind = EnumCenter::SurveyAvatarItemType;

  engine::Event<int32_t, const std::string&, bool, engine::Transform*> OnPointId;
  Kind mType = Kind::Avatar;
  int32_t mId = 0;
  float mAddy = 0.2f;
  bool mIsUpdate = false;
  engine::Ref<engine::Canvas> mCanvas;
  engine::Ref<engine::Camera> mCamera;
  engine::Vec3 mPointPos;
  engine::Ref<engine::Button> mBut;

  NewSurveyAvatarItem() = default;
  NewSurveyAvatarItem(const NewSurveyAvatarItem& other)
      : Cloneable(other), mType(other.mType), mId(other.mId), mAddy(other.mAddy) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mType", &NewSurveyAvatarItem::mType),
                           engine::TemplateField("mId", &NewSurveyAvatarItem::mId),
                           engine::TemplateField("mAddy", &NewSurveyAvatarItem::mAddy),
                           engine::TemplateField("mIsUpdate", &NewSurveyAvatarItem::mIsUpdate),
                           engine::TemplateField("mCanvas", &NewSurveyAvatarItem::mCanvas),
                           engine::TemplateField("mCamera", &NewSurveyAvatarItem::mCamera),
                           engine::TemplateField("mPointPos", &NewSurveyAvatarItem::mPointPos),
                           engine::TemplateField("mBut", &NewSurveyAvatarItem::mBut));
  }

  // Stops following, drops the callbacks and clears the button's listeners.
  void Init() override;
  // `test` false takes the UI root's canvas in place of `canvas`.
  void InitData(bool test, engine::Transform* canvas, engine::Transform* camera, engine::Vec3 position, int32_t id,
                float addY, Kind itemType, CallBackPointId callback);
  void OnClickSurveyPointAvatar();
  [[nodiscard]] engine::Vec3 WorldToUIPoint(engine::Canvas* canvas, engine::Camera* camera, engine::Vec3 point);

 protected:
  void OnFixedUpdate() override;
};

}  // namespace yarv::YarvGame::UI

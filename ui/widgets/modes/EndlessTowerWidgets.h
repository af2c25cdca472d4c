#pragma once
// The endless-tower screen's widgets: the background that scrolls with the floor list, the
// click relay of the floor models and the floor number in digit meshes. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"

namespace engine {
class Camera;
class MeshFilter;
class RawImage;
class Transform;
}  // namespace engine

namespace yarv::YarvGame::UI {

// Bound once: while the list's horizontal position lies strictly between 0 and 1, the picture's
// main texture offset is (-((grid x - start x) / width x mSpeedRatio), 0). On its first frame it
// binds itself to the template's mScrollRect, mGrid and mBgWidth, unless a script bound it
// first or the template names no grid.
class NewEndlessTowerSlideBG : public engine::Cloneable<NewEndlessTowerSlideBG, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewEndlessTowerSlideBG";
  static constexpr const char* kMainTex = "_MainTex";

  float mSpeedRatio = 1;
  float mBgWidth = 0;
  engine::Ref<engine::Transform> mScrollRect;
  engine::Ref<engine::Transform> mGrid;
  engine::Ref<engine::RawImage> mBgMaerial;
  float mBeginX = 0;
  bool mIsInit = false;

  NewEndlessTowerSlideBG() = default;
  NewEndlessTowerSlideBG(const NewEndlessTowerSlideBG& other)
      : Cloneable(other), mSpeedRatio(other.mSpeedRatio), mBgWidth(other.mBgWidth) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mSpeedRatio", &NewEndlessTowerSlideBG::mSpeedRatio),
                           engine::TemplateField("mBgWidth", &NewEndlessTowerSlideBG::mBgWidth),
                           engine::TemplateField("mScrollRect", &NewEndlessTowerSlideBG::mScrollRect),
                           engine::TemplateField("mGrid", &NewEndlessTowerSlideBG::mGrid),
                           engine::TemplateField("mBgMaerial", &NewEndlessTowerSlideBG::mBgMaerial),
                           engine::TemplateField("mBeginX", &NewEndlessTowerSlideBG::mBeginX),
                           engine::TemplateField("mIsInit", &NewEndlessTowerSlideBG::mIsInit));
  }

  // A width of 0 or less binds nothing and is logged.
  void InitData(engine::Transform* scrollRectTrans, engine::Transform* gridTrans, float bgWidth);
  void OnScrollChangeValue(engine::Vec2 v);

 protected:
  void OnStart() override;
};

// Bound once: the click callback and the camera on its object. Every frame it watches the
// primary pointer: a release less than 0.5 px from its press is a tap, and a tap whose ray from
// the camera hits a floor model reports the list item on the hit's third (or else fourth)
// ancestor.
class NewEndlessTowerModelClick : public engine::Cloneable<NewEndlessTowerModelClick, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewEndlessTowerModelClick";
  static constexpr float kTapDistance = 0.5f;
  // (list index, list kind name)
  using OnClickCallBack = engine::Delegate<int32_t, const std::string&>;

  engine::Event<int32_t, const std::string&> OnItemCallBack;
  engine::Ref<engine::Camera> mEndlessTowerCamera;
  bool mIsinit = false;
  engine::Vec2 mDownPos;
  engine::Vec2 mUpPos;

  NewEndlessTowerModelClick() = default;
  NewEndlessTowerModelClick(const NewEndlessTowerModelClick& other) : Cloneable(other) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mEndlessTowerCamera", &NewEndlessTowerModelClick::mEndlessTowerCamera),
                           engine::TemplateField("mIsinit", &NewEndlessTowerModelClick::mIsinit),
                           engine::TemplateField("mDownPos", &NewEndlessTowerModelClick::mDownPos),
                           engine::TemplateField("mUpPos", &NewEndlessTowerModelClick::mUpPos));
  }

  void Init() override;
  void InitData(OnClickCallBack callBack);
  // Reports the floor under the pointer when the last press and release make a tap.
  void OnSendCurClickItemInfo();

 protected:
  void OnUpdate() override;
};

// One digit mesh slot per child: a one-digit floor on child 0 (the others hidden), a longer one
// digit by digit from child 1 on (child 0 hidden); digits beyond the last slot are not shown
// and are logged. Each digit's mesh comes from the object template "endlesstowerModel/<digit>".
class NewEndlessTowerChangeLevelMesh : public engine::Cloneable<NewEndlessTowerChangeLevelMesh, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewEndlessTowerChangeLevelMesh";
  static constexpr std::string_view mLevelPath = "endlesstowerModel";

  bool mIsInit = false;
  std::vector<engine::Ref<engine::MeshFilter>> mMeshFilters;

  NewEndlessTowerChangeLevelMesh() = default;
  NewEndlessTowerChangeLevelMesh(const NewEndlessTowerChangeLevelMesh& other) : Cloneable(other) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mIsInit", &NewEndlessTowerChangeLevelMesh::mIsInit),
                           engine::TemplateField("mMeshFilters", &NewEndlessTowerChangeLevelMesh::mMeshFilters));
  }

  void Init() override;
  void SetMeshToMeshFilter(int32_t level);
  // A template that does not load is logged and the slot keeps its mesh.
  void SetLevelMesh(int32_t index, char digit);
};

}  // namespace yarv::YarvGame::UI

#pragma once
// The search map's camera walker: it sits on the map's camera object and, when a map point is
// tapped, sets off along the path towards the point's remembered local position, telling the
// map panel through two callbacks. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/framework/WidgetBases.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace yarv::YarvGame::UI {

class NewSurveySplineWalker : public engine::Cloneable<NewSurveySplineWalker, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSurveySplineWalker";
  enum class MoveCameraType : int32_t { Forward = 0, Back = 1 };
  // (point id, move type name)
  using OnMoveCameraCallBack = engine::Delegate<int32_t, const std::string&>;

  engine::Event<int32_t, const std::string&> OnEventPointCallBack;
  engine::Event<int32_t, const std::string&> OnStrongholdCallBack;
  engine::Ref<engine::Camera> mMainCamera;
  engine::Ref<engine::Transform> mSpline;
  bool mIsStartMoveToTarget = false;
  engine::Vec3 mTargetPos;
  engine::Vec3 mEulerAngles;
  engine::Vec3 mBeginAngles;
  bool mIsInit = false;
  int32_t mCurClickPointId = 0;
  MoveCameraType mCurMoveType = MoveCameraType::Back;

  NewSurveySplineWalker() = default;
  NewSurveySplineWalker(const NewSurveySplineWalker& other) : Cloneable(other) {}

  void Init() override;
  // Once per walker: the two callbacks (replacing earlier ones), the camera on its own object,
  // the path object and the camera's local Euler angles. Later calls do nothing.
  void InitData(engine::Transform* pathSpline, OnMoveCameraCallBack eventCallBack,
                OnMoveCameraCallBack strongholdCallBack);
  // A tap on a map point: with a NewSurveyPointItem on `tran`, remembers its id and sets off
  // forward towards its local position with click sound 10009; otherwise nothing.
  void SetClicked(engine::Transform* tran);

 private:
  void OnMoveToTarget(engine::Vec3 pos);
};

}  // namespace yarv::YarvGame::UI

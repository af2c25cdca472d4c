#pragma once
// The search map's camera walker: it sits on the map's camera object and, when a map point is
// tapped, flies along the path spline (control point 3 set above the point, point 0 the resting
// place) to the point, turns to look straight down, and flies back on request, telling the map
// panel through two callbacks. Each fixed step: the flight out or back by step time / duration
// (duration = the distance from control point 1 to 3 / mMoveSpeed), then the turn towards
// mEulerAngles by at most mRotationSpeed degrees per second; a flight back starts once its turn
// to the resting angles has ended. With isLookForward the camera also faces along the path.
// Each frame a single touch that has just begun and is over no UI element is a tap: a ray from
// the camera (5000 units, all layers) picks a map point, or "PointBg" (the background) for the
// way back. The turning flag clears whenever a turn ends, so taps and the go-back event work
// again once the camera looks down at a point. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "modes/BezierSpline.h"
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
  engine::Event<> mOnRotationEnd;
  engine::Ref<engine::Camera> mMainCamera;
  engine::Ref<BezierSpline> mSpline;
  float mMoveSpeed = 80;
  float mDurationTime = 0;
  bool isLookForward = false;
  bool mIsStartMoveToTarget = false;
  bool mIsStartMoveToBegin = false;
  bool mIsRotation = false;
  bool mIsMoveToTarget = false;
  float mProgress = 0;
  engine::Vec3 mEulerAngles;
  engine::Vec3 mBeginAngles;
  engine::Vec3 mTargetRotaion{90, 0, 0};
  float mRotationSpeed = 60;
  engine::Vec2 mOffset{0, 40};
  bool mIsInit = false;
  int32_t mCurClickPointId = 0;
  MoveCameraType mCurMoveType = MoveCameraType::Back;

  NewSurveySplineWalker() = default;
  NewSurveySplineWalker(const NewSurveySplineWalker& other) : Cloneable(other), isLookForward(other.isLookForward) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("isLookForward", &NewSurveySplineWalker::isLookForward));
  }

  void Init() override;
  // Once per walker: the two callbacks (replacing earlier ones), the camera on its own object,
  // the spline of the path object and the camera's local Euler angles. Later calls do nothing.
  void InitData(engine::Transform* pathSpline, OnMoveCameraCallBack eventCallBack,
                OnMoveCameraCallBack strongholdCallBack);
  // A tap on a map point: with a NewSurveyPointItem on `tran`, remembers its id and sets off
  // forward towards its local position with click sound 10009; otherwise nothing.
  void SetClicked(engine::Transform* tran);
  // On the go-back event: unless busy or already back, the camera turns to its resting angles
  // and then flies back.
  void onMoveBackCamera(Values values);
  // Writes the tapped point's id to the diagnostic log while the walker is idle.
  void OnPointClickItemInfo(int32_t id);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] bool Busy() const;
  void FireRay();
  void OnMoveToTarget(engine::Vec3 pos);
  void StartMoveToTarget();
  void StartMoveToBegin();
  void onStartMoveToBegin();
  void SetMoveSpeed();
  void MoveToTargetPos();
  void RotationCamera();
};

}  // namespace yarv::YarvGame::UI

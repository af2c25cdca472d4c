/*
 * Flies the survey camera along a Bezier spline to a tapped point and back again. A tap goes
 * through OnUpdate and FireRay to OnMoveToTarget, which puts the end of the spline at the point;
 * OnFixedUpdate then moves mProgress from 0 to 1, or from 1 to 0 on the way back. The order of
 * moving and turning differs: outbound the camera flies first and turns on arrival, while for the
 * return it turns back first and flies when RotationCamera runs the queued action. Busy covers
 * both flights and the turn and holds off new taps meanwhile. InitData must run before any
 * movement.
 */
#include "modes/NewSurveySplineWalker.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/PointerOverUI.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "frame/Global.h"
#include "engine/Rotation.h"
#include "engine/SceneObject.h"
#include "frame/EEventKey.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "ui/UIComponents.h"
#include "ui/widgets/survey/SurveyMarkers.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewSurveySplineWalker);

namespace {
// How the survey helpers of UIComponents reach the walker.
[[maybe_unused]] const bool kNewSurveySplineWalkerSlotsFilled = [] {
  // Runs during static initialization, so the slots are filled without anyone calling into this
  // unit.
  auto& slots = UIComponents::SurveyWalkerSlot();
  slots.setWalker = [](engine::Transform* trans, engine::Transform* pathSpline,
                       UIComponents::SurveyMoveCall eventCallBack, UIComponents::SurveyMoveCall strongholdCallBack) {
    auto* walker = ComponentExtention::RequireComponent<NewSurveySplineWalker>(trans);
    walker->Init();
    walker->InitData(pathSpline, eventCallBack, strongholdCallBack);
  };
  slots.simulateClick = [](engine::Transform* camera, engine::Transform* point) {
    ComponentExtention::RequireComponent<NewSurveySplineWalker>(camera)->SetClicked(point);
  };
  return true;
}();

// The text the move callbacks receive as their second argument; listeners compare against these
// words, so changing them changes the contract.
const char* MoveTypeName(NewSurveySplineWalker::MoveCameraType type) {
  return type == NewSurveySplineWalker::MoveCameraType::Forward ? "Forward" : "Back";
}

// `from` turned towards `to` by at most `maxDegrees`.
engine::Quat RotateTowards(engine::Quat from, engine::Quat to, float maxDegrees) {
  // The absolute value is taken because a quaternion and its negative are the same rotation. The
  // cap at 1 keeps rounding from pushing acos out of its domain.
  const float dot = std::min(1.0f, std::abs(engine::Rotation::Dot(from, to)));
  const float angle = 2 * std::acos(dot) * 57.29578f;
  // Equal rotations end here, which also avoids a division by zero below. Otherwise the fraction
  // is the allowed part of the angle: 45 degrees apart with at most 9 allowed gives 0.2, and with
  // 60 allowed it is capped at 1 and lands on the target.
  if (!(angle > 0)) return to;
  return engine::Rotation::Slerp(from, to, std::min(1.0f, std::max(0.0f, maxDegrees) / angle));
}
}  // namespace

void NewSurveySplineWalker::Init() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.Init", this);
  BaseNewComponent::Init();
}

void NewSurveySplineWalker::InitData(engine::Transform* pathSpline, OnMoveCameraCallBack eventCallBack,
                                     OnMoveCameraCallBack strongholdCallBack) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.InitData", this, pathSpline, eventCallBack, strongholdCallBack);
  // Only the first call counts. Later calls keep the first spline, callbacks and starting angles.
  if (mIsInit) return;
  OnEventPointCallBack.Clear();
  if (eventCallBack) OnEventPointCallBack.Add(eventCallBack);
  OnStrongholdCallBack.Clear();
  if (strongholdCallBack) OnStrongholdCallBack.Add(strongholdCallBack);
  mIsInit = true;
  mMainCamera = engine::Ref<engine::Camera>(Object()->GetComponent<engine::Camera>());
  // Without a usable spline the reference stays empty. Flights then get a duration of zero and end
  // in their first step with the callbacks still raised, but the camera keeps its place.
  mSpline = engine::Ref<BezierSpline>(pathSpline && !pathSpline->IsDestroyed()
                                          ? pathSpline->Object()->GetComponent<BezierSpline>()
                                          : nullptr);
  // The starting angles are kept for the return; as the current goal too, they give RotationCamera
  // nothing to turn to at first.
  mEulerAngles = mBeginAngles = GetTransform()->LocalRotation().EulerAngles();
}

void NewSurveySplineWalker::SetClicked(engine::Transform* tran) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.SetClicked", this, tran);
  if (!tran || tran->IsDestroyed()) return;
  auto* point = tran->Object()->GetComponent<NewSurveyPointItem>();
  if (!point) return;
  // The id is set before the move starts, because StartMoveToTarget passes it to the stronghold
  // callback.
  mCurClickPointId = point->ID();
  mCurMoveType = MoveCameraType::Forward;
  OnMoveToTarget(point->LocalPos());
  UIComponents::PlayClickSound(10009);
}

void NewSurveySplineWalker::onMoveBackCamera(Values values) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.onMoveBackCamera", this, values);
  // Ignored during a flight or turn, and also when the last move asked for was already a return.
  if (Busy() || mCurMoveType == MoveCameraType::Back) return;
  mCurClickPointId = 0;
  StartMoveToBegin();
  mCurMoveType = MoveCameraType::Back;
}

void NewSurveySplineWalker::OnPointClickItemInfo(int32_t id) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnPointClickItemInfo", this, id);
  if (Busy()) return;
  LogUtils::Log("当前点击据点ID：" + std::to_string(id));
}

void NewSurveySplineWalker::OnUpdate() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnUpdate", this);
  engine::Engine& e = Object()->GetEngine();
  const engine::Input& input = e.Inputs();
  // Only a single finger counts, and only in the frame it goes down, so holding or dragging does
  // not fire again.
  if (input.TouchCount() != 1) return;
  const engine::Touch touch = input.GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;
  // Over UI only: a 3D object under the finger is what the ray is for.
  engine::RaycastResult ui;
  if (engine::RaycastUIOnly(e, touch.position, ui)) return;
  FireRay();
}

void NewSurveySplineWalker::FireRay() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.FireRay", this);
  if (Busy()) return;
  engine::Engine& e = Object()->GetEngine();
  const engine::Input& input = e.Inputs();
  // Falls back to the pointer position so that a call without a touch works as well.
  const engine::Vec2 at = input.TouchCount() > 0 ? input.GetTouch(0).position : input.PointerPosition();
  // The screen size of the design resolution, compared with the pixel position as it is.
  if (at.x < 0 || at.y < 0 || at.x > Global::screenWidth || at.y > Global::screenHeight) return;
  engine::Camera* camera = mMainCamera.get();
  if (!camera || camera->IsDestroyed()) return;
  const engine::Ray ray = camera->ScreenPointToRay({at.x, at.y, 0});
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, 5000, engine::Physics::kAllLayers);
  engine::Collider* collider = hit ? hit->collider.get() : nullptr;
  if (!collider || collider->IsDestroyed()) return;
  engine::SceneObject* target = collider->Object();
  // A tap on the background collider means "go back". The id is cleared first, so the return is
  // reported with 0, not with a point.
  if (target->Name() == "PointBg") {
    if (mCurMoveType == MoveCameraType::Back) return;
    mCurClickPointId = 0;
    StartMoveToBegin();
    mCurMoveType = MoveCameraType::Back;
    return;
  }
  auto* point = target->GetComponent<NewSurveyPointItem>();
  if (!point) return;
  mCurClickPointId = point->ID();
  mCurMoveType = MoveCameraType::Forward;
  OnMoveToTarget(point->LocalPos());
  UIComponents::PlayClickSound(10009);
}

void NewSurveySplineWalker::OnEnable() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnEnable", this);
  // Registered only while enabled. OnDisable must bind the same method and object, or the handler
  // would stay on the bus.
  if (auto* bus = EventCenter::Instance())
    bus->Register(EEventKey::OnSurveyCameraGoBack,
                  EventCenter::EventHandler::Bind<&NewSurveySplineWalker::onMoveBackCamera>(this));
}

void NewSurveySplineWalker::OnDisable() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnDisable", this);
  if (auto* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::OnSurveyCameraGoBack,
                    EventCenter::EventHandler::Bind<&NewSurveySplineWalker::onMoveBackCamera>(this));
}

bool NewSurveySplineWalker::Busy() const {
  YARV_HOTFIX("NewSurveySplineWalker.Busy", this);
  return mIsStartMoveToBegin || mIsStartMoveToTarget || mIsRotation;
}

void NewSurveySplineWalker::OnMoveToTarget(engine::Vec3 pos) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnMoveToTarget", this, pos);
  // Control point 3 is the end of the flight. The offset is subtracted in x but added in y: a
  // point at (10, 5, 30) with an offset of (2, 1) gives (8, 6, 30). This comes before
  // StartMoveToTarget because the duration is measured from this control point.
  if (BezierSpline* spline = mSpline.get(); spline && !spline->IsDestroyed())
    spline->SetControlPoint(3, {pos.x - mOffset.x, pos.y + mOffset.y, pos.z});
  StartMoveToTarget();
}

void NewSurveySplineWalker::StartMoveToTarget() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.StartMoveToTarget", this);
  // With the camera already at a point, a forward click becomes a return: the clicked id is
  // reported with "Back", and another click is needed to fly out again.
  if (mIsMoveToTarget) {
    StartMoveToBegin();
    return;
  }
  // The stronghold callback is raised at departure; the event callback follows on arrival in
  // OnFixedUpdate. On a return both are raised together at the start of the flight.
  OnStrongholdCallBack.Invoke(mCurClickPointId, std::string(MoveTypeName(MoveCameraType::Forward)));
  SetMoveSpeed();
  mIsStartMoveToTarget = true;
}

void NewSurveySplineWalker::StartMoveToBegin() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.StartMoveToBegin", this);
  // Nothing flies yet. The action waits until RotationCamera finds the camera within its tolerance
  // of the starting angles; if it is there already, that is the next fixed step.
  mOnRotationEnd.Add(engine::Delegate<>::Bind<&NewSurveySplineWalker::onStartMoveToBegin>(this));
  mEulerAngles = mBeginAngles;
}

void NewSurveySplineWalker::onStartMoveToBegin() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.onStartMoveToBegin", this);
  // If the action was queued twice before the turn ended, the first run sets mIsStartMoveToBegin
  // and the second stops here. RotationCamera clears mIsRotation before running the queue,
  // otherwise this test would block every return.
  if (Busy()) return;
  SetMoveSpeed();
  mIsStartMoveToBegin = true;
  const std::string back = MoveTypeName(MoveCameraType::Back);
  OnEventPointCallBack.Invoke(mCurClickPointId, back);
  OnStrongholdCallBack.Invoke(mCurClickPointId, back);
  mCurClickPointId = 0;
}

void NewSurveySplineWalker::SetMoveSpeed() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.SetMoveSpeed", this);
  BezierSpline* spline = mSpline.get();
  const engine::Vec3 d = spline && !spline->IsDestroyed() ? spline->GetControlPoint(3) - spline->GetControlPoint(1)
                                                           : engine::Vec3{};
  // The straight distance between control points 1 and 3 stands for the path length. A distance of
  // 30 at speed 10 gives 3 seconds, so a fixed step of 0.02 advances mProgress by about 0.0067.
  // mMoveSpeed must be above 0: at 0 the duration of a real distance is infinite and the flight
  // never ends.
  mDurationTime = d.Magnitude() / mMoveSpeed;
}

void NewSurveySplineWalker::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnFixedUpdate", this);
  const float step = Object()->GetEngine().Time().fixedDeltaTime;
  if (mIsStartMoveToTarget) {
    // A zero duration ends the flight in its first step.
    mProgress = mDurationTime > 0 ? mProgress + step / mDurationTime : 2;
    // The overshoot is cut to 1 before MoveToTargetPos, so the camera stops exactly on the end of
    // the spline. The goal angles change only now, which is what delays the turn until arrival.
    if (mProgress > 1) {
      mIsStartMoveToTarget = false;
      mProgress = 1;
      mEulerAngles = mTargetRotaion;
      mIsMoveToTarget = true;
      OnEventPointCallBack.Invoke(mCurClickPointId, std::string(MoveTypeName(MoveCameraType::Forward)));
      mCurClickPointId = 0;
    }
    MoveToTargetPos();
  }
  if (mIsStartMoveToBegin) {
    // The mirror of the outbound flight: -1 ends it at once for a zero duration, and the cut to 0
    // puts the camera exactly on the start.
    mProgress = mDurationTime > 0 ? mProgress - step / mDurationTime : -1;
    if (mProgress < 0) {
      mProgress = 0;
      mIsStartMoveToBegin = false;
      mIsMoveToTarget = false;
    }
    MoveToTargetPos();
  }
  // Runs in each fixed step, after the flights, so the turn at a point begins in the very step of
  // arrival. A return started from its queue first moves in the following step.
  RotationCamera();
}

void NewSurveySplineWalker::MoveToTargetPos() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.MoveToTargetPos", this);
  BezierSpline* spline = mSpline.get();
  if (!spline || spline->IsDestroyed()) return;
  const engine::Vec3 at = spline->GetPoint(mProgress);
  GetTransform()->SetPosition(at);
  // The look target is the position plus the spline's direction there, so the camera faces along
  // its path.
  if (isLookForward) engine::Rotation::LookAt(GetTransform(), at + spline->GetDirection(mProgress));
}

void NewSurveySplineWalker::RotationCamera() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.RotationCamera", this);
  engine::Transform* self = GetTransform();
  if ((self->Rotation().EulerAngles() - mEulerAngles).Magnitude() > 0.1f) {
    mIsRotation = true;
    // mRotationSpeed is in degrees per second: 60 with a step of 0.02 allows 1.2 degrees per step.
    const float maxDegrees = Object()->GetEngine().Time().fixedDeltaTime * mRotationSpeed;
    self->SetRotation(RotateTowards(self->Rotation(), engine::Quat::Euler(mEulerAngles), maxDegrees));
    return;
  }
  // A turn that no action waits for (the one down at a point) ends here too, so that the
  // walker takes taps and the go-back event again.
  mIsRotation = false;
  if (!mOnRotationEnd.Empty()) {
    // Copied and cleared before the call, so that an action queued by one of these is kept for the
    // next settled step instead of being wiped.
    const engine::Event<> actions = mOnRotationEnd;
    mOnRotationEnd.Clear();
    actions.Invoke();
  }
}

}  // namespace yarv::YarvGame::UI

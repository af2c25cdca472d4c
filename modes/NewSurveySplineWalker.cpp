#include "modes/NewSurveySplineWalker.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/widgets/survey/SurveyMarkers.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewSurveySplineWalker);

namespace {
// How the survey helpers of UIComponents reach the walker.
[[maybe_unused]] const bool kSlotsFilled = [] {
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
}  // namespace

void NewSurveySplineWalker::Init() {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.Init", this);
  BaseNewComponent::Init();
}

void NewSurveySplineWalker::InitData(engine::Transform* pathSpline, OnMoveCameraCallBack eventCallBack,
                                     OnMoveCameraCallBack strongholdCallBack) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.InitData", this, pathSpline, eventCallBack, strongholdCallBack);
  if (mIsInit) return;
  OnEventPointCallBack.Clear();
  if (eventCallBack) OnEventPointCallBack.Add(eventCallBack);
  OnStrongholdCallBack.Clear();
  if (strongholdCallBack) OnStrongholdCallBack.Add(strongholdCallBack);
  mIsInit = true;
  mMainCamera = engine::Ref<engine::Camera>(Object()->GetComponent<engine::Camera>());
  mSpline = engine::Ref<engine::Transform>(pathSpline && !pathSpline->IsDestroyed() ? pathSpline : nullptr);
  mEulerAngles = mBeginAngles = GetTransform()->LocalRotation().EulerAngles();
}

void NewSurveySplineWalker::SetClicked(engine::Transform* tran) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.SetClicked", this, tran);
  if (!tran || tran->IsDestroyed()) return;
  auto* point = tran->Object()->GetComponent<NewSurveyPointItem>();
  if (!point) return;
  mCurClickPointId = point->ID();
  mCurMoveType = MoveCameraType::Forward;
  OnMoveToTarget(point->LocalPos());
  UIComponents::PlayClickSound(10009);
}

void NewSurveySplineWalker::OnMoveToTarget(engine::Vec3 pos) {
  YARV_HOTFIX_VOID("NewSurveySplineWalker.OnMoveToTarget", this, pos);
  mTargetPos = pos;
  mIsStartMoveToTarget = true;
}

}  // namespace yarv::YarvGame::UI

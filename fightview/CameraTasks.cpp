/*
 * Runs three timeline nodes that drive a stage camera: one moves it along a path while aiming it,
 * the other two set its field of view, once or from timed keys. In the path node, ReInitFocus
 * caches a focus transform, and SetPosAndView places the camera and then asks
 * GetCurrentFocusPosition where to look. That node finds the camera on the object it moves; the
 * other two look it up by actor slot. Nodes that give the field of view back save it at entry,
 * before writing to it.
 */
#include "fightview/CameraTasks.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "core/LogUtils.h"
#include "engine/Physics.h"
#include "engine/Rotation.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(CameraMoveTask);
YARV_REGISTER_TEMPLATE_COMPONENT(CameraViewTask);
YARV_REGISTER_TEMPLATE_COMPONENT(CameraViewTaskEx);

namespace {
constexpr engine::Vec3 kForward{0, 0, 1};

// Null covers a missing stage, an unfilled slot, an actor without an object and an object without
// a camera, so callers need one test.
engine::Camera* CameraOfSlot(ActorTimeLineStage* stage, int32_t slot) {
  if (!stage) return nullptr;
  Game::Creature* actor = stage->GetActorByIndex(slot, true);
  return actor && actor->Object() ? actor->Object()->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

// ---- CameraMoveTask ----

bool CameraMoveTask::Enter() {
  YARV_HOTFIX("CameraMoveTask.Enter", this);
  const bool ok = ActorMoveTask::Enter();
  ReInitFocus();
  if (ok && needSetFieldOfView) {
    if (engine::Camera* cam = MoverCamera()) {
      // Saved before the overwrite; the other order would make Exit give back cameraView.
      _OrigCameraView = cam->fieldOfView;
      cam->fieldOfView = cameraView;
    }
  }
  return ok;
}

TaskState CameraMoveTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("CameraMoveTask.InternalExecute", this, deltaTime);
  ActorMoveTask::InternalExecute(deltaTime);
  return taskState();
}

void CameraMoveTask::Exit() {
  YARV_HOTFIX_VOID("CameraMoveTask.Exit", this);
  if (needSetFieldOfView) {
    // MoverCamera goes through moveTag, so it is asked before the base exit runs.
    if (engine::Camera* cam = MoverCamera()) cam->fieldOfView = _OrigCameraView;
  }
  ActorMoveTask::Exit();
}

void CameraMoveTask::SetPosAndView(engine::Vec3 oldPos, engine::Vec3 newPos) {
  YARV_HOTFIX_VOID("CameraMoveTask.SetPosAndView", this, oldPos, newPos);
  engine::Transform* mover = moveTag.get();
  if (!mover) return;
  // The position goes first because a Foucus_Direction focus is measured from where the mover
  // stands; aiming before the move would use the old place.
  mover->SetPosition(newPos);
  if (viewType == ViewType::AutoView) return;
  // Under FollowRotate this call matters for its side effect: it runs FollowRotate(), and the
  // returned point is not aimed at. A focus equal to the camera's position gives no direction to
  // look along, so the rotation is then left alone.
  const engine::Vec3 focus = GetCurrentFocusPosition();
  if (viewType != ViewType::FollowRotate && focus != mover->Position()) engine::Rotation::LookAt(mover, focus);
}

void CameraMoveTask::ReInitFocus() {
  YARV_HOTFIX_VOID("CameraMoveTask.ReInitFocus", this);
  switch (viewType) {
    case ViewType::Foucus_Position:
    case ViewType::Foucus_Direction:
    case ViewType::Foucus_Transform: {
      if (focusSubType != TimeLineType::Actor) return;
      Game::Creature* actor = nullptr;
      if (stage && stage->actors_runtime()) {
        const auto& actors = *stage->actors_runtime();
        if (focusTarget >= 0 && focusTarget < static_cast<int32_t>(actors.size()))
          actor = actors[static_cast<size_t>(focusTarget)].get();
      }
      // An index outside the list, such as the default -1, or an empty entry falls back to the
      // main actor. If that is missing too, the cached transform stays as it was.
      if (!actor) actor = mainActor();
      if (!actor || !actor->Object()) return;
      engine::Transform* root = actor->Object()->GetTransform();
      engine::Transform* found = focusTargetTrans.empty() ? nullptr : root->Find(focusTargetTrans);
      // A child path that is empty or not found means the actor's root.
      _focusTarget_Trans = found ? found : root;
      break;
    }
    case ViewType::FollowOtherPath:
      if (ActorMoveTask* other = viewPointMove.get(); other && other->Object())
        _focusTarget_Trans = other->Object()->GetTransform();
      break;
    case ViewType::AutoView:
    case ViewType::FollowRotate:
      break;
  }
}

// Resolves again on each call while nothing is cached, so an actor that appears after Enter can
// still be picked up.
engine::Transform* CameraMoveTask::focusTarget_Trans() {
  YARV_HOTFIX("CameraMoveTask.focusTarget_Trans", this);
  if (!_focusTarget_Trans) ReInitFocus();
  return _focusTarget_Trans.get();
}

engine::Vec3 CameraMoveTask::GetCurrentFocusPosition() {
  YARV_HOTFIX("CameraMoveTask.GetCurrentFocusPosition", this);
  switch (viewType) {
    case ViewType::AutoView:
      return focusVec3;
    case ViewType::FollowOtherPath:
    case ViewType::Foucus_Transform: {
      engine::Transform* t = focusTarget_Trans();
      return t ? t->Position() : engine::Vec3(focusVec3);
    }
    case ViewType::FollowRotate:
      FollowRotate();
      return focusVec3;
    case ViewType::Foucus_Position:
      if (focusSubType == TimeLineType::Actor) {
        engine::Transform* t = focusTarget_Trans();
        return t ? GetRelativeTransPos(t, applyScale, focusVec3) : engine::Vec3(focusVec3);
      }
      return GetRelativePosition(focusSubType, focusVec3);
    case ViewType::Foucus_Direction: {
      engine::Transform* mover = moveTag.get();
      if (!mover) return focusVec3;
      // A point one unit ahead: a mover at (2, 0, 5) with zero angles looks at (2, 0, 6).
      return mover->Position() + engine::Quat::Euler(GetRuntimeFocusAngle()) * kForward;
    }
  }
  return focusVec3;
}

engine::Vec3 CameraMoveTask::GetRuntimeFocusAngle() {
  YARV_HOTFIX("CameraMoveTask.GetRuntimeFocusAngle", this);
  if (viewType != ViewType::Foucus_Direction) return focusVec3;
  if (focusSubType == TimeLineType::Actor) {
    engine::Transform* t = focusTarget_Trans();
    // focusVec3 is local to the target here, so it is composed onto the target's rotation to give
    // world angles.
    return t ? (t->Rotation() * engine::Quat::Euler(focusVec3)).EulerAngles() : engine::Vec3(focusVec3);
  }
  return GetRelativeEuler(focusSubType, focusVec3);
}

// Mirrors GetCurrentFocusPosition and GetRuntimeFocusAngle, so a change to their formulas needs
// its inverse here, with the same applyScale. If the focus actor cannot be resolved, the stored
// focusVec3 is returned and the edit is dropped.
engine::Vec3 CameraMoveTask::RuntimeDataToOriginData(engine::Vec3 focusRuntime) {
  YARV_HOTFIX("CameraMoveTask.RuntimeDataToOriginData", this, focusRuntime);
  if (viewType == ViewType::Foucus_Position) {
    if (focusSubType == TimeLineType::Actor) {
      engine::Transform* t = focusTarget_Trans();
      return t ? InverseRelativeTransPos(t, applyScale, focusRuntime) : engine::Vec3(focusVec3);
    }
    return InverseRelativePosition(focusSubType, focusRuntime);
  }
  if (viewType == ViewType::Foucus_Direction) {
    if (focusSubType == TimeLineType::Actor) {
      engine::Transform* t = focusTarget_Trans();
      return t ? (t->Rotation().Inverse() * engine::Quat::Euler(focusRuntime)).EulerAngles() : engine::Vec3(focusVec3);
    }
    return InverseRelativeEuler(focusSubType, focusRuntime);
  }
  return focusVec3;
}

engine::Camera* CameraMoveTask::MoverCamera() const {
  YARV_HOTFIX("CameraMoveTask.MoverCamera", this);
  engine::Transform* mover = moveTag.get();
  return mover && mover->Object() ? mover->Object()->GetComponent<engine::Camera>() : nullptr;
}

// ---- field of view ----

bool CameraViewTask::Enter() {
  YARV_HOTFIX("CameraViewTask.Enter", this);
  if (!TimeLineTask::Enter()) return false;
  if (engine::Camera* cam = CameraOfSlot(stage.get(), targetCameraIndex)) cam->fieldOfView = cameraView;
  return true;
}

TaskState CameraViewTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("CameraViewTask.InternalExecute", this, deltaTime);
  return TaskState::End;
}

bool CameraViewTaskEx::Enter() {
  YARV_HOTFIX("CameraViewTaskEx.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // Looked up once per entry; when it is null the node still runs, and the later steps skip the
  // camera.
  curCamera = CameraOfSlot(stage.get(), targetCameraIndex);
  if (curCamera) fPreFieldOfView = curCamera->fieldOfView;
  return true;
}

TaskState CameraViewTaskEx::InternalExecute(float deltaTime) {
  YARV_HOTFIX("CameraViewTaskEx.InternalExecute", this, deltaTime);
  if (curCamera && !viewList.empty()) curCamera->fieldOfView = EvaluateValue(ElapsedTime());
  return taskState();
}

void CameraViewTaskEx::Exit() {
  YARV_HOTFIX_VOID("CameraViewTaskEx.Exit", this);
  RunTimeNode::Exit();
  if (curCamera && restorePreFieldOfView) curCamera->fieldOfView = fPreFieldOfView;
}

float CameraViewTaskEx::EvaluateValue(float elapsedTime) {
  YARV_HOTFIX("CameraViewTaskEx.EvaluateValue", this, elapsedTime);
  if (viewList.empty()) return curCamera ? curCamera->fieldOfView : 0.0f;
  int from = -1;
  // Finds the last key at or before the time. The scan stops at the first later key, so viewList
  // must be in ascending time order; of keys that share a time, the last listed wins.
  for (size_t i = 0; i < viewList.size() && viewList[i].timePoint <= elapsedTime; ++i) from = static_cast<int>(i);
  // Before the first key: hold the first key's value.
  if (from < 0) return viewList.front().value;
  const int to = std::min(from + 1, static_cast<int>(viewList.size()) - 1);
  if (from < to) {
    const TimeLineValueKeyFrame& a = viewList[static_cast<size_t>(from)];
    const TimeLineValueKeyFrame& b = viewList[static_cast<size_t>(to)];
    const float span = b.timePoint - a.timePoint;
    // With 60 at time 0 and 40 at time 2, time 0.5 gives p = 0.25 and a result of 55.
    const float p = span > 0 ? std::clamp((elapsedTime - a.timePoint) / span, 0.0f, 1.0f) : 1.0f;
    return a.value + (b.value - a.value) * p;
  }
  return viewList.back().value;
}

}  // namespace yarv

/*
 * Drives the fight camera's transform once per late step and draws a black overlay over the screen
 * in the GUI pass. The follow type picks the source of the pose: a smoothed chase of the kept
 * actor, the highest filled extra slot, or a running tween that the late step leaves alone. The
 * overlay is a small fade machine: the flash and blackout methods set its target and duration, and
 * OnGui advances it and draws it. Fade-out callbacks are queued on the overlay and run when it has
 * cleared. A separate sway component moves the same transform by copying a helper object that
 * hangs from a turning pivot.
 */
#include "fightview/SceneCamera.h"

#include <cmath>
#include <utility>

#include "assets/CommonEffectManager.h"
#include "containers/InterHelperTypes.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/ImageEffect.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "fightview/ViewMath.h"
#include "frame/CommonGlobal.h"
#include "frame/Scheduler.h"
#include "frame/YarvFitCamera.h"

namespace yarv {

// A template component without authored fields: maps name it, and references to it resolve.
YARV_REGISTER_TEMPLATE_COMPONENT(SceneCamera);
YARV_REGISTER_TYPE(SceneCameraRollARound);

using engine::Quat;
using engine::Transform;
using engine::Vec3;

// ---- overlay ----

void SceneCamera::ScreenTextureConsole::SetTargetScreenBlackState(bool state) {
  // Only a change of target restarts the clock, so asking for the same state during a fade does
  // not prolong it. Going to clear leaves ScreenBlackState on, because the overlay must still be
  // drawn while it fades; Update turns it off at the end.
  YARV_HOTFIX_VOID("ScreenTextureConsole.set_TargetScreenBlackState", this, state);
  if (state != mTargetScreenBlackState) {
    _ElapsedTime = 0;
    runUpdate = true;
    if (state) ScreenBlackState = true;
  }
  mTargetScreenBlackState = state;
}

// Opacity comes from elapsed time over _durTime. With _durTime 2 and 0.5 s elapsed, a fade to
// black stands at 0.25 and a fade to clear at 0.75. A duration of zero or less reaches the end
// state in one step.
void SceneCamera::ScreenTextureConsole::Update(float unscaledDelta) {
  YARV_HOTFIX_VOID("ScreenTextureConsole.Update", this, unscaledDelta);
  if (!runUpdate) return;
  if (mTargetScreenBlackState) {
    if (_durTime > 0) {
      _ElapsedTime += unscaledDelta;
      curRadio = _ElapsedTime / _durTime;
      if (curRadio >= 1) {
        curRadio = 1;
        runUpdate = false;
        _ElapsedTime = 0;
      }
    } else {
      curRadio = 1;
      runUpdate = false;
    }
  } else {
    bool ended = true;
    if (_durTime > 0) {
      _ElapsedTime += unscaledDelta;
      curRadio = 1 - _ElapsedTime / _durTime;
      ended = !(curRadio > 0);
    }
    if (ended) {
      curRadio = 0;
      runUpdate = false;
      ScreenBlackState = false;
      // The queue is emptied before the calls because a callback may push a new entry, which would
      // otherwise change the vector being looped over. The run and draw flags are settled earlier
      // for the same reason: a callback that starts a new fade keeps its flags.
      auto calls = std::exchange(_CurtainCall, {});
      for (auto& call : calls)
        if (call) call();
    }
  }
  mTexture = engine::Color{0, 0, 0, curRadio};
}

// ---- camera ----

void SceneCamera::OnCreate() {
  YARV_HOTFIX_VOID("SceneCamera.Awake", this);
  GameMonoBehaviour::OnCreate();
  // Overlay state and extra slots start empty here, so a fade, a queued callback or a slot set
  // before this point is lost.
  mScreenTextureConsole = ScreenTextureConsole{};
  s_sceneCamera = engine::Ref<SceneCamera>(this);
  exCameras = {};
  engine::SceneObject* obj = Object();
  mCamera = engine::Ref<engine::Camera>(obj->GetComponent<engine::Camera>());
  if (engine::Camera* cam = mCamera.get()) {
    cam->farClipPlane = _DefaultFarClipPlane;
    cam->useOcclusionCulling = false;
  }
  auto* roll = obj->GetComponent<SceneCameraRollARound>();
  if (!roll) roll = obj->AddComponent<SceneCameraRollARound>();
  roll->SetEnabled(false);
  if (!obj->GetComponent<YarvFitCamera>()) obj->AddComponent<YarvFitCamera>();
  lookatPositonOffset = DEFAULT_LOOK_AT_OFFSET;
  cameraOffset = CAMERA_OFFSET;
  cameraSpeed = CAMERA_SPEED;
}

void SceneCamera::OnDestroyed() {
  YARV_HOTFIX_VOID("SceneCamera.OnDestroy", this);
  // A newer camera may already have registered itself; its registration must survive the
  // destruction of this one.
  if (s_sceneCamera.get() == this) s_sceneCamera = {};
}

void SceneCamera::SetfollowType(FollowType type) {
  YARV_HOTFIX_VOID("SceneCamera.set_followType", this, static_cast<int32_t>(type));
  _followType = type;
}

void SceneCamera::FollowParkour(Transform* actor) {
  YARV_HOTFIX_VOID("SceneCamera.FollowParkour", this, actor);
  m_mainActor = engine::Ref<Transform>(actor);
  _followType = FollowType::FollowParkourActor;
}

void SceneCamera::LockParkour(Transform* actor) {
  YARV_HOTFIX_VOID("SceneCamera.LockParkour", this, actor);
  m_mainActor = engine::Ref<Transform>(actor);
  _followType = FollowType::LockParkourActor;
}

void SceneCamera::FollowAIParkourChangeObj(Transform* actor) {
  YARV_HOTFIX_VOID("SceneCamera.FollowAIParkourChangeObj", this, actor);
  m_mainActor = engine::Ref<Transform>(actor);
  _followType = FollowType::FollowParkourChangeObj;
}

// The actor reference is kept, so ForceFollowParkourActor still works afterwards.
void SceneCamera::EndFollowParkour() {
  YARV_HOTFIX_VOID("SceneCamera.EndFollowParkour", this);
  _followType = FollowType::ExCamera;
}

// Mixed axes: x runs along world -X, y along world up, and z along the actor's own forward. With
// the default offset (0, 6, -8), an actor at (10, 0, 0) whose forward is (0, 0, 1) gives (10, 6,
// -8), which is above and behind it. The actor is dereferenced unchecked, so callers test
// m_mainActor first; the same holds for LookPoint.
Vec3 SceneCamera::FollowPoint() const {
  YARV_HOTFIX("SceneCamera.FollowPoint", this);
  const Transform* a = m_mainActor.get();
  return a->Position() + Vec3{-1, 0, 0} * cameraOffset.x + Vec3{0, 1, 0} * cameraOffset.y +
         ViewMath::Forward(a) * cameraOffset.z;
}

Vec3 SceneCamera::LookPoint() const {
  YARV_HOTFIX("SceneCamera.LookPoint", this);
  return m_mainActor->Position() + lookatPositonOffset;
}

// Snaps to the follow pose in one step, without blending and whatever the follow type is.
void SceneCamera::ForceFollowParkourActor() {
  YARV_HOTFIX_VOID("SceneCamera.ForceFollowParkourActor", this);
  if (!m_mainActor) return;
  Transform* t = CachedTransform();
  t->SetPosition(FollowPoint());
  ViewMath::LookAt(t, LookPoint());
}

void SceneCamera::SmoothFollow(float positionFactor, float rotationFactor) {
  YARV_HOTFIX_VOID("SceneCamera.SmoothFollow", this, positionFactor, rotationFactor);
  if (!m_mainActor) return;
  Transform* t = CachedTransform();
  t->SetPosition(ViewMath::Lerp(t->Position(), FollowPoint(), positionFactor));
  const Quat r0 = t->LocalRotation();
  // LookAt serves here to compute the goal rotation: it overwrites the transform, the result is
  // read back as r1, and the blend from the saved r0 replaces it. It has to run after the position
  // step so that the aim is taken from the new place.
  ViewMath::LookAt(t, LookPoint());
  const Quat r1 = t->LocalRotation();
  t->SetLocalRotation(ViewMath::Nlerp(r0, r1, rotationFactor));
}

void SceneCamera::UpdateExCamera() {
  YARV_HOTFIX_VOID("SceneCamera.UpdateExCamera", this);
  // Slots are tried from First (index 2) down to Third (index 0), and the first live one wins.
  // With none filled the camera keeps its last pose.
  for (int i = static_cast<int>(ECameraSequence::First); i >= 0; --i) {
    if (Transform* slot = exCameras[static_cast<size_t>(i)].get()) {
      Transform* t = CachedTransform();
      t->SetPosition(slot->Position());
      t->SetRotation(slot->Rotation());
      return;
    }
  }
}

void SceneCamera::OnLateUpdate() {
  YARV_HOTFIX_VOID("SceneCamera.LateUpdate", this);
  const float dt = Object()->GetEngine().Time().deltaTime;
  switch (_followType) {
    case FollowType::FollowParkourActor:
      // Position closes in at a third of the rotation's rate. At speed 12 and a 1/60 s frame the
      // factors are about 0.067 and 0.2, while the locked mode below uses 0.5 for both.
      SmoothFollow(dt * cameraSpeed / 3, dt * cameraSpeed);
      break;
    case FollowType::FollowParkourChangeObj:
      if (m_mainActor) {
        Transform* t = CachedTransform();
        // Here the position is blended but the aim is applied in full, so the look point stays
        // centred while the camera catches up.
        t->SetPosition(ViewMath::Lerp(t->Position(), FollowPoint(), dt * cameraSpeed * 0.5f));
        ViewMath::LookAt(t, LookPoint());
      }
      break;
    case FollowType::ExCamera:
      UpdateExCamera();
      break;
    case FollowType::LockParkourActor:
      SmoothFollow(dt * 30, dt * 30);
      break;
    case FollowType::Moving:
      break;
  }
  if (transparentBuilding) DoTransparentBuilding();
  DoTransparentOtherGiant();
}

void SceneCamera::SetExCamera(Transform* target, ECameraSequence slot, bool clearHigher) {
  YARV_HOTFIX_VOID("SceneCamera.SetExCamera", this, target, static_cast<int32_t>(slot), clearHigher);
  const int s = static_cast<int>(slot);
  // Setting Second with clearHigher fills index 1, empties index 2 and keeps index 0. Without
  // clearHigher, a filled First still decides the pose in UpdateExCamera.
  for (int i = 0; i < static_cast<int>(ECameraSequence::Count); ++i) {
    if (i == s) exCameras[static_cast<size_t>(i)] = engine::Ref<Transform>(target);
    else if (i > s && clearHigher) exCameras[static_cast<size_t>(i)] = {};
  }
  if (target) _followType = FollowType::ExCamera;
}

void SceneCamera::ClearAllExCamera() {
  YARV_HOTFIX_VOID("SceneCamera.ClearAllExCamera", this);
  exCameras = {};
}

void SceneCamera::StartMove(Vec3 position, Quat rotation, float duration, std::function<void()> callback) {
  YARV_HOTFIX_VOID("SceneCamera.StartMove", this, position, rotation, duration, callback);
  const FollowType before = _followType;
  // Moving must be set for the tweens' duration, or the late step would write its own pose over
  // theirs.
  _followType = FollowType::Moving;
  Transform* t = CachedTransform();
  engine::DORotateQuaternion(t, rotation, duration);
  engine::Ref<SceneCamera> self(this);
  // Completion hangs on the position tween alone; the rotation tween has the same duration. The
  // Ref guards against a camera destroyed in the meantime, and the callback is run even then.
  engine::DOMove(t, position, duration)->OnComplete([self, before, callback = std::move(callback)] {
    if (SceneCamera* cam = self.get()) cam->_followType = before;
    if (callback) callback();
  });
}

void SceneCamera::CameraMove(Transform* target, float duration, std::function<void()> callback) {
  YARV_HOTFIX_VOID("SceneCamera.CameraMove", this, target, duration, callback);
  if (!target) {
    LogUtils::LogError("SceneCamera.CameraMove: no target to move to");
    return;
  }
  // The pose is read once at the call, so later movement of the target is not followed.
  StartMove(target->Position(), target->Rotation(), duration, std::move(callback));
}

void SceneCamera::CameraMove(Vec3 position, Vec3 eulerAngles, float duration, std::function<void()> callback) {
  YARV_HOTFIX_VOID("SceneCamera.CameraMove_Pose", this, position, eulerAngles, duration, callback);
  StartMove(position, Quat::Euler(eulerAngles), duration, std::move(callback));
}

engine::SceneObject* SceneCamera::CreateAnchor() {
  YARV_HOTFIX("SceneCamera.CreateAnchor", this);
  engine::SceneObject* anchor = Object()->GetEngine().CreateObject("CameraAnchor");
  anchor->GetTransform()->SetPosition(CachedTransform()->Position());
  anchor->GetTransform()->SetRotation(CachedTransform()->Rotation());
  return anchor;
}

Transform* SceneCamera::viewCamerAnchor() const {
  YARV_HOTFIX("SceneCamera.get_viewCamerAnchor", this);
  return exCameras[static_cast<size_t>(ECameraSequence::Second)].get();
}

void SceneCamera::DoBlur(bool enabled) {
  YARV_HOTFIX_VOID("SceneCamera.DoBlur", this, enabled);
  auto* blur = Object()->GetComponent<engine::MotionBlur>();
  if (!blur) blur = Object()->AddComponent<engine::MotionBlur>();
  blur->SetEnabled(enabled);
}

// The fade uses whatever _durTime the last user left. The immediate Update matters when that is
// zero: the overlay is then fully black, or cleared with its queued callbacks run, before this
// call returns.
void SceneCamera::SetScreenToBlack(bool state) {
  YARV_HOTFIX_VOID("SceneCamera.SetScreenToBlack", this, state);
  mScreenTextureConsole.SetTargetScreenBlackState(state);
  mScreenTextureConsole.Update(Object()->GetEngine().Time().unscaledDeltaTime);
}

void SceneCamera::FlashScreen(float duration, std::function<void()> callback) {
  YARV_HOTFIX_VOID("SceneCamera.FlashScreen", this, duration, callback);
  // Without a positive duration there is no flash, and the callback runs before the method
  // returns.
  if (!(duration > 0)) {
    if (callback) callback();
    return;
  }
  if (callback) mScreenTextureConsole._CurtainCall.push_back(std::move(callback));
  mScreenTextureConsole._durTime = 0;
  // Switching to black and straight back, with no Update between, guarantees a change of target,
  // so a fade-out starts from full black whichever state was set before. With a duration of 0.5
  // and a first step of 0.1, the first drawn opacity is 0.8.
  mScreenTextureConsole.SetTargetScreenBlackState(true);
  mScreenTextureConsole._durTime = duration;
  mScreenTextureConsole.SetTargetScreenBlackState(false);
}

void SceneCamera::FlashScreenExtend(float fadeIn, float hold, float fadeOut, std::function<void()> callback) {
  YARV_HOTFIX_VOID("SceneCamera.FlashScreenExtend", this, fadeIn, hold, fadeOut, callback);
  mScreenTextureConsole._durTime = fadeIn;
  mScreenTextureConsole.SetTargetScreenBlackState(true);
  engine::Ref<SceneCamera> self(this);
  // The callback is queued only when the hold ends, so it runs after the fade-out: fadeIn 0.5,
  // hold 1 and fadeOut 0.5 put it about 2 s after the call. If the camera is gone by then, the
  // callback is dropped.
  Scheduler::Instance()->WaitTimeUnscale(fadeIn + hold, [self, fadeOut, callback = std::move(callback)] {
    SceneCamera* cam = self.get();
    if (!cam) return;
    if (callback) cam->mScreenTextureConsole._CurtainCall.push_back(callback);
    cam->mScreenTextureConsole._durTime = fadeOut;
    cam->mScreenTextureConsole.SetTargetScreenBlackState(false);
  });
}

void SceneCamera::OnGui() {
  YARV_HOTFIX_VOID("SceneCamera.OnGUI", this);
  engine::Engine& e = Object()->GetEngine();
  // Stepping comes before the visibility test so that a fade which ends in this pass is not drawn
  // again.
  mScreenTextureConsole.Update(e.Time().unscaledDeltaTime);
  if (!mScreenTextureConsole.ScreenBlackState) return;
  const float w = static_cast<float>(e.Dev().display.Width());
  const float h = static_cast<float>(e.Dev().display.Height());
  e.GuiPass().DrawTexture({0, 0, w, h}, mScreenTextureConsole.mTexture);
}

void SceneCamera::DoTransparentBuilding() {
  YARV_HOTFIX_VOID("SceneCamera.DoTransparentBuilding", this);
  // The test applies to the view from the Second slot; a filled First slot overrides that view, so
  // nothing is hidden for it.
  if (exCameras[static_cast<size_t>(ECameraSequence::First)]) return;
  const Transform* view = exCameras[static_cast<size_t>(ECameraSequence::Second)].get();
  const Transform* target = viewTarget.get();
  if (!view || !target) return;
  const Vec3 from = view->Position();
  const Vec3 to = target->Position();
  // Both capsule ends are the same point, so this sweeps a sphere of radius 2 from the view to its
  // target. The hide request is repeated on each late step in which a building is still hit.
  const auto hits = engine::Physics::CapsuleCastAll(from, from, kBuildingSweepRadius, to - from,
                                                    ViewMath::Distance(from, to), CommonGlobal::UnitySetting::Mask_Default);
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider* c = hit.collider.get();
    if (!c || !InternalModule::InterHelper::IsBuilding(hit.collider)) continue;
    CommonEffectManager::Instance()->SetInvisiableBuilding(c->Object(), kBuildingHideSeconds);
  }
}

void SceneCamera::DoTransparentOtherGiant() { YARV_HOTFIX_VOID("SceneCamera.DoTransparentOtherGiant", this); }

// ---- sway ----

void SceneCameraRollARound::OnCreate() {
  YARV_HOTFIX_VOID("SceneCameraRollARound.Awake", this);
  GameMonoBehaviour::OnCreate();
  engine::Engine& e = Object()->GetEngine();
  m_RotateAxis = engine::Ref<engine::SceneObject>(e.CreateObject("RotateAxis"));
  m_GhostGo = engine::Ref<engine::SceneObject>(e.CreateObject("GhostGo"));
}

// Places the pivot 30 units ahead of the camera and hangs the ghost from it at the camera's pose.
// Turning the pivot then carries the ghost along an arc that keeps facing the pivot: one degree
// shifts it sideways by about 0.52 units. The saved pose is the centre of the sway and is what
// OnDisable restores.
void SceneCameraRollARound::OnEnable() {
  YARV_HOTFIX_VOID("SceneCameraRollARound.OnEnable", this);
  if (!m_RotateAxis || !m_GhostGo) return;
  Transform* t = CachedTransform();
  m_OrignalPosition = t->Position();
  m_OrignalEulerAngles = t->Rotation().EulerAngles();
  Transform* axis = m_RotateAxis->GetTransform();
  Transform* ghost = m_GhostGo->GetTransform();
  axis->SetPosition(t->Position());
  axis->SetRotation(t->Rotation());
  axis->SetPosition(axis->Position() + ViewMath::Forward(t) * kPivotDistance);
  // The ghost is detached before it is posed, since it may still hang from the pivot after an
  // earlier enable.
  ghost->SetParent(nullptr, true);
  ghost->SetPosition(t->Position());
  ghost->SetRotation(t->Rotation());
  ghost->SetParent(axis, true);
}

void SceneCameraRollARound::OnLateUpdate() {
  YARV_HOTFIX_VOID("SceneCameraRollARound.LateUpdate", this);
  if (!m_RotateAxis || !m_GhostGo) return;
  Transform* axis = m_RotateAxis->GetTransform();
  if (m_OnceFinished) {
    engine::Random& random = engine::Random::Shared();
    // The sides alternate: a random value of 0.5 gives +1.5 degrees, then -1.5. Offsets are added
    // to the saved yaw, not the current one, so the sway does not drift.
    const float offset = m_Forward ? 1 + random.Value() : -2 + random.Value();
    m_Forward = !m_Forward;
    const Vec3 target = m_OrignalEulerAngles + Vec3{0, offset, 0};
    // Takes the shorter way round the circle. A target of 1.5 against a pivot reading of 358.5
    // differs by 357, which becomes 3 degrees; at roll speed 5 that lasts 6 s. Ten seconds is the
    // cap, and also the duration when the speed is not positive, which avoids a division by zero.
    float diff = std::fmod(std::fabs(target.y - axis->Rotation().EulerAngles().y), 360.0f);
    if (diff > 180) diff = 360 - diff;
    const float duration = m_RollSpeed > 0 ? std::min(diff / m_RollSpeed * 10, 10.0f) : 10.0f;
    // Cleared before the tween starts and set again on its completion, so one swing runs at a
    // time.
    m_OnceFinished = false;
    engine::Ref<SceneCameraRollARound> self(this);
    engine::DORotate(axis, target, duration)->OnComplete([self] {
      if (auto* roll = self.get()) roll->m_OnceFinished = true;
    });
  }
  Transform* t = CachedTransform();
  t->SetPosition(m_GhostGo->GetTransform()->Position());
  t->SetRotation(m_GhostGo->GetTransform()->Rotation());
}

void SceneCameraRollARound::OnDisable() {
  YARV_HOTFIX_VOID("SceneCameraRollARound.OnDisable", this);
  Transform* t = CachedTransform();
  if (!t) return;
  t->SetPosition(m_OrignalPosition);
  t->SetRotation(Quat::Euler(m_OrignalEulerAngles));
}

}  // namespace yarv

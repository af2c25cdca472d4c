// FightPerformance: what the fight client asks of the presentation between skill stages: the
// giants of a group, the scene camera's moves and the active giant.
#include <functional>
#include <utility>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fightview/FightPerformance.h"
#include "fightview/MonsterEx.h"
#include "fightview/SceneCamera.h"

namespace yarv {

// Finds a giant by group number or by collider, and turns the scene camera and the active monster
// to it. Both searches walk gorunControllerList from controller to exInfo to follow data, and a
// null link on the way only skips that entry. The number from GiantGroupOfCollider can go straight
// into FocusGiant, which finds the controller through GiantOfGroup and publishes its exInfo in
// MonsterEx::currentActive. The scene camera is looked up anew on every call, and its absence is
// tolerated.
GiantBattleController* FightPerformance::GiantOfGroup(int32_t group) const {
  YARV_HOTFIX("FightPerformance.GiantOfGroup", this, group);
  for (const auto& ref : gorunControllerList) {
    GiantBattleController* giant = ref.get();
    MonsterEx* ex = giant ? giant->exInfo.get() : nullptr;
    auto follow = ex ? ex->followData() : nullptr;
    if (follow && follow->data && follow->data->GorunGroupIndex == group) return giant;
  }
  return nullptr;
}

bool FightPerformance::HasGiantOfGroup(int32_t group) const {
  YARV_HOTFIX("FightPerformance.HasGiantOfGroup", this, group);
  return GiantOfGroup(group) != nullptr;
}

void FightPerformance::SetCameraRollAround(bool enabled) {
  YARV_HOTFIX_VOID("FightPerformance.SetCameraRollAround", this, enabled);
  SceneCamera* camera = SceneCamera::sceneCamera();
  if (!camera) return;
  // The roll component is optional on the camera object; without it the request has no effect.
  if (auto* roll = camera->CachedGameObject()->GetComponent<SceneCameraRollARound>()) roll->SetEnabled(enabled);
}

void FightPerformance::ShowHiddenBuildings() {
  YARV_HOTFIX_VOID("FightPerformance.ShowHiddenBuildings", this);
  if (CommonEffect::CommonEffectManager::Inited()) CommonEffect::CommonEffectManager::Instance()->ForceSetBuildingVisable();
}

void FightPerformance::MoveCameraToStage(float seconds, std::function<void()> done) {
  YARV_HOTFIX_VOID("FightPerformance.MoveCameraToStage", this, seconds, done);
  SceneCamera* camera = SceneCamera::sceneCamera();
  FightStage* stage = fightStage.get();
  engine::Transform* stageCamera = stage ? stage->stageCamera.get() : nullptr;
  if (!camera || !stageCamera) {
    // Nothing to move: the move is over at once, so the fight goes on.
    LogUtils::LogError("FightPerformance: no scene camera or stage camera to move to");
    // An empty callback has to be skipped, because calling an empty std::function throws.
    if (done) done();
    return;
  }
  camera->CameraMove(stageCamera, seconds, std::move(done));
}

// A negative or unknown group clears the active giant and leaves the camera alone. Otherwise the
// giant becomes active even when no camera exists, and lockCamera decides whether it is locked as
// well.
void FightPerformance::FocusGiant(int32_t group, bool lockCamera) {
  YARV_HOTFIX_VOID("FightPerformance.FocusGiant", this, group, lockCamera);
  GiantBattleController* giant = group >= 0 ? GiantOfGroup(group) : nullptr;
  if (!giant) {
    MonsterEx::currentActive = {};
    return;
  }
  MonsterEx::currentActive = giant->exInfo;
  FightStage* stage = fightStage.get();
  engine::Transform* stageCamera = stage ? stage->stageCamera.get() : nullptr;
  if (SceneCamera* camera = SceneCamera::sceneCamera(); camera && stageCamera)
    camera->SetExCamera(stageCamera, SceneCamera::ECameraSequence::Third, true);
  if (!lockCamera) return;
  // With the stage camera at (0, 10, -20) and the giant at (0, 0, 5) the offset is (0, 10, -25). A
  // non-null stageCamera implies a non-null stage, so stage needs no check of its own.
  if (stageCamera) stage->SeeGiantOffset = stageCamera->Position() - giant->Object()->GetTransform()->Position();
  LockGiant(giant);
}

engine::Camera* FightPerformance::ClickScreenCamera() {
  YARV_HOTFIX("FightPerformance.ClickScreenCamera", this);
  SceneCamera* camera = SceneCamera::sceneCamera();
  return camera ? camera->CachedGameObject()->GetComponent<engine::Camera>() : nullptr;
}

// The match is by collider address, not by shape or name. The answer -1 means no giant, and
// FocusGiant takes it as a request to clear the focus.
int32_t FightPerformance::GiantGroupOfCollider(const engine::Collider& collider) const {
  YARV_HOTFIX("FightPerformance.GiantGroupOfCollider", this, &collider);
  for (const auto& ref : gorunControllerList) {
    GiantBattleController* giant = ref.get();
    MonsterEx* ex = giant ? giant->exInfo.get() : nullptr;
    auto body = ex ? ex->followCollider() : nullptr;
    auto follow = ex ? ex->followData() : nullptr;
    if (body && body->collider.get() == &collider && follow && follow->data) return follow->data->GorunGroupIndex;
  }
  return -1;
}

}  // namespace yarv

// Script exposure of the scene camera, the giant follow camera, the actor manager and the
// runner's actor performance. Enumerations travel as their numbers.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/SceneObject.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorPerformance.h"
#include "fightview/FollowCamera.h"
#include "fightview/SceneCamera.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The scene camera.
SceneCamera* CurrentSceneCamera() { return SceneCamera::sceneCamera(); }
int32_t GetFollowType(SceneCamera& c) { return static_cast<int32_t>(c.followType()); }
void SetFollowType(SceneCamera& c, int32_t v) { c.SetfollowType(static_cast<SceneCamera::FollowType>(v)); }
engine::Transform* MainActor(SceneCamera& c) { return c.mainActor(); }
engine::Transform* ViewAnchor(SceneCamera& c) { return c.viewCamerAnchor(); }
engine::Transform* ViewTarget(SceneCamera& c) { return c.viewTarget.get(); }
void SetViewTarget(SceneCamera& c, engine::Transform* t) { c.viewTarget = engine::Ref<engine::Transform>(t); }
void SetExCamera(SceneCamera& c, engine::Transform* target, int32_t slot, bool clearHigher) {
  c.SetExCamera(target, static_cast<SceneCamera::ECameraSequence>(slot), clearHigher);
}
void MoveToTarget(SceneCamera& c, engine::Transform* target, float duration, std::function<void()> callback) {
  c.CameraMove(target, duration, std::move(callback));
}
void MoveToPose(SceneCamera& c, engine::Vec3 position, engine::Vec3 euler, float duration,
                std::function<void()> callback) {
  c.CameraMove(position, euler, duration, std::move(callback));
}

// The follow camera.
FollowCamera* CreateFollowCamera(engine::SceneObject* giant, int32_t size) {
  return FollowCamera::Create(giant, static_cast<EGorunSize>(size));
}
engine::Transform* FollowAnchor(FollowCamera& c) { return c.Anchor(); }
engine::Transform* FollowDeadAnchor(FollowCamera& c) { return c.DeadCameraAnchor(); }
engine::SceneObject* FollowGiant(FollowCamera& c) { return c.gameObject(); }

// The actor manager: the out bundle name is left to the callers of the C++ form.
ActorManager* Actors() { return ActorManager::Instance(); }
engine::SceneObject* CreateActor(ActorManager& m, const std::string& name) {
  std::string bundle;
  return m.CreateActor(name, bundle);
}
void LoadActorAsync(ActorManager& m, const std::string& name, std::function<void(engine::SceneObject*)> callback) {
  m.LoadActorResourceAsync(name, std::move(callback));
}

// The actor performance.
void RunToOnWall(ActorPerformance& p, engine::Vec3 target, int32_t side) {
  p.RunToOnWall(target, static_cast<QuickTimeEventDefine::EDirection>(side));
}
void UpdateStep(ActorPerformance& p) { p.UpdateCall(); }

[[maybe_unused]] const bool kFightViewExposed = [] {
  lua::Class<SceneCamera>("SceneCamera")
      .Static<&CurrentSceneCamera>("Current")
      .Property<&GetFollowType, &SetFollowType>("followType")
      .Property<&MainActor>("mainActor")
      .Property<&ViewAnchor>("viewCamerAnchor")
      .Property<&ViewTarget, &SetViewTarget>("viewTarget")
      .Field<&SceneCamera::lookatPositonOffset>("lookatPositonOffset")
      .Field<&SceneCamera::cameraOffset>("cameraOffset")
      .Field<&SceneCamera::cameraSpeed>("cameraSpeed")
      .Field<&SceneCamera::transparentBuilding>("transparentBuilding")
      .Method<&SceneCamera::FollowParkour>("FollowParkour")
      .Method<&SceneCamera::LockParkour>("LockParkour")
      .Method<&SceneCamera::FollowAIParkourChangeObj>("FollowAIParkourChangeObj")
      .Method<&SceneCamera::EndFollowParkour>("EndFollowParkour")
      .Method<&SceneCamera::ForceFollowParkourActor>("ForceFollowParkourActor")
      .Method<&SetExCamera>("SetExCamera")
      .Method<&SceneCamera::ClearAllExCamera>("ClearAllExCamera")
      .Method<&MoveToTarget>("CameraMove")
      .Method<&MoveToPose>("CameraMoveToPose")
      .Method<&SceneCamera::CreateAnchor>("CreateAnchor")
      .Method<&SceneCamera::DoBlur>("DoBlur")
      .Method<&SceneCamera::SetScreenToBlack>("SetScreenToBlack")
      .Method<&SceneCamera::FlashScreen>("FlashScreen")
      .Method<&SceneCamera::FlashScreenExtend>("FlashScreenExtend")
      .Method<&SceneCamera::DoTransparentBuilding>("DoTransparentBuilding")
      .Method<&SceneCamera::DoTransparentOtherGiant>("DoTransparentOtherGiant");
  lua::Class<SceneCameraRollARound>("SceneCameraRollARound")
      .Field<&SceneCameraRollARound::m_RollSpeed>("m_RollSpeed")
      .Field<&SceneCameraRollARound::m_Forward>("m_Forward");
  lua::Class<FollowCamera>("FollowCamera")
      .Static<&CreateFollowCamera>("Create")
      .Property<&FollowAnchor>("Anchor")
      .Property<&FollowDeadAnchor>("DeadCameraAnchor")
      .Property<&FollowGiant>("gameObject")
      .Field<&FollowCamera::posOffset>("posOffset")
      .Field<&FollowCamera::seeOffset>("seeOffset")
      .Field<&FollowCamera::backdistance>("backdistance")
      .Field<&FollowCamera::backheight>("backheight")
      .Field<&FollowCamera::cameraSpeed>("cameraSpeed")
      .Field<&FollowCamera::nomove>("nomove")
      .Method<&FollowCamera::CalcPosition>("CalcPosition")
      .Method<&FollowCamera::ScriptUpdate>("ScriptUpdate")
      .Method<&FollowCamera::CircleLerp>("CircleLerp");
  lua::Class<ActorManager>("ActorManager")
      .Static<&Actors>("Instance")
      .Method<&CreateActor>("CreateActor")
      .Method<&LoadActorAsync>("LoadActorResourceAsync");
  lua::Class<ActorPerformance>("ActorPerformance")
      .Field<&ActorPerformance::jetEffectPath>("jetEffectPath")
      .Field<&ActorPerformance::jetEffectID>("jetEffectID")
      .Field<&ActorPerformance::shootTarget>("shootTarget")
      .Field<&ActorPerformance::maxSpeed>("maxSpeed")
      .Field<&ActorPerformance::runSpeed>("runSpeed")
      .Field<&ActorPerformance::speed>("speed")
      .Field<&ActorPerformance::acceleration>("acceleration")
      .Field<&ActorPerformance::airResistance>("airResistance")
      .Field<&ActorPerformance::direction>("direction")
      .Property<&ActorPerformance::IsPauseMove, &ActorPerformance::SetIsPauseMove>("IsPauseMove")
      .Property<&ActorPerformance::Center, &ActorPerformance::SetCenter>("Center")
      .Method<&ActorPerformance::SetActor>("SetActor")
      .Method<&ActorPerformance::GetSpeed>("GetSpeed")
      .Method<&ActorPerformance::Move>("Move")
      .Method<&ActorPerformance::MoveTo>("MoveTo")
      .Method<&ActorPerformance::RunTo>("RunTo")
      .Method<&RunToOnWall>("RunToOnWall")
      .Method<&ActorPerformance::LeaveRunOnWall>("LeaveRunOnWall")
      .Method<&ActorPerformance::ResetDirection>("ResetDirection")
      .Method<&ActorPerformance::FlyTo>("FlyTo")
      .Method<&ActorPerformance::Shoot>("Shoot")
      .Method<&ActorPerformance::ShootAndFlyTo>("ShootAndFlyTo")
      .Method<&ActorPerformance::FlyToImmediately>("FlyToImmediately")
      .Method<&ActorPerformance::StruggleToFly>("StruggleToFly")
      .Method<&ActorPerformance::Accelerate>("Accelerate")
      .Method<&ActorPerformance::Attack>("Attack")
      .Method<&ActorPerformance::Jump>("Jump")
      .Method<&ActorPerformance::JumpTo>("JumpTo")
      .Method<&ActorPerformance::Land>("Land")
      .Method<&ActorPerformance::StopMove>("StopMove")
      .Method<&ActorPerformance::StopAndStruggle>("StopAndStruggle")
      .Method<&ActorPerformance::ChangeAnimationParam>("ChangeAnimationParam")
      .Method<&ActorPerformance::RealMove>("RealMove")
      .Method<&ActorPerformance::GetMoveDistance>("GetMoveDistance")
      .Method<&ActorPerformance::LaunchRope>("LaunchRope")
      .Method<&ActorPerformance::RetrieveRope>("RetrieveRope")
      .Method<&UpdateStep>("UpdateCall")
      .Method<&ActorPerformance::HandlerEvent>("HandlerEvent");
  return true;
}();

}  // namespace
}  // namespace yarv

// Script exposure of the scene camera, the giant follow camera, the actor manager and the
// runner's actor performance. Enumerations travel as their numbers.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <string>

#include "engine/SceneObject.h"
#include "fight/ActorData.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorPerformance.h"
#include "fightview/FollowCamera.h"
#include "fightview/SceneCamera.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The scene camera.
SceneCamera* CurrentSceneCamera() { return SceneCamera::sceneCamera(); }
int32_t GetFollowType(SceneCamera& c) { return static_cast<int32_t>(c.followType()); }
// The number is cast without a range check, so scripts should pass one of the values registered
// under SceneCamera.FollowType.
void SetFollowType(SceneCamera& c, int32_t v) { c.SetfollowType(static_cast<SceneCamera::FollowType>(v)); }
engine::Transform* MainActor(SceneCamera& c) { return c.mainActor(); }
engine::Transform* ViewAnchor(SceneCamera& c) { return c.viewCamerAnchor(); }
// Scripts deal in plain transforms while the camera stores a Ref; this pair unwraps on reading and
// wraps on writing.
engine::Transform* ViewTarget(SceneCamera& c) { return c.viewTarget.get(); }
void SetViewTarget(SceneCamera& c, engine::Transform* t) { c.viewTarget = engine::Ref<engine::Transform>(t); }
// The slot arrives as a number of SceneCamera.ECameraSequence, the same number that indexes the
// list returned by ExCameras.
void SetExCamera(SceneCamera& c, engine::Transform* target, int32_t slot, bool clearHigher) {
  c.SetExCamera(target, static_cast<SceneCamera::ECameraSequence>(slot), clearHigher);
}
// CameraMove has two overloads, and the address of an overloaded member is ambiguous as a template
// argument. Each overload therefore gets its own function and its own script name: this one is
// CameraMove, the next is CameraMoveToPose.
void MoveToTarget(SceneCamera& c, engine::Transform* target, float duration, std::function<void()> callback) {
  c.CameraMove(target, duration, std::move(callback));
}
// The target pose is given as a position and Euler angles rather than a transform, so no anchor
// object has to exist. The callback is moved on, as this function has no further use for it.
void MoveToPose(SceneCamera& c, engine::Vec3 position, engine::Vec3 euler, float duration,
                std::function<void()> callback) {
  c.CameraMove(position, euler, duration, std::move(callback));
}

// These defaults are static members of SceneCamera, shared by the whole program and separate from
// the per-camera fields registered below. The getters return by value, so changing one component
// of a returned vector does not alter the default; the whole vector has to be assigned back.
engine::Vec3 DefaultLookAtOffset() { return SceneCamera::DEFAULT_LOOK_AT_OFFSET; }
void SetDefaultLookAtOffset(engine::Vec3 v) { SceneCamera::DEFAULT_LOOK_AT_OFFSET = v; }
engine::Vec3 DefaultCameraOffset() { return SceneCamera::CAMERA_OFFSET; }
void SetDefaultCameraOffset(engine::Vec3 v) { SceneCamera::CAMERA_OFFSET = v; }
float DefaultCameraSpeed() { return SceneCamera::CAMERA_SPEED; }
void SetDefaultCameraSpeed(float v) { SceneCamera::CAMERA_SPEED = v; }
// The three extra-camera slots, indexed by ECameraSequence from 0.
std::vector<engine::Transform*> ExCameras(SceneCamera& c) {
  // A fresh list is built on each read, so adding or removing entries in it does not affect the
  // camera. Empty slots are kept as null to preserve the numbering: if just the middle slot is
  // set, the list is null, transform, null. Slots are changed through SetExCamera.
  std::vector<engine::Transform*> out;
  for (const auto& slot : c.exCameras) out.push_back(slot.get());
  return out;
}
engine::SceneObject* SpeedEffect(SceneCamera& c) { return c.speedEffect.get(); }
void SetSpeedEffect(SceneCamera& c, engine::SceneObject* o) { c.speedEffect = engine::Ref<engine::SceneObject>(o); }
engine::lua::Inside<SceneCamera::ScreenTextureConsole> ScreenConsole(SceneCamera& c) {
  // The console is a member of the camera and has no life of its own, so its address is handed
  // over together with the camera that contains it.
  return engine::lua::InsideOf(c, &c.mScreenTextureConsole);
}

// The follow camera.
FollowCamera* CreateFollowCamera(engine::SceneObject* giant, int32_t size) {
  // EGorunSize is not among the enumerations registered below, so the size is passed as a bare
  // number and cast here unchecked.
  return FollowCamera::Create(giant, static_cast<EGorunSize>(size));
}
engine::Transform* FollowAnchor(FollowCamera& c) { return c.Anchor(); }
engine::Transform* FollowDeadAnchor(FollowCamera& c) { return c.DeadCameraAnchor(); }
engine::SceneObject* FollowGiant(FollowCamera& c) { return c.gameObject(); }
// Bound as a static function, so a script passes the camera explicitly as the second argument
// instead of calling this on a camera.
void FollowConfigParam(int32_t size, FollowCamera* camera) {
  FollowCamera::GetLuaConfigParam(static_cast<EGorunSize>(size), camera);
}
// Rebuilds the map with the sizes turned into integers, since enumerations reach scripts as
// numbers. The result is a new map on each read: adding or removing a key in it leaves
// FollowCamera::configs unchanged.
std::map<int32_t, engine::lua::Table> FollowConfigs() {
  std::map<int32_t, engine::lua::Table> out;
  for (const auto& [size, table] : FollowCamera::configs) out[static_cast<int32_t>(size)] = table;
  return out;
}
engine::lua::Table FollowGlobalConfig() { return FollowCamera::_sglobalconfig; }

// The actor manager: the out bundle name is left to the callers of the C++ form.
ActorManager* Actors() { return ActorManager::Instance(); }
// CreateActor reports the bundle name through its second parameter. The local string exists to
// receive it and is dropped on return, so a script gets just the object.
engine::SceneObject* CreateActor(ActorManager& m, const std::string& name) {
  std::string bundle;
  return m.CreateActor(name, bundle);
}
// Returns nothing; the loaded object reaches the script through the callback alone.
void LoadActorAsync(ActorManager& m, const std::string& name, std::function<void(engine::SceneObject*)> callback) {
  m.LoadActorResourceAsync(name, std::move(callback));
}

// The actor performance.
void RunToOnWall(ActorPerformance& p, engine::Vec3 target, int32_t side) {
  // The side is a number of QuickTimeEventDefine::EDirection, cast unchecked. That enumeration is
  // not registered below either.
  p.RunToOnWall(target, static_cast<QuickTimeEventDefine::EDirection>(side));
}
void UpdateStep(ActorPerformance& p) { p.UpdateCall(); }
// Copies the class's directions into a vector, so a script cannot change the originals through the
// result. The braces hold two iterators, which select the vector's range constructor and not a
// list of two rotations.
std::vector<engine::Quat> LeftRandomDir() {
  const auto& dirs = ActorPerformance::LeftRandomDir();
  return {dirs.begin(), dirs.end()};
}
std::vector<engine::Quat> RightRandomDir() {
  const auto& dirs = ActorPerformance::RightRandomDir();
  return {dirs.begin(), dirs.end()};
}

// A namespace-scope object, constructed during static initialization without being called from
// here. As nothing in this file refers to it, the linker must keep this object file for the
// classes to be exposed. The quoted names are what scripts use: renaming a C++ member needs just
// the pointer changed, while changing a string breaks the scripts that use it.
const engine::lua::Registration kFightViewExposed([] {
  // The list is kept by hand, so a new enumerator stays unknown to scripts until it is added. The
  // numbers come from the C++ enumeration, and reordering it there changes what scripts receive.
  lua::Enumeration<SceneCamera::FollowType>("SceneCamera.FollowType",
                                            {{"ExCamera", SceneCamera::FollowType::ExCamera},
                                             {"FollowParkourActor", SceneCamera::FollowType::FollowParkourActor},
                                             {"Moving", SceneCamera::FollowType::Moving},
                                             {"FollowParkourChangeObj", SceneCamera::FollowType::FollowParkourChangeObj},
                                             {"LockParkourActor", SceneCamera::FollowType::LockParkourActor}});
  // Scripts should use these names instead of written-out numbers, because the same values select
  // a slot in SetExCamera and index exCameras.
  lua::Enumeration<SceneCamera::ECameraSequence>("SceneCamera.ECameraSequence",
                                                 {{"Third", SceneCamera::ECameraSequence::Third},
                                                  {"Second", SceneCamera::ECameraSequence::Second},
                                                  {"First", SceneCamera::ECameraSequence::First},
                                                  {"Count", SceneCamera::ECameraSequence::Count}});
  // ScreenBlackState is accessed directly as a field, whereas assigning TargetScreenBlackState
  // goes through SetTargetScreenBlackState and runs whatever that setter does.
  lua::Class<SceneCamera::ScreenTextureConsole>("SceneCamera.ScreenTextureConsole")
      .Field<&SceneCamera::ScreenTextureConsole::ScreenBlackState>("ScreenBlackState")
      .Field<&SceneCamera::ScreenTextureConsole::curRadio>("curRadio")
      .Field<&SceneCamera::ScreenTextureConsole::runUpdate>("runUpdate")
      .Property<&SceneCamera::ScreenTextureConsole::TargetScreenBlackState,
                &SceneCamera::ScreenTextureConsole::SetTargetScreenBlackState>("TargetScreenBlackState");
  // A property with one function can be read but not assigned, as with mainActor, viewCamerAnchor
  // and exCameras; a second function makes it writable. Current can give null, which
  // FightStage::FirstShow tests for before using the camera. Unqualified names such as
  // &SetExCamera refer to the adapters above, not to the class's members.
  lua::Class<SceneCamera>("SceneCamera")
      .Static<&CurrentSceneCamera>("Current")
      .StaticProperty<&DefaultLookAtOffset, &SetDefaultLookAtOffset>("DEFAULT_LOOK_AT_OFFSET")
      .StaticProperty<&DefaultCameraOffset, &SetDefaultCameraOffset>("CAMERA_OFFSET")
      .StaticProperty<&DefaultCameraSpeed, &SetDefaultCameraSpeed>("CAMERA_SPEED")
      .Property<&ExCameras>("exCameras")
      .Property<&SpeedEffect, &SetSpeedEffect>("speedEffect")
      .Property<&ScreenConsole>("mScreenTextureConsole")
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
  // Exposes two data fields and no methods, so a script can tune the roll but not start or stop it
  // through this class.
  lua::Class<SceneCameraRollARound>("SceneCameraRollARound")
      .Field<&SceneCameraRollARound::m_RollSpeed>("m_RollSpeed")
      .Field<&SceneCameraRollARound::m_Forward>("m_Forward");
  // The offsets, distances and speed are fields of the individual camera. The configs and
  // _sglobalconfig properties belong to the class and have no setter, so neither can be replaced
  // as a whole from a script.
  lua::Class<FollowCamera>("FollowCamera")
      .Static<&CreateFollowCamera>("Create")
      .Static<&FollowConfigParam>("GetLuaConfigParam")
      .StaticProperty<&FollowConfigs>("configs")
      .StaticProperty<&FollowGlobalConfig>("_sglobalconfig")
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
  // Scripts reach the manager through Instance. Both ways of creating an actor go through
  // adapters: one hides the bundle name, the other passes the callback on.
  lua::Class<ActorManager>("ActorManager")
      .Static<&Actors>("Instance")
      .Method<&CreateActor>("CreateActor")
      .Method<&LoadActorAsync>("LoadActorResourceAsync");
  // Fields are written straight into the object, while IsPauseMove and Center go through accessor
  // functions. isPauseCommonMove and IsPauseMove are separate entries whose names are easily
  // confused. LeftRandomDir, RightRandomDir and RunToOnWall share their names with class members,
  // but without the class prefix they name the adapters above, which copy the lists and cast the
  // side.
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
      .Field<&ActorPerformance::oldPostion>("oldPostion")
      .Field<&ActorPerformance::actorData>("actorData")
      .Field<&ActorPerformance::isPauseCommonMove>("isPauseCommonMove")
      .Field<&ActorPerformance::animator>("animator")
      .Field<&ActorPerformance::jetEffect>("jetEffect")
      .Field<&ActorPerformance::leftRopeAnchor>("leftRopeAnchor")
      .Field<&ActorPerformance::rightRopeAnchor>("rightRopeAnchor")
      .StaticProperty<&LeftRandomDir>("LeftRandomDir")
      .StaticProperty<&RightRandomDir>("RightRandomDir")
      .Event<&ActorPerformance::transmitHandlerEvent>("transmitHandlerEvent")
      .Method<&ActorPerformance::SpeedChange>("SpeedChange")
      .Method<&ActorPerformance::PlayClipSound>("PlayClipSound")
      .Method<&ActorPerformance::ClearPlayClipSoundState>("ClearPlayClipSoundState")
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
});

}  // namespace
}  // namespace yarv

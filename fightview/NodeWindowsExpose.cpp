// Script exposure of the window nodes of the timeline and the giants' follow objects.
#include <cstdint>
#include <memory>

#include "fightview/ActorWindowTasks.h"
#include "fightview/MonsterEx.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// The size comes in as a plain integer and is cast as it is, so it has to be the number of an
// EGorunSize enumerator. The data pointer is taken by value and moved on, which passes the
// caller's share along without another reference count.
MonsterEx* CreateMonsterEx(engine::SceneObject* model, int32_t size, std::shared_ptr<GorunData> data) {
  return MonsterEx::Create(model, static_cast<EGorunSize>(size), std::move(data));
}
MonsterEx* CurrentActive() { return MonsterEx::currentActive.get(); }
// Replaces the one static reference, so native code reading currentActive sees the script's choice
// too.
void SetCurrentActive(MonsterEx* ex) { MonsterEx::currentActive = engine::Ref<MonsterEx>(ex); }
// This enumeration crosses to scripts as an integer; getter and setter cast through the same type,
// so a value read can be written back unchanged.
int32_t GorunSize(MonsterEx& ex) { return static_cast<int32_t>(ex.gorunSize()); }
void SetGorunSize(MonsterEx& ex, int32_t size) { ex.set_gorunSize(static_cast<EGorunSize>(size)); }
engine::SceneObject* FollowObject(FollowData& d) { return d.gameObject.get(); }
// Takes the body part as an integer, since the enumeration GorunBody is not registered below.
engine::Transform* BodyBone(FollowBodys& b, int32_t part) { return b.Bone(static_cast<GorunBody>(part)); }
int32_t ShowTypeOf(ActorInfoShowTask& t) { return static_cast<int32_t>(t.showType); }
void SetShowType(ActorInfoShowTask& t, int32_t v) { t.showType = static_cast<ActorInfoShowTask::ShowType>(v); }

// The quoted names are what scripts look up. Renaming a C++ member needs only the pointer changed
// here, while changing a string breaks the scripts that use it.
const engine::lua::Registration kNodeWindowsExposed([] {
  // These constants carry the same numbers that ShowTypeOf returns, so scripts can compare
  // showType with them or assign them to it.
  auto show = yarv::lua::Class<ActorInfoShowTask::ShowType>("ActorInfoShowTask.ShowType");
  show.Constant("Skill", static_cast<int64_t>(ActorInfoShowTask::ShowType::Skill));
  show.Constant("Status", static_cast<int64_t>(ActorInfoShowTask::ShowType::Status));
  yarv::lua::Class<ActorDialogTask>("ActorDialogTask").Base<TimeLineTask>().Field<&ActorDialogTask::actorIndex>(
      "actorIndex");
  yarv::lua::Class<ActorInfoShowTask>("ActorInfoShowTask")
      .Base<TimeLineTask>()
      .Field<&ActorInfoShowTask::actorIndex>("actorIndex")
      .Property<&ShowTypeOf, &SetShowType>("showType")
      .Field<&ActorInfoShowTask::showTitle>("showTitle")
      .Field<&ActorInfoShowTask::showDesc>("showDesc")
      .Field<&ActorInfoShowTask::spriteLoadPath>("spriteLoadPath")
      .Field<&ActorInfoShowTask::slideInTime>("slideInTime");

  // gameObject has a getter only, so scripts can read it but not replace it through this binding.
  yarv::lua::Class<FollowData>("FollowData").Property<&FollowObject>("gameObject").Field<&FollowData::data>("data");
  // Opaque to scripts: the engine's colliders are not exposed.
  yarv::lua::Class<FollowCollider>("FollowCollider");
  yarv::lua::Class<FollowBodys>("FollowBodys")
      .Method<&FollowBodys::GetHeadAndNeckPostionOfScreen>("GetHeadAndNeckPostionOfScreen")
      .Method<&FollowBodys::SendBodyPostionToUI>("SendBodyPostionToUI")
      .Method<&BodyBone>("Bone");
  // The follow parts bind straight to the class's own accessors; gorunSize and currentActive go
  // through the helpers above, which convert the enumeration and the engine::Ref.
  yarv::lua::Class<MonsterEx>("MonsterEx")
      .Static<&CreateMonsterEx>("Create")
      .StaticProperty<&CurrentActive, &SetCurrentActive>("currentActive")
      .Property<&GorunSize, &SetGorunSize>("gorunSize")
      .Property<&MonsterEx::followData, &MonsterEx::set_followData>("followData")
      .Property<&MonsterEx::followCollider, &MonsterEx::set_followCollider>("followCollider")
      .Property<&MonsterEx::followCamera, &MonsterEx::set_followCamera>("followCamera")
      .Property<&MonsterEx::followBodys, &MonsterEx::set_followBodys>("followBodys");
});

}  // namespace
}  // namespace yarv

/*
 * Turns actor names into scene objects through ResourceLoadManager and keeps a map from ids to
 * entities. The synchronous path runs from CreateActor through LoadActorSync and ends in a create
 * notification; the asynchronous loads end in OnActorLoaded, which hands the result to the
 * caller's callback without that notification. ActorBundleName supplies the bundle name for loads
 * by actor name. Initialize and Shutdown belong together, since one registers the scene-leave
 * handler and the other removes it. ActorEquipChange works apart from the manager, on a model's
 * own attachment points.
 */
#include "fightview/ActorManager.h"

#include <cctype>
#include <utility>

#include "assets/AssetBundleUtility.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ActorManager);
YARV_REGISTER_TEMPLATE_FIELDS(ActorEquipChange);

namespace {
// Runs during static initialisation for its side effect: it fills the session slot, so session
// code can create the manager without including this header. The bool exists just to give the
// lambda a place to run.
[[maybe_unused]] const bool kActorManagerSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.CreateActorManager = [] { ActorManager::Instance(); };
  return true;
}();

// Answers a raw pointer, which keeps nothing alive; a caller that stores the object needs its own
// Ref.
engine::SceneObject* SceneObjectOf(const engine::AnyRef& r) { return r.As<engine::SceneObject>().get(); }
}  // namespace

void ActorManager::Initialize() {
  YARV_HOTFIX_VOID("ActorManager.Initialize", this);
  EventCenter::Instance()->Register(EEventKey::NotifySceneLeave,
                                    EventCenter::EventHandler::Bind<&ActorManager::HandlerSceneLeave>(this));
}

void ActorManager::Shutdown() {
  YARV_HOTFIX_VOID("ActorManager.Shutdown", this);
  // The event center may already be gone at shutdown, so Instance() is reached only while it
  // exists. The handler must be bound exactly as in Initialize for the two to match.
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::NotifySceneLeave,
                                        EventCenter::EventHandler::Bind<&ActorManager::HandlerSceneLeave>(this));
  Sweep();
}

void ActorManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ActorManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void ActorManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ActorManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void ActorManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ActorManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void ActorManager::HandlerSceneLeave(Values values) { YARV_HOTFIX_VOID("ActorManager.HandlerSceneLeave", this, values); }
void ActorManager::Sweep() { YARV_HOTFIX_VOID("ActorManager.Sweep", this); }

std::string ActorManager::ActorBundleName(const std::string& actorName) {
  YARV_HOTFIX("ActorManager.ActorBundleName", actorName);
  std::string name = AssetBundles::Utility::FixAssetBundleName(actorName, AssetBundles::ResourcePathDefine::actors);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values, which non-ASCII bytes can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

engine::SceneObject* ActorManager::LoadActorSync(const std::string& actorName, std::string& assetBundleName,
                                                 const std::string& poolName) {
  YARV_HOTFIX("ActorManager.LoadActorSync", this, actorName, assetBundleName, poolName);
  const std::string bundle = ActorBundleName(actorName);
  if (bundle.empty()) return nullptr;
  // Written before the load, so the caller has the bundle name even when the load then fails. The
  // asset itself is asked for under actorName with its case unchanged.
  assetBundleName = bundle;
  return SceneObjectOf(YarvGame::ResourceLoadManager::Instance()->LoadResource(bundle, actorName, true, poolName));
}

engine::SceneObject* ActorManager::CreateActor(const std::string& actorName, std::string& assetBundleName) {
  YARV_HOTFIX("ActorManager.CreateActor", this, actorName, assetBundleName);
  engine::SceneObject* actor = LoadActorSync(actorName, assetBundleName, {});
  if (!actor) {
    // The bundle name is worked out again for the message, because assetBundleName still holds the
    // caller's old text when the actor name was empty.
    LogUtils::LogErrorFormat("no ready actor prefab,assetBundleName:{0},modelname:{1},forget loadActorResource first?",
                             ActorBundleName(actorName), actorName);
    return nullptr;
  }
  EventCenter::Instance()->SendNotify(EEventKey::NotifyActorCreate, {Value(engine::Ref<engine::SceneObject>(actor))});
  return actor;
}

void ActorManager::LoadActorResourceAsync(const std::string& actorName, ActorCallback callback,
                                          const std::string& poolName) {
  YARV_HOTFIX_VOID("ActorManager.LoadActorResourceAsync", this, actorName, callback, poolName);
  const std::string bundle = ActorBundleName(actorName);
  if (bundle.empty()) return;
  YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(
      bundle, actorName,
      [bundle, actorName, callback = std::move(callback)](engine::AnyRef loaded) {
        // The load can finish after the manager is gone; the result is then dropped and the
        // callback does not run. The names are captured by value because the caller's strings may
        // have ended by then.
        if (ActorManager::Inited()) ActorManager::Instance()->OnActorLoaded(bundle, actorName, SceneObjectOf(loaded), callback);
      },
      poolName, true);
}

// Takes the bundle name as given: unlike LoadActorResourceAsync it neither lower-cases it, nor
// stops on an empty one, nor uses a pool.
void ActorManager::LoadOneActorResourceAsync(const std::string& assetBundleName, const std::string& actorName,
                                             ActorCallback callback) {
  YARV_HOTFIX_VOID("ActorManager.LoadOneActorResourceAsync", this, assetBundleName, actorName, callback);
  YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(
      assetBundleName, actorName,
      [assetBundleName, actorName, callback = std::move(callback)](engine::AnyRef loaded) {
        if (ActorManager::Inited())
          ActorManager::Instance()->OnActorLoaded(assetBundleName, actorName, SceneObjectOf(loaded), callback);
      },
      {}, true);
}

void ActorManager::OnActorLoaded(const std::string& assetBundleName, const std::string& actorName,
                                 engine::SceneObject* loaded, const ActorCallback& callback) {
  YARV_HOTFIX_VOID("ActorManager.OnActorLoaded", this, assetBundleName, actorName, loaded);
  if (!loaded) LogUtils::LogErrorFormat("Failed to Load Asset : [{0}] to [{1}]", assetBundleName, actorName);
  if (callback) callback(loaded);
}

void ActorManager::AddNewEntity(int32_t id, GameMonoBehaviour* entity) {
  YARV_HOTFIX_VOID("ActorManager.AddNewEntity", this, id, entity);
  allEntities[id] = engine::Ref<GameMonoBehaviour>(entity);
}

GameMonoBehaviour* ActorManager::GetEntityBase(int32_t id) {
  YARV_HOTFIX("ActorManager.GetEntity", this, id);
  auto it = allEntities.find(id);
  if (it == allEntities.end()) return nullptr;
  // The pointer is read out before the erase, which ends the iterator. Until an id is asked for,
  // its destroyed entity still counts in EntityCount.
  GameMonoBehaviour* entity = it->second.get();
  if (!entity) allEntities.erase(it);
  return entity;
}

void ActorEquipChange::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ActorEquipChange.RemapReferences", this);
  // After a copy the fields still name the source model's objects; the map leads from those to
  // their copies. A reference to something outside the copied model is not in the map and stays as
  // it is.
  for (engine::Ref<engine::SceneObject>* ref : {&leftWeapon, &rightWeapon, &middleAccelerator, &leftAccelerator,
                                                &rightAccelerator})
    if (auto it = map.find(ref->get()); it != map.end()) *ref = static_cast<engine::SceneObject*>(it->second);
}

void ActorEquipChange::ChangeLeftWeapon(engine::SceneObject* weapon) {
  YARV_HOTFIX_VOID("ActorEquipChange.ChangeLeftWeapon", this, weapon);
  if (!weapon) return;
  // With no left weapon set the parent is null, so the new weapon is detached and the local values
  // below place it at the world origin.
  engine::Transform* parent = leftWeapon ? leftWeapon->GetTransform()->Parent() : nullptr;
  engine::Transform* t = weapon->GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({});
  t->SetLocalRotation(engine::Quat::Identity());
  t->SetLocalScale(engine::Vec3::One());
}

}  // namespace yarv

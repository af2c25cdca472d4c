#pragma once
// The actor manager (`Global.actorManager`): turns an actor name (a hero, giant or runner model)
// into a live scene object from the bundle "actors/" + the lower-case name, synchronously or
// asynchronously through the resource loader, and announces each actor it creates
// (EEventKey::NotifyActorCreate, the new object as the only value). It also keeps the entity
// registry: every entity registers here under its unique id.
//
// The registry holds entities by their base GameMonoBehaviour (the entity layer registers
// through its slot, filled in EntityBridge.cpp): GetEntity<T> answers the entry as a T. An entry whose entity was
// destroyed reads as nothing and is dropped when it is asked for; nothing else sweeps it.
//
// A game module with no per-frame work: priorities 0, EnableUpdate false.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"
#include "frame/Singleton.h"

namespace yarv {

class ActorManager : public Singleton<ActorManager> {
 public:
  static constexpr std::string_view kTypeName = "ActorManager";
  using ActorCallback = std::function<void(engine::SceneObject*)>;

  void Initialize() override;
  void Shutdown() override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void HandlerSceneLeave(Values values);
  void Sweep();

  // "actors/" + the name, lower-cased; empty for an empty name.
  static std::string ActorBundleName(const std::string& actorName);

  // A new instance named after the actor, from the pool when `poolName` is given and holds one,
  // else loaded from its bundle; null when the name is empty (then `assetBundleName` is left
  // as it was) or the actor cannot be loaded. The object is engine-owned (a Ref keeps it).
  engine::SceneObject* LoadActorSync(const std::string& actorName, std::string& assetBundleName,
                                     const std::string& poolName = {});
  // LoadActorSync without a pool; announces the new actor. Null (and the logged
  // "no ready actor prefab" text) when it cannot be made.
  engine::SceneObject* CreateActor(const std::string& actorName, std::string& assetBundleName);
  // Loads (and instantiates) the actor on a later frame and calls back with it, or with null
  // after a logged "Failed to Load Asset" when it fails; an empty name never calls back.
  void LoadActorResourceAsync(const std::string& actorName, ActorCallback callback, const std::string& poolName = {});
  void LoadOneActorResourceAsync(const std::string& assetBundleName, const std::string& actorName,
                                 ActorCallback callback);

  // Stores the entity under the id, replacing an earlier entry.
  void AddNewEntity(int32_t id, GameMonoBehaviour* entity);
  // The living entry under the id when it is a T; null otherwise (a destroyed entity's entry
  // is dropped).
  template <class T>
  T* GetEntity(int32_t id) {
    return dynamic_cast<T*>(GetEntityBase(id));
  }
  GameMonoBehaviour* GetEntityBase(int32_t id);
  size_t EntityCount() const { return allEntities.size(); }

  // The completion step of the asynchronous loads: logs "Failed to Load Asset" for nothing
  // loaded, then calls the callback (when given) with what was loaded, also with null.
  void OnActorLoaded(const std::string& assetBundleName, const std::string& actorName, engine::SceneObject* loaded,
                     const ActorCallback& callback);

 private:

  std::map<int32_t, engine::Ref<GameMonoBehaviour>> allEntities;
};

// Names a model's weapon and accelerator attachment points.
class ActorEquipChange : public engine::Cloneable<ActorEquipChange, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ActorEquipChange";

  engine::Ref<engine::SceneObject> leftWeapon;
  engine::Ref<engine::SceneObject> rightWeapon;
  engine::Ref<engine::SceneObject> middleAccelerator;
  engine::Ref<engine::SceneObject> leftAccelerator;
  engine::Ref<engine::SceneObject> rightAccelerator;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("leftWeapon", &ActorEquipChange::leftWeapon),
                           engine::TemplateField("rightWeapon", &ActorEquipChange::rightWeapon),
                           engine::TemplateField("middleAccelerator", &ActorEquipChange::middleAccelerator),
                           engine::TemplateField("leftAccelerator", &ActorEquipChange::leftAccelerator),
                           engine::TemplateField("rightAccelerator", &ActorEquipChange::rightAccelerator));
  }

  // Puts the weapon under the left weapon's parent at the local origin, unrotated, unit scale;
  // the old left weapon and the field stay as they are.
  void ChangeLeftWeapon(engine::SceneObject* weapon);

  // A copied model names its own attachment points.
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv

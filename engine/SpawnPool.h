#pragma once
// Spawn pools: named pools of instances made from registered object templates. An instance is
// spawned from a free (despawned) one when there is one, else built from its template; a
// despawned instance is hidden (deactivated) and parked under its pool until it is spawned
// again. Pools are components on their own objects; the pool manager, one component per engine
// on the object "PoolManager" kept across scenes, finds them by name.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace engine {

class SceneObject;
class SpawnPool;
class Transform;

class PoolManager final : public Component {
 public:
  static constexpr std::string_view kObjectName = "PoolManager";

  // The running engine's manager, created when missing.
  static PoolManager* Instance();
  // The pool of that name; null when there is none or it was destroyed.
  SpawnPool* Get(std::string_view name) const;
  bool ContainsKey(std::string_view name) const { return Get(name) != nullptr; }
  // A new pool on a new object named `name` under `parent` (a root object when null), kept
  // across scene loads when asked. It replaces a destroyed pool of that name; an existing
  // live pool is returned as it is.
  SpawnPool* Create(const std::string& name, Transform* parent = nullptr, bool keepAcrossScenes = true);
  std::vector<std::string> PoolNames() const;

 private:
  std::map<std::string, Ref<SpawnPool>, std::less<>> m_pools;
};

class SpawnPool final : public Component {
 public:
  using Despawned = std::function<void(SceneObject*)>;

  const std::string& poolName() const { return m_poolName; }

  // Registers a template under a name; a name already registered keeps its first template.
  void Register(std::shared_ptr<ObjectTemplate> objectTemplate, const std::string& name);
  bool IsRegistered(std::string_view name) const;
  // The template registered under the name, or null.
  std::shared_ptr<ObjectTemplate> GetPrefab(std::string_view name) const;

  // An active instance of the template registered under the name, under `parent` (the pool
  // when null); null when the name is not registered.
  Transform* Spawn(std::string_view name, Transform* parent = nullptr);
  // Registers the template under the name (see Register) and spawns it.
  Transform* PrimeAndSpawn(std::shared_ptr<ObjectTemplate> objectTemplate, const std::string& name);
  // Takes a spawned instance back after `delay` seconds of scaled time (at once for 0 or less),
  // then calls `despawned` with it. False (logged) when this pool did not spawn it or it
  // already went back; false for a destroyed one.
  bool Despawn(Transform* instance, float delay = 0, Despawned despawned = {});
  bool IsSpawned(const Transform* instance) const;

  size_t SpawnedCount(std::string_view name) const;
  size_t DespawnedCount(std::string_view name) const;

 protected:
  void OnUpdate() override;

 private:
  friend class PoolManager;
  struct Instance {
    Ref<SceneObject> object;
    bool spawned = false;
    bool despawnPending = false;
  };
  struct Group {
    std::shared_ptr<ObjectTemplate> objectTemplate;
    std::vector<Instance> instances;
  };
  struct Timer {
    Ref<SceneObject> object;
    double at = 0;  // scaled time
    Despawned despawned;
  };
  Instance* FindInstance(const SceneObject* object, Group** group = nullptr);
  void Return(Instance& instance, const Despawned& despawned);

  std::string m_poolName;
  std::map<std::string, Group, std::less<>> m_groups;
  std::vector<Timer> m_timers;
};

}  // namespace engine

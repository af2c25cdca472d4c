/*
 * Keeps built objects for reuse, so that a repeated spawn reactivates an old object where it can
 * instead of building one. The manager maps names to pool components, and each pool maps names to
 * a group of one template and its instances. An instance's flags carry its state: Spawn sets it
 * spawned, Despawn returns it at once or queues a timer, and OnUpdate returns it when that timer
 * is due. Activation and despawn callbacks may call back into the pool, so state is updated before
 * they run.
 */
#include "engine/SpawnPool.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
Ref<PoolManager>& ManagerRef() {
  static Ref<PoolManager> r;
  return r;
}
}  // namespace

// ---- PoolManager ----

PoolManager* PoolManager::Instance() {
  auto& r = ManagerRef();
  if (PoolManager* m = r.get()) {
    // A cached manager of another engine is passed over; the one made below takes its place in the
    // cache.
    if (&m->Object()->GetEngine() == &Engine::Current()) return m;
  }
  Engine& e = Engine::Current();
  SceneObject* obj = e.CreateObject(std::string(kObjectName));
  e.KeepAcrossScenes(obj);
  PoolManager* m = obj->AddComponent<PoolManager>();
  r = m;
  return m;
}

SpawnPool* PoolManager::Get(std::string_view name) const {
  auto it = m_pools.find(name);
  return it == m_pools.end() ? nullptr : it->second.get();
}

SpawnPool* PoolManager::Create(const std::string& name, Transform* parent, bool keepAcrossScenes) {
  // Get gives null for a destroyed pool, so its stale entry falls through and is overwritten
  // below.
  if (SpawnPool* existing = Get(name)) return existing;
  Engine& e = Object()->GetEngine();
  SceneObject* obj = e.CreateObject(name);
  if (parent) obj->GetTransform()->SetParent(parent, false);
  if (keepAcrossScenes) e.KeepAcrossScenes(obj);
  SpawnPool* pool = obj->AddComponent<SpawnPool>();
  pool->m_poolName = name;
  m_pools[name] = pool;
  return pool;
}

std::vector<std::string> PoolManager::PoolNames() const {
  std::vector<std::string> out;
  for (const auto& [name, pool] : m_pools)
    if (pool) out.push_back(name);
  return out;
}

// ---- SpawnPool ----

void SpawnPool::Register(std::shared_ptr<ObjectTemplate> objectTemplate, const std::string& name) {
  if (!objectTemplate) return;
  Group& g = m_groups[name];
  // A destroyed template gives way to the new one, while the group's instances stay.
  if (!g.objectTemplate || g.objectTemplate->IsDestroyed()) g.objectTemplate = std::move(objectTemplate);
}

bool SpawnPool::IsRegistered(std::string_view name) const { return GetPrefab(name) != nullptr; }

// A destroyed template reads as unregistered here, though Spawn can still hand out the group's
// free instances.
std::shared_ptr<ObjectTemplate> SpawnPool::GetPrefab(std::string_view name) const {
  auto it = m_groups.find(name);
  if (it == m_groups.end() || !it->second.objectTemplate || it->second.objectTemplate->IsDestroyed()) return nullptr;
  return it->second.objectTemplate;
}

Transform* SpawnPool::Spawn(std::string_view name, Transform* parent) {
  auto it = m_groups.find(name);
  if (it == m_groups.end()) return nullptr;
  Group& g = it->second;
  // Destroyed objects go first: the loop below uses each free instance's object without a null
  // check.
  std::erase_if(g.instances, [](const Instance& i) { return !i.object; });
  Transform* under = parent ? parent : GetTransform();
  for (Instance& i : g.instances) {
    if (i.spawned) continue;
    SceneObject* obj = i.object.get();
    // Marked before activation, so that a callback spawning the same name can't be given this
    // object too. Such a call may also grow the list, hence only `obj` is used from here on.
    i.spawned = true;
    obj->GetTransform()->SetParent(under, false);
    obj->SetActive(true);
    return obj->GetTransform();
  }
  // The template matters only once no free instance is left.
  if (!g.objectTemplate || g.objectTemplate->IsDestroyed()) return nullptr;
  SceneObject* obj = InstantiateNode(Object()->GetEngine(), g.objectTemplate->Root(), under, g.objectTemplate->Name());
  if (!obj) return nullptr;
  g.instances.push_back({obj, true, false});
  return obj->GetTransform();
}

Transform* SpawnPool::PrimeAndSpawn(std::shared_ptr<ObjectTemplate> objectTemplate, const std::string& name) {
  Register(std::move(objectTemplate), name);
  return Spawn(name);
}

// The pointer leads into a group's vector, so it holds only until that vector grows or is swept.
SpawnPool::Instance* SpawnPool::FindInstance(const SceneObject* object, Group** group) {
  if (!object) return nullptr;
  for (auto& [name, g] : m_groups)
    for (Instance& i : g.instances)
      if (i.object.get() == object) {
        if (group) *group = &g;
        return &i;
      }
  return nullptr;
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
  if (!instance) return false;
  auto* self = const_cast<SpawnPool*>(this);
  const Instance* i = self->FindInstance(instance->Object());
  return i && i->spawned;
}

// Both flags are cleared first, and `instance` isn't touched after its object is read, so
// `despawned` may spawn the same object again.
void SpawnPool::Return(Instance& instance, const Despawned& despawned) {
  instance.spawned = false;
  instance.despawnPending = false;
  SceneObject* obj = instance.object.get();
  if (!obj) return;
  obj->SetActive(false);
  obj->GetTransform()->SetParent(GetTransform(), false);
  if (despawned) despawned(obj);
}

bool SpawnPool::Despawn(Transform* instance, float delay, Despawned despawned) {
  if (!instance || instance->IsDestroyed()) return false;
  Instance* i = FindInstance(instance->Object());
  // A pending instance is refused as well, even with no delay: the first request keeps its time
  // and callback.
  if (!i || !i->spawned || i->despawnPending) {
    Object()->GetEngine().Log().Error("SpawnPool " + m_poolName + ": " + instance->Object()->Name() +
                                      (i ? " is already despawned" : " was not spawned by this pool"));
    return false;
  }
  if (delay <= 0) {
    Return(*i, despawned);
    return true;
  }
  // It stays spawned, active and counted while it waits. Queued at time 10 with a delay of 2, it
  // goes back on the first update at about 12 or later.
  i->despawnPending = true;
  m_timers.push_back({i->object, Object()->GetEngine().Time().time + delay, std::move(despawned)});
  return true;
}

void SpawnPool::OnUpdate() {
  if (m_timers.empty()) return;
  const double now = Object()->GetEngine().Time().time;
  // Due timers are moved out before any is run, because a callback may queue another and change
  // m_timers.
  std::vector<Timer> due;
  std::erase_if(m_timers, [&](Timer& t) {
    // The object was destroyed while waiting; its timer is dropped without calling the callback.
    if (!t.object) return true;
    if (now + 1e-9 < t.at) return false;
    due.push_back(std::move(t));
    return true;
  });
  for (Timer& t : due) {
    // Looked up afresh each time, since an earlier callback may have destroyed the object or moved
    // the instances.
    if (Instance* i = FindInstance(t.object.get()); i && i->despawnPending) Return(*i, t.despawned);
  }
}

// Destroyed instances stay listed until the next Spawn of the name, so the count tests the object
// too.
size_t SpawnPool::SpawnedCount(std::string_view name) const {
  auto it = m_groups.find(name);
  if (it == m_groups.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.instances.begin(), it->second.instances.end(),
                                           [](const Instance& i) { return i.object && i.spawned; }));
}

size_t SpawnPool::DespawnedCount(std::string_view name) const {
  auto it = m_groups.find(name);
  if (it == m_groups.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.instances.begin(), it->second.instances.end(),
                                           [](const Instance& i) { return i.object && !i.spawned; }));
}

}  // namespace engine

/*
 * Turns a load path, or a bundle and asset name, into an object, first from a named pool and then
 * from the bundle manager. On a pool miss the template is read and OnAssetLoaded puts it into that
 * pool under the same unique name TryPool looks for. Without a pool name the result is the
 * template or a fresh copy. Typed loads skip the pools. Pre-warming is a queue served one request
 * at a time on top of LoadObjectAsync, with m_isLoading, m_current and m_preWarmLeft as its state.
 */
#include "assets/ResourceLoadManager.h"

#include "containers/ObjectAllocator.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/Scheduler.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(ResourceLoadManager);

namespace {

using InternalModule::ObjectPool::GlobalThreadSafeAllocator;

void NameAfter(const engine::AnyRef& r, const std::string& name) {
  if (engine::EngineObject* o = r.get()) o->SetName(name);
}

engine::AnyRef RefOf(const std::shared_ptr<engine::Asset>& a) { return engine::Ref<engine::Asset>(a.get()); }

std::shared_ptr<engine::Asset> CopyOf(const std::shared_ptr<engine::Asset>& a) { return a ? a->Clone() : nullptr; }

}  // namespace

ResourceLoadManager::PreWarmInfo* ResourceLoadManager::PreWarmInfo::Set(const std::string& path, uint32_t count,
                                                                         const std::string& setPoolName) {
  YARV_HOTFIX("PreWarmInfo.Set", this, path, count, setPoolName);
  // The three values are written together, so an info object used before keeps none of them from
  // its last request; returning this allows chaining.
  m_loadPath = path;
  m_preWarmCount = count;
  m_poolName = setPoolName;
  return this;
}

// ---- module ----

void ResourceLoadManager::Initialize() { YARV_HOTFIX_VOID("ResourceLoadManager.Initialize", this); }

int ResourceLoadManager::Priority() const {
  YARV_HOTFIX("ResourceLoadManager.Priority", this);
  return m_priority;
}
void ResourceLoadManager::SetPriority(int value) {
  YARV_HOTFIX_VOID("ResourceLoadManager.SetPriority", this, value);
  m_priority = value;
}
int ResourceLoadManager::ShutDownPriority() const {
  YARV_HOTFIX("ResourceLoadManager.ShutDownPriority", this);
  return m_shutDownPriority;
}
void ResourceLoadManager::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("ResourceLoadManager.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool ResourceLoadManager::EnableUpdate() const {
  YARV_HOTFIX("ResourceLoadManager.EnableUpdate", this);
  return m_enableUpdate;
}
void ResourceLoadManager::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("ResourceLoadManager.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}
// The three update steps do no loading work: loads answer through callbacks and the pre-warm queue
// moves on through Scheduler, so neither depends on these ticks or on m_enableUpdate.
void ResourceLoadManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourceLoadManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void ResourceLoadManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourceLoadManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void ResourceLoadManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourceLoadManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void ResourceLoadManager::Shutdown() {
  YARV_HOTFIX_VOID("ResourceLoadManager.Shutdown", this);
  // Tested first so that a shutdown without a bundle manager does nothing.
  if (AssetBundleManager::Inited()) AssetBundleManager::DestroySingleton();
}

// ---- pools ----

engine::SpawnPool* ResourceLoadManager::GetTargetPool(const std::string& poolName) {
  YARV_HOTFIX("ResourceLoadManager.GetTargetPool", this, poolName);
  // An empty name means no pool. Another name the pool manager doesn't know gets a pool made on
  // the spot, even when the caller only wanted to look something up.
  if (poolName.empty()) return nullptr;
  engine::PoolManager* manager = engine::PoolManager::Instance();
  if (engine::SpawnPool* pool = manager->Get(poolName)) return pool;
  return manager->Create(poolName, manager->GetTransform(), true);
}

engine::AnyRef ResourceLoadManager::TryPool(const std::string& unique, const std::string& poolName, bool instantiate) {
  YARV_HOTFIX("ResourceLoadManager.TryPool", this, unique, poolName, instantiate);
  if (poolName.empty()) return {};
  engine::SpawnPool* pool = GetTargetPool(poolName);
  if (!pool) return {};
  if (instantiate) {
    // A null spawn becomes a null reference, which LoadResource and LoadObjectAsync read as a miss
    // and answer by loading the template.
    engine::Transform* t = pool->Spawn(unique);
    return t ? engine::AnyRef(engine::Ref<engine::SceneObject>(t->Object())) : engine::AnyRef();
  }
  return RefOf(pool->GetPrefab(unique));
}

engine::AnyRef ResourceLoadManager::OnAssetLoaded(const std::shared_ptr<engine::ObjectTemplate>& objectTemplate,
                                                  const std::string& unique, const std::string& poolName,
                                                  bool instantiate) {
  YARV_HOTFIX("ResourceLoadManager.OnAssetLoaded", this, objectTemplate, unique, poolName, instantiate);
  // A null template arrives here when the asset could not be loaded; it is logged under its unique
  // name and does not reach the pool.
  if (!objectTemplate) {
    LogUtils::LogErrorFormat("Failed to Load Asset : [{0}]", unique);
    return {};
  }
  engine::SpawnPool* pool = GetTargetPool(poolName);
  if (!pool) return {};
  if (!instantiate) {
    // The pool's own prefab is handed out rather than objectTemplate, so this first answer comes
    // from the same lookup as later TryPool hits.
    pool->Register(objectTemplate, unique);
    return RefOf(pool->GetPrefab(unique));
  }
  engine::Transform* t = pool->PrimeAndSpawn(objectTemplate, unique);
  return t ? engine::AnyRef(engine::Ref<engine::SceneObject>(t->Object())) : engine::AnyRef();
}

bool ResourceLoadManager::Despawn(engine::Transform* trans, float delay, const std::string& poolName,
                                  DespawnedCallback despawned) {
  YARV_HOTFIX("ResourceLoadManager.Despawn", this, trans, delay, poolName, despawned);
  // The false returns in this method leave despawned uncalled. An unknown pool name doesn't fail
  // here, since GetTargetPool creates that pool; the error branch is reached with an empty name.
  if (!trans || trans->IsDestroyed()) return false;
  engine::SpawnPool* pool = GetTargetPool(poolName);
  if (!pool) {
    LogUtils::LogErrorFormat("Failed to Despawn {0}", trans->Object()->Name());
    return false;
  }
  return pool->Despawn(trans, delay, std::move(despawned));
}

bool ResourceLoadManager::Despawn(engine::SceneObject* obj, float delay, const std::string& poolName,
                                  DespawnedCallback despawned) {
  YARV_HOTFIX("ResourceLoadManager.Despawn_Object", this, obj, delay, poolName, despawned);
  if (!obj || obj->IsDestroyed()) return false;
  return Despawn(obj->GetTransform(), delay, poolName, std::move(despawned));
}

// ---- synchronous loads ----

engine::AnyRef ResourceLoadManager::LoadResource(const std::string& assetPath, bool instantiate,
                                                 const std::string& poolName) {
  YARV_HOTFIX_AS(engine::AnyRef, "ResourceLoadManager.LoadResource_Path", this, assetPath, instantiate, poolName);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(assetPath, bundle, asset)) {
    LogUtils::LogError("Can't get AssetInfo!_1_" + assetPath);
    return {};
  }
  return LoadResource(bundle, asset, instantiate, poolName);
}

engine::AnyRef ResourceLoadManager::LoadResource(const std::string& assetBundleName, const std::string& assetName,
                                                 bool instantiate, const std::string& poolName) {
  YARV_HOTFIX_AS(engine::AnyRef, "ResourceLoadManager.LoadResource", this, assetBundleName, assetName, instantiate,
                 poolName);
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(assetBundleName, assetName);
  // A hit skips the bundle read altogether, so no bundle reference is taken for it.
  engine::AnyRef result = TryPool(unique, poolName, instantiate);
  if (result.IsNull()) {
    auto objectTemplate =
        AssetBundleManager::GetInstance()->LoadBundleSync<engine::ObjectTemplate>(assetBundleName, assetName);
    // With a pool name the template is handed over even when null, so that OnAssetLoaded logs the
    // failure; without one a failed load returns null with no message from here.
    if (!poolName.empty()) {
      result = OnAssetLoaded(objectTemplate, unique, poolName, instantiate);
    } else if (objectTemplate) {
      result = instantiate ? Instantiate(RefOf(objectTemplate)) : RefOf(objectTemplate);
    }
  }
  NameAfter(result, assetName);
  return result;
}

std::shared_ptr<engine::Asset> ResourceLoadManager::LoadTypedResource(const std::string& assetBundleName,
                                                                      const std::string& assetName, bool instantiate,
                                                                      const AssetTypeQuery& type) {
  YARV_HOTFIX("ResourceLoadManager.LoadTypedResource", this, assetBundleName, assetName, instantiate, type);
  std::string bundle = assetBundleName, asset = assetName;
  // With an empty assetName the first argument is taken as a whole load path and both names are
  // filled from it; otherwise the && skips the lookup.
  if (asset.empty() && !AssetBundleManager::TryGetAssetInfo(assetBundleName, bundle, asset)) {
    LogUtils::LogError("Can't get AssetInfo!_3_" + assetBundleName);
    return nullptr;
  }
  std::shared_ptr<engine::Asset> result = AssetBundleManager::GetInstance()->LoadBundleSyncTyped(bundle, asset, type);
  // Copying before naming keeps the shared asset's name untouched when a copy was asked for.
  if (result && instantiate) result = CopyOf(result);
  if (result) result->SetName(asset);
  return result;
}

// ---- asynchronous loads ----

void ResourceLoadManager::LoadResourceAsync(const std::string& assetPath, ObjectCallback callback,
                                            const std::string& poolName, bool instantiate) {
  YARV_HOTFIX_VOID("ResourceLoadManager.LoadResourceAsync_Path", this, assetPath, callback, poolName, instantiate);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(assetPath, bundle, asset)) {
    LogUtils::LogError("Can't get AssetInfo!_4_" + assetPath);
    // The callback runs before this call returns, here as on a pool hit in LoadObjectAsync, so
    // callers have to set up their state before asking.
    if (callback) callback(engine::AnyRef());
    return;
  }
  LoadResourceAsync(bundle, asset, std::move(callback), poolName, instantiate);
}

void ResourceLoadManager::LoadResourceAsync(const std::string& assetBundleName, const std::string& assetName,
                                            ObjectCallback callback, const std::string& poolName, bool instantiate) {
  YARV_HOTFIX_VOID("ResourceLoadManager.LoadResourceAsync", this, assetBundleName, assetName, callback, poolName,
                   instantiate);
  LoadObjectAsync(assetBundleName, assetName, std::move(callback), poolName, instantiate, nullptr);
}

void ResourceLoadManager::LoadObjectAsync(const std::string& assetBundleName, const std::string& assetName,
                                          ObjectCallback callback, const std::string& poolName, bool instantiate,
                                          std::function<void()> onFailure) {
  YARV_HOTFIX_VOID("ResourceLoadManager.LoadObjectAsync", this, assetBundleName, assetName, callback, poolName,
                   instantiate, onFailure);
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(assetBundleName, assetName);
  engine::AnyRef hit = TryPool(unique, poolName, instantiate);
  if (!hit.IsNull()) {
    NameAfter(hit, assetName);
    if (callback) callback(hit);
    return;
  }
  // Every failure answers once: through `onFailure` when given, else with none.
  auto fail = [assetBundleName, assetName, callback, onFailure] {
    LogUtils::LogErrorFormat("Failed to Load Asset : [{0}] to [{1}]", assetBundleName, assetName);
    if (onFailure)
      onFailure();
    else if (callback)
      callback(engine::AnyRef());
  };
  AssetBundleManager* manager = AssetBundleManager::GetInstance();
  // Looked up before the request: a callback running inside it could change the bundle units, and
  // a later look could then answer the same request twice.
  const bool known = manager->GetUnit(assetBundleName) != nullptr;
  // The callback may outlive this call, so the names and the caller's callbacks are captured by
  // value. The manager itself is captured as a pointer and has to exist until the load answers.
  manager->LoadBundleAsync<engine::ObjectTemplate>(
      assetBundleName, assetName,
      [this, assetBundleName, assetName, unique, poolName, instantiate, callback,
       fail](const std::shared_ptr<AssetBundleUnit>& unit) {
        engine::AnyRef result;
        if (unit) {
          auto objectTemplate = unit->Load<engine::ObjectTemplate>(assetName);
          // No template to own the reference the read took: give it back, as the typed load does.
          if (!objectTemplate && AssetBundleManager::Inited())
            AssetBundleManager::GetInstance()->ReleaseBundle(assetBundleName);
          if (!poolName.empty()) {
            result = OnAssetLoaded(objectTemplate, unique, poolName, instantiate);
          } else if (objectTemplate) {
            result = instantiate ? Instantiate(RefOf(objectTemplate)) : RefOf(objectTemplate);
          }
        }
        // One test covers an unreadable bundle, a missing template and a pool that gave no
        // instance, so each of them ends in a single answer.
        if (result.IsNull()) {
          fail();
          return;
        }
        NameAfter(result, assetName);
        if (callback) callback(result);
      },
      false);
  if (!known) fail();  // no such bundle: the bundle manager will not call back
}

void ResourceLoadManager::LoadTypedResourceAsync(const std::string& assetBundleName, const std::string& assetName,
                                                 std::function<void(std::shared_ptr<engine::Asset>)> callback,
                                                 bool instantiate, const AssetTypeQuery& type) {
  YARV_HOTFIX_VOID("ResourceLoadManager.LoadTypedResourceAsync", this, assetBundleName, assetName, callback, instantiate,
                   type);
  // There is no pool and no path lookup here: assetName must be given, unlike in
  // LoadTypedResource, where an empty one is resolved.
  AssetBundleManager* manager = AssetBundleManager::GetInstance();
  const bool known = manager->GetUnit(assetBundleName) != nullptr;
  manager->LoadBundleAsync<engine::Asset>(
      assetBundleName, assetName,
      [assetBundleName, assetName, callback, instantiate, type](const std::shared_ptr<AssetBundleUnit>& unit) {
        // A bundle that could not be read answers none, as a missing asset does.
        std::shared_ptr<engine::Asset> result = unit ? unit->LoadTyped(assetName, type) : nullptr;
        // No asset to own the reference the read took: give it back, as the synchronous load does.
        if (unit && !result && AssetBundleManager::Inited())
          AssetBundleManager::GetInstance()->ReleaseBundle(assetBundleName);
        if (result && instantiate) result = CopyOf(result);
        if (result) result->SetName(assetName);
        if (callback) callback(result);
      },
      false);
  if (!known && callback) callback(nullptr);  // no such bundle: the bundle manager will not call back
}

// ---- pre-warming ----

void ResourceLoadManager::PreWarmObject(const std::string& loadPath, uint32_t instantiateCount,
                                        const std::string& poolName) {
  YARV_HOTFIX_VOID("ResourceLoadManager.PreWarmObject", this, loadPath, instantiateCount, poolName);
  std::shared_ptr<PreWarmInfo> info = GlobalThreadSafeAllocator<PreWarmInfo>::Allocate();
  // A count of 0 becomes 1: with 0 the loop in ServePreWarm would produce no arrival, m_isLoading
  // would stay true and later requests would wait for ever.
  info->Set(loadPath, instantiateCount == 0 ? 1u : instantiateCount, poolName);
  m_preWarmQueue.push_back(std::move(info));
  if (!m_isLoading) ServePreWarm();
}

void ResourceLoadManager::ServePreWarm() {
  YARV_HOTFIX_VOID("ResourceLoadManager.ServePreWarm", this);
  if (m_preWarmQueue.empty()) {
    m_isLoading = false;
    return;
  }
  m_current = m_preWarmQueue.front();
  m_preWarmQueue.pop_front();
  m_isLoading = true;
  // Set before the loop because a pool hit or a bad path answers inside it; a count set afterwards
  // would overwrite those arrivals.
  m_preWarmLeft = m_current->m_preWarmCount;
  // The last arrival can come during the loop and clear m_current, so the loop reads the request
  // through its own owning pointer.
  const std::shared_ptr<PreWarmInfo> request = m_current;
  for (uint32_t i = 0; i < request->m_preWarmCount; ++i) {
    std::string bundle, asset;
    // A bad path still counts once per instance: with a count of 3 the error is logged three
    // times, m_preWarmLeft goes 3, 2, 1, 0 and the queue moves on.
    if (!AssetBundleManager::TryGetAssetInfo(request->m_loadPath, bundle, asset)) {
      LogUtils::LogError("Can't get AssetInfo!_4_" + request->m_loadPath);
      OnPreWarmInstance(engine::AnyRef());
      continue;
    }
    // Every instance arrives once, also when its load fails, so the queue never stalls.
    LoadObjectAsync(
        bundle, asset, [this](engine::AnyRef instance) { OnPreWarmInstance(std::move(instance)); }, request->m_poolName,
        true, [this] { OnPreWarmInstance(engine::AnyRef()); });
  }
}

void ResourceLoadManager::OnPreWarmInstance(engine::AnyRef instance) {
  YARV_HOTFIX_VOID("ResourceLoadManager.OnPreWarmInstance", this, instance);
  if (auto obj = instance.As<engine::SceneObject>()) {
    // Moved away first because the despawn is delayed and the instance would otherwise stay where
    // it spawned until then. The delay also keeps it in use for a moment, so the next request in
    // the same loop isn't handed this one again.
    obj->GetTransform()->SetPosition(CommonGlobal::GlobalVariable::ImpossiblePosition);
    Despawn(obj.get(), 0.05f, m_current ? m_current->m_poolName : std::string());
  }
  if (m_preWarmLeft > 0) --m_preWarmLeft;
  if (m_preWarmLeft > 0) return;
  m_current = nullptr;
  m_isLoading = !m_preWarmQueue.empty();
  // Waiting a frame spreads the requests out and keeps ServePreWarm from nesting in itself when
  // answers come at once. m_isLoading stays true meanwhile, so a PreWarmObject call in the gap
  // queues up instead of starting a second run.
  if (m_isLoading) Scheduler::Instance()->WaitNextFrame([this] { ServePreWarm(); });
}

// ---- release and copies ----

void ResourceLoadManager::UnloadBundle(const std::string& assetBundleName) {
  YARV_HOTFIX_VOID("ResourceLoadManager.UnloadBundle", this, assetBundleName);
  // A release that comes after Shutdown is dropped, since there is no bundle manager left to take
  // it.
  if (AssetBundleManager::Inited()) AssetBundleManager::GetInstance()->ReleaseBundle(assetBundleName);
}

engine::AnyRef ResourceLoadManager::Instantiate(const engine::AnyRef& original) {
  YARV_HOTFIX_AS(engine::AnyRef, "ResourceLoadManager.Instantiate", this, original);
  if (original.IsNull()) return {};
  if (auto obj = original.As<engine::SceneObject>()) {
    engine::SceneObject* copy = engine::Engine::Current().Instantiate(*obj);
    if (copy) {
      // The copy keeps the original's position but not its rotation: an object turned by 90
      // degrees gives a copy with no turn.
      copy->GetTransform()->SetPosition(obj->GetTransform()->Position());
      copy->GetTransform()->SetRotation(engine::Quat::Identity());
    }
    return engine::Ref<engine::SceneObject>(copy);
  }
  if (auto tpl = original.As<engine::ObjectTemplate>()) {
    engine::SceneObject* copy = engine::Instantiate(*tpl);
    // A copy made from a template has its rotation reset as well, while its position is left as
    // instantiation set it.
    if (copy) copy->GetTransform()->SetRotation(engine::Quat::Identity());
    return engine::Ref<engine::SceneObject>(copy);
  }
  return {};  // other assets are copied by the overload that hands over ownership
}

std::shared_ptr<engine::Asset> ResourceLoadManager::Instantiate(const std::shared_ptr<engine::Asset>& original) {
  YARV_HOTFIX("ResourceLoadManager.Instantiate_Asset", this, original);
  // The caller gets an owning pointer to the clone; a null original gives null.
  return CopyOf(original);
}

}  // namespace yarv::YarvGame

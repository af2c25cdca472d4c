#pragma once
// The resource loader: object templates and typed assets by load path, through the bundle
// manager, optionally instantiated and optionally through a named spawn pool; despawning with
// a delay, pre-warming of pools in the background, and the release of bundle references.
//
// Object-template loads hand out an engine::AnyRef: an instance (engine::SceneObject) when
// instantiated or spawned, else the template (engine::ObjectTemplate) itself. Results are named
// after their asset. Every load that reaches the bundle manager takes one reference on the
// bundle; its owner gives it back with UnloadBundle. Pool hits take none.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "assets/AssetBundleManager.h"
#include "core/HotFix.h"
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpawnPool.h"
#include "frame/CommonGlobal.h"
#include "frame/Singleton.h"

namespace yarv {

namespace YarvGame {

class ResourceLoadManager : public Singleton<ResourceLoadManager> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ResourceLoadManager";

  class PreWarmInfo {
   public:
    std::string m_loadPath;
    uint32_t m_preWarmCount = 0;
    std::string m_poolName;
    // Stores the three; returns the same object.
    PreWarmInfo* Set(const std::string& path, uint32_t count, const std::string& setPoolName);
  };

  using ObjectCallback = std::function<void(engine::AnyRef)>;
  template <class T>
  using AssetCallback = std::function<void(std::shared_ptr<T>)>;
  using DespawnedCallback = std::function<void(engine::SceneObject*)>;

  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void SetEnableUpdate(bool value);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Destroys the bundle manager's singleton.
  void Shutdown() override;
  void Initialize() override;

  // --- object templates, synchronously ---
  engine::AnyRef LoadResource(const std::string& assetPath, bool instantiate, const std::string& poolName);
  engine::AnyRef LoadResource(const std::string& assetBundleName, const std::string& assetName, bool instantiate,
                              const std::string& poolName);

  // --- typed assets, synchronously (an instantiated asset is a copy) ---
  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& assetPath, bool instantiate) {
    YARV_HOTFIX("ResourceLoadManager.LoadResource_T_Path", this, assetPath, instantiate);
    std::string bundle, asset;
    if (!AssetBundleManager::TryGetAssetInfo(assetPath, bundle, asset)) {
      LogUtils::LogError("Can't get AssetInfo!_2_" + assetPath);
      return nullptr;
    }
    return LoadResource<T>(bundle, asset, instantiate);
  }
  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& assetBundleName, const std::string& assetName, bool instantiate) {
    YARV_HOTFIX("ResourceLoadManager.LoadResource_T", this, assetBundleName, assetName, instantiate);
    return std::dynamic_pointer_cast<T>(
        LoadTypedResource(assetBundleName, assetName, instantiate, AssetTypeQuery::Of<T>()));
  }

  // --- object templates, asynchronously ---
  // The callback runs exactly once: with the result, or with none after a logged error (a
  // missing asset, an unreadable or unknown bundle). A pool hit or an already loaded bundle
  // answers within the call.
  void LoadResourceAsync(const std::string& assetPath, ObjectCallback callback, const std::string& poolName,
                         bool instantiate);
  void LoadResourceAsync(const std::string& assetBundleName, const std::string& assetName, ObjectCallback callback,
                         const std::string& poolName, bool instantiate);

  // --- typed assets, asynchronously (exactly one answer; none on any failure) ---
  template <class T>
  void LoadResourceAsync(const std::string& assetPath, AssetCallback<T> callback, bool instantiate) {
    YARV_HOTFIX_VOID("ResourceLoadManager.LoadResourceAsync_T_Path", this, assetPath, callback, instantiate);
    std::string bundle, asset;
    if (!AssetBundleManager::TryGetAssetInfo(assetPath, bundle, asset)) {
      if (callback) callback(nullptr);
      return;
    }
    LoadResourceAsync<T>(bundle, asset, std::move(callback), instantiate);
  }
  template <class T>
  void LoadResourceAsync(const std::string& assetBundleName, const std::string& assetName, AssetCallback<T> callback,
                         bool instantiate) {
    YARV_HOTFIX_VOID("ResourceLoadManager.LoadResourceAsync_T", this, assetBundleName, assetName, callback, instantiate);
    LoadTypedResourceAsync(
        assetBundleName, assetName,
        [callback = std::move(callback)](std::shared_ptr<engine::Asset> a) {
          if (callback) callback(std::dynamic_pointer_cast<T>(a));
        },
        instantiate, AssetTypeQuery::Of<T>());
  }

  // --- pools and release ---
  // The pool of that name, created under the pool manager when missing; none for no name.
  engine::SpawnPool* GetTargetPool(const std::string& poolName);
  // Returns an instance to its pool after `delay` seconds; true when the pool took it.
  bool Despawn(engine::Transform* trans, float delay = 0, const std::string& poolName = {},
               DespawnedCallback despawned = {});
  bool Despawn(engine::SceneObject* obj, float delay = 0, const std::string& poolName = {},
               DespawnedCallback despawned = {});
  // Creates `instantiateCount` instances (1 for 0) in the pool, in the background.
  void PreWarmObject(const std::string& loadPath, uint32_t instantiateCount, const std::string& poolName);
  // Gives back one reference of the bundle (through the bundle manager's unload queue).
  void UnloadBundle(const std::string& assetBundleName);
  // A copy of a scene object, or an instance of a template, at the original's position without
  // rotation; none for anything else.
  engine::AnyRef Instantiate(const engine::AnyRef& original);
  // A copy of any other asset, owned by the caller.
  std::shared_ptr<engine::Asset> Instantiate(const std::shared_ptr<engine::Asset>& original);

  // Observation of the pre-warm queue.
  bool IsPreWarming() const { return m_isLoading; }
  size_t PreWarmQueueLength() const { return m_preWarmQueue.size(); }

 private:
  std::shared_ptr<engine::Asset> LoadTypedResource(const std::string& assetBundleName, const std::string& assetName,
                                                   bool instantiate, const AssetTypeQuery& type);
  void LoadTypedResourceAsync(const std::string& assetBundleName, const std::string& assetName,
                              std::function<void(std::shared_ptr<engine::Asset>)> callback, bool instantiate,
                              const AssetTypeQuery& type);
  // The object-template load; `onFailure` (when given) is told when no result will come.
  void LoadObjectAsync(const std::string& assetBundleName, const std::string& assetName, ObjectCallback callback,
                       const std::string& poolName, bool instantiate, std::function<void()> onFailure);
  engine::AnyRef TryPool(const std::string& unique, const std::string& poolName, bool instantiate);
  engine::AnyRef OnAssetLoaded(const std::shared_ptr<engine::ObjectTemplate>& objectTemplate, const std::string& unique,
                               const std::string& poolName, bool instantiate);
  void ServePreWarm();
  void OnPreWarmInstance(engine::AnyRef instance);

  std::deque<std::shared_ptr<PreWarmInfo>> m_preWarmQueue;
  std::shared_ptr<PreWarmInfo> m_current;
  uint32_t m_preWarmLeft = 0;
  bool m_isLoading = false;
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace YarvGame
}  // namespace yarv

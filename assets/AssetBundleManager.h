#pragma once
// The asset bundle manager: one unit per bundle of the manifest, reference counts with
// dependencies, synchronous loads and a queue of asynchronous ones (at most three reads in
// flight), and the timed release of bundles that nobody references.
//
// Load paths name an asset: "bundle:asset"; "first/asset" for the multi-asset bundles
// (__SPECIAL_BUNDLE); or a bundle path whose last segment is the asset. Bundle names are
// lower-cased and normalised (GetFixAssetBundleName); a file is read from the documents folder
// of persistent storage when it is there, else from the streaming-assets folder.
//
// Within a frame the module pass examines the queue (PlanB; queued load callbacks run there),
// then the download routine starts reads and collects finished ones, then the late pass
// unloads bundles whose 120 s of unscaled time without references are over (at most 10 a
// pass). Bundles whose path contains "base", "deps", "dependassets" or "atlas" are never
// unloaded once loaded.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/AssetBundleOpera.h"
#include "assets/AssetBundleUtility.h"
#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "engine/Routine.h"
#include "frame/Singleton.h"

namespace yarv {

// What a typed lookup asks for: an exact type (none: any type), a test for "is a T" (the
// cast a lookup's last resort uses) and the type's name for error texts.
struct AssetTypeQuery {
  const std::type_info* exact = nullptr;
  bool (*isA)(const engine::Asset&) = nullptr;
  std::string name = "Object";

  template <class T>
  static AssetTypeQuery Of() {
    AssetTypeQuery q;
    if constexpr (!std::is_same_v<T, engine::Asset>) {
      q.exact = &typeid(T);
      q.isA = [](const engine::Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
    }
    if constexpr (requires { T::kTag; }) q.name = std::string(T::kTag);
    return q;
  }
  bool IsExactly(const engine::Asset& a) const { return !exact || typeid(a) == *exact; }
  bool IsA(const engine::Asset& a) const { return !isA || isA(a); }
};

// Called when a queued load completes: the unit's path, its error text, the caller's value.
using AssetBundleLoadResultCallback =
    std::function<void(const std::string& abName, const std::string& error, const Value& extraParam)>;

enum class EAssetReqType { Load = 0, Unload = 1 };

struct WaitForDeleteBundleData {
  std::string m_keyName;
  float m_lifeTime = 0;
};

class AssetBundleUnit : public Object {
 public:
  AssetBundleUnit(std::string path, int32_t version, std::string key)
      : m_key(std::move(key)), m_path(std::move(path)), m_version(version) {}

  // The asset of that name (ignoring case), or null (logged).
  std::shared_ptr<engine::Asset> Load(const std::string& assetName);
  // The asset of that name whose exact type is T (any type for engine::Asset), or null.
  template <class T>
  std::shared_ptr<T> Load(const std::string& assetName) {
    YARV_HOTFIX("AssetBundleUnit.Load_T", this, assetName);
    return std::dynamic_pointer_cast<T>(LoadTyped(assetName, AssetTypeQuery::Of<T>()));
  }
  // As Load<T>, for a type given at run time; the result is a T (or null).
  std::shared_ptr<engine::Asset> LoadTyped(const std::string& assetName, const AssetTypeQuery& type);
  // Back to the unloaded state (loaded and loading false, no reference, nothing held).
  void Release();

  std::shared_ptr<engine::AssetBundle> m_assetBundle;
  std::shared_ptr<engine::Asset> m_mainAsset;
  std::optional<std::vector<std::shared_ptr<engine::Asset>>> m_allAsset;  // filled on first need
  std::unordered_map<std::string, std::shared_ptr<engine::Asset>> m_allAssetDic;  // lower-case name
  std::string m_key;
  std::string m_path;
  int32_t m_version = 0;
  bool m_loaded = false;
  bool m_loading = false;
  std::string m_downloadError;
  int32_t m_refCnt = 0;
  float m_lifeTime = 120.0f;

 private:
  bool FillAllAssets();
};

class AssetBundleOperaRequest {
 public:
  EAssetReqType m_reqType = EAssetReqType::Load;
  std::string m_keyName;
  AssetBundleLoadResultCallback m_callback;
  Value m_param;
  std::shared_ptr<AssetBundleOperaBase> m_opera;
  // Set when the read of its bundle failed; the request then completes with this error.
  std::optional<std::string> m_failure;
};

class AssetBundleManager : public SingletonComponent<AssetBundleManager> {
 public:
  static constexpr std::string_view kTypeName = "AssetBundleManager";

  static constexpr float __MAXLIFETIME = 120.0f;
  static constexpr int32_t __MAXCLEARNUM = 10;
  static constexpr int32_t __MAXNUM = 3;
  static constexpr int32_t __MINNUM = 10;

  using ResourceLoadCallback = std::function<void(const std::shared_ptr<AssetBundleUnit>& unit)>;

  // The first path segments of the multi-asset bundles, case as written.
  static inline const std::map<std::string, bool> __SPECIAL_BUNDLE = {
      {"cardhalfbg", true}, {"headicon", true},      {"icon", true},    {"skillicons", true},
      {"ParkourAction", true}, {"ParkourMap", true}, {"settings", true}};
  // Callbacks run once when initialisation completes, then cleared.
  static inline std::vector<std::function<void()>> m_onInitDone;
  // Source bundle names whose normalised form differs, with that form.
  static inline std::unordered_map<std::string, std::string> m_cacheFixNameDic;

  static AssetBundleManager* GetInstance();
  bool IsInitialized() const;

  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // --- names and paths ---
  static bool TryGetAssetInfo(const std::string& loadPath, std::string& assetBundleName, std::string& assetName);
  static std::string GetFixAssetBundleName(const std::string& srcName);
  std::string GetAssetBundleKey(const std::string& assetBundle) const;
  std::string GetAssetBundleUrl(const std::string& name) const;
  int32_t GetCurrentVersion() const;
  bool HasAssetBundle(const std::string& assetBundleName, const std::string& assetName) const;
  std::vector<std::string> GetDependencyBundles(const std::string& abName) const;
  static std::string GetFilePath(const std::string& path);
  static std::string GetFileUrl(const std::string& path);
  // The address form of each platform for a path, given the persistent data folder.
  static std::string GetFileUrlFor(AssetPlatform platform, const std::string& path,
                                   const std::string& persistentDataPath);
  static std::string GetDocumentPath();
  static std::string GetTempDocumentPath();
  static std::string GetStreamingPath(const std::string& fileName);

  // --- loading ---
  std::shared_ptr<AssetBundleUnit> LoadBundleSync(const std::string& assetBundleName);
  template <class T>
  std::shared_ptr<T> LoadBundleSync(const std::string& assetBundleName, const std::string& assetName) {
    YARV_HOTFIX("AssetBundleManager.LoadBundleSync_Asset", this, assetBundleName, assetName);
    return std::dynamic_pointer_cast<T>(LoadBundleSyncTyped(assetBundleName, assetName, AssetTypeQuery::Of<T>()));
  }
  template <class T>
  std::shared_ptr<T> LoadBundleSync(const std::string& loadPath) {
    YARV_HOTFIX("AssetBundleManager.LoadBundleSync_Path", this, loadPath);
    std::string bundle, asset;
    if (!TryGetAssetInfo(loadPath, bundle, asset)) return nullptr;
    return LoadBundleSync<T>(bundle, asset);
  }
  std::shared_ptr<engine::Asset> LoadBundleSyncTyped(const std::string& assetBundleName, const std::string& assetName,
                                                     const AssetTypeQuery& type);
  // The asset type does not matter to the manager: the caller looks its asset up in the unit.
  template <class T>
  void LoadBundleAsync(const std::string& assetBundleName, const std::string& assetName, ResourceLoadCallback callback,
                       bool isLoadDependent) {
    YARV_HOTFIX_VOID("AssetBundleManager.LoadBundleAsync", this, assetBundleName, assetName, callback, isLoadDependent);
    LoadBundleAsyncImpl(assetBundleName, std::move(callback), isLoadDependent);
  }
  void LoadBundleAsync(const std::string& loadPath, ResourceLoadCallback callback);
  std::shared_ptr<AssetBundleOperaBase> DownloadAssetBundle(const std::string& assetBundleName,
                                                            AssetBundleLoadResultCallback callback, Value extraParam,
                                                            bool loadDependent);
  std::shared_ptr<LoadAssetOperaBase> LoadLevel(const std::string& abName, const std::string& levelName, bool isAdditive);
  std::shared_ptr<engine::AssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName);

  // --- releasing and reporting ---
  void ReleaseBundle(const std::string& assetBundleName);
  void UnloadZeroRefBuddles();
  void GetAllLoadedNames(std::unordered_map<std::string, int32_t>& abLoadedAndInUse, std::vector<std::string>& abLoadedNoUse,
                         std::vector<WaitForDeleteBundleData>& listZero);

  // --- observation ---
  std::shared_ptr<AssetBundleUnit> GetUnit(const std::string& assetBundleName) const;
  size_t QueuedRequestCount() const { return m_assetRequestes.size(); }
  size_t ReadsInFlight() const;
  const std::vector<WaitForDeleteBundleData>& ZeroRefRecords() const { return m_zeroRefBuddlesAuto; }
  bool IsWaitingForRelease(const std::string& key) const { return m_zeroRefBuddles.count(key) > 0; }

  bool EditorSimulateMode = false;

  // Builds the empty collections and starts the initialisation routine (called on creation).
  void Initialize() override;

  // A downloaded file that cannot be read is not trusted again: a bundle file under the documents
  // folder that exists but cannot be opened, or whose asset cannot be read, is deleted with its
  // saved record in the updater's list (so the next start fetches it again) and its name
  // (relative to the documents folder) is kept here. A file of the streaming assets is left as
  // it is. What the engine's read-failure listener calls.
  void OnBundleUnreadable(const std::string& path, const std::string& why);
  // The damaged downloaded files found since the manager was made, in order.
  const std::vector<std::string>& DamagedFiles() const;
  // The manifest could not be read: initialisation cannot complete (logged).
  bool InitFailed() const;

 private:
  struct DownloadSlot {
    std::shared_ptr<engine::BundleReadRequest> www;
    std::shared_ptr<AssetBundleUnit> unit;
  };
  using RequestPtr = std::shared_ptr<AssetBundleOperaRequest>;

  engine::Routine InitializeRoutine(std::string baseUrl, int32_t version);
  engine::Routine DownloadRoutine();
  void DownloadStep();
  bool OfferToSlot(size_t index, const RequestPtr& request);
  void PlanB();
  bool DependenciesSettled(const AssetBundleUnit& unit) const;
  void Complete(AssetBundleOperaRequest& request, const AssetBundleUnit& unit, const std::string& error);
  void AutoReleaseLateUpdate(float realElapseSeconds);
  void LoadBundleAsyncImpl(const std::string& assetBundleName, ResourceLoadCallback callback, bool isLoadDependent);
  void QueueDependencies(const std::string& normalisedName);
  std::shared_ptr<AssetBundleUnit> FindUnit(const std::string& key) const;
  std::string Normalise(const std::string& callerName) const;
  // Reads a unit's file from disk; false (logged) when it cannot be read.
  bool ReadUnitSync(AssetBundleUnit& unit, bool takeMainAsset);
  bool LoadDependentAssetBundleSync(const std::string& name, std::vector<std::shared_ptr<AssetBundleUnit>>& taken);
  // Loads the dependencies and the bundle; null when the bundle cannot be read (the
  // dependency references taken are given back).
  std::shared_ptr<AssetBundleUnit> LoadUnitSync(const std::string& normalisedName, bool takeMainAsset,
                                                std::vector<std::shared_ptr<AssetBundleUnit>>& taken);
  void GiveBack(const std::vector<std::shared_ptr<AssetBundleUnit>>& taken);
  void FailRead(AssetBundleUnit& unit, const std::string& error);
  void AddReference(AssetBundleUnit& unit);
  void ReleaseAssetBundleInternal(const std::string& name);
  bool UnloadAssetBundle(const std::string& key);
  void AddZeroRef(const std::string& key, float lifeTime);
  void RemoveZeroRef(const std::string& key);

  // A bundle of the manifest by its key; its unit is made when first found (a start-up loads a
  // few of the manifest's hundreds of bundles).
  struct UnitSlot {
    std::string name;
    std::shared_ptr<AssetBundleUnit> unit;
  };
  mutable std::unordered_map<std::string, UnitSlot> m_dictAssetBundleUnit;
  std::vector<const std::string*> m_unitOrder;  // the map's keys in manifest order
  std::shared_ptr<engine::AssetBundleManifest> m_manifest;
  std::vector<std::string> m_damagedFiles;
  bool m_initFailed = false;
  std::list<RequestPtr> m_assetRequestes;
  std::vector<std::list<RequestPtr>::iterator> m_waitRemoveList;
  std::vector<DownloadSlot> m_currWWW;
  int32_t m_curVersion = 0;
  std::string m_baseUrl;
  std::set<std::string> m_zeroRefBuddles;
  std::vector<WaitForDeleteBundleData> m_zeroRefBuddlesAuto;
  std::vector<std::string> m_removeItemList;
  bool m_needClearZeroRefBuddles = false;
  engine::Routine m_downloadRoutine;
};

}  // namespace yarv

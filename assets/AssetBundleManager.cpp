/*
 * Keeps the asset bundles of one manifest loaded by reference count and unloads them once unused.
 * Start-up reads the manifest and makes one dictionary entry per bundle; loads then run either
 * synchronously or through a request queue. DownloadStep moves queued loads into a limited number
 * of read slots, and PlanB, run from ModuleUpdate, takes the references, calls the callbacks and
 * carries out queued releases. A count that falls to zero puts the bundle on a timed list, which
 * ModuleLateUpdate works off. Both load paths take one reference on the bundle and one on each
 * dependency, and a release gives the same back.
 */
#include "assets/AssetBundleManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <string>

#include "assets/UpdateManager.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace yarv {

YARV_REGISTER_TYPE(AssetBundleManager);

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char may hold for bytes above 127.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Comparing the sizes first avoids building two lower-case copies for names that cannot match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Lower(a) == Lower(b);
}

// A path joined as the platform joins them: a rooted second part stands alone.
std::string PathCombine(const std::string& a, const std::string& b) {
  // An empty first part also returns the second alone, so no leading slash is invented for a
  // relative name.
  if (a.empty() || (!b.empty() && b.front() == '/')) return b;
  if (b.empty()) return a;
  return a.back() == '/' ? a + b : a + "/" + b;
}

// This is a substring test over the whole path, not a match on a folder, so "ui/database" counts
// as protected through "base". The test is case-sensitive and relies on bundle names being lower
// case.
bool IsProtectedPath(const std::string& path) {
  for (const char* p : {"base", "deps", "dependassets", "atlas"})
    if (path.find(p) != std::string::npos) return true;
  return false;
}

// A null asset is ignored, so callers can pass m_mainAsset without checking whether it was ever
// taken.
void DestroyAsset(const std::shared_ptr<engine::Asset>& asset) {
  if (!asset) return;
  if (dynamic_cast<engine::ObjectTemplate*>(asset.get()))
    asset->Destroy();  // templates are destroyed at once
  else
    engine::Resources::UnloadAsset(asset);
}

// The variable exists only for the side effect of its initialiser. The two containers are static
// and outlive a manager instance, so Initialize does not clear them; the registered reset does.
[[maybe_unused]] const bool g_assetBundleManagerResetRegistered = [] {
  RegisterStaticReset([] {
    AssetBundleManager::m_onInitDone.clear();
    AssetBundleManager::m_cacheFixNameDic.clear();
  });
  return true;
}();

}  // namespace

// ---- AssetBundleUnit ----

std::shared_ptr<engine::Asset> AssetBundleUnit::Load(const std::string& assetName) {
  // Tries the cheapest source first: the main asset, then the cache, then a load by name, then a
  // scan of the whole bundle. An empty name means "whatever is there" and yields the main asset or
  // the first live one of the scan. Returns null, after logging, when nothing matches.
  YARV_HOTFIX("AssetBundleUnit.Load", this, assetName);
  // The cache and the bundle are both asked by lower-case name, so "Button" and "button" share one
  // entry.
  const std::string lower = Lower(assetName);
  if (m_mainAsset && !m_mainAsset->IsDestroyed() && (assetName.empty() || EqualsIgnoreCase(m_mainAsset->Name(), assetName)))
    return m_mainAsset;
  // An entry can outlive its object, since an unload destroys assets, so a destroyed one counts as
  // a miss and is replaced below.
  if (auto it = m_allAssetDic.find(lower); it != m_allAssetDic.end() && it->second && !it->second->IsDestroyed())
    return it->second;
  if (m_assetBundle && !lower.empty()) {
    if (auto a = m_assetBundle->LoadAsset(lower)) {
      m_allAssetDic[lower] = a;
      return a;
    }
  }
  if (!FillAllAssets()) {
    LogUtils::LogError("#AssetBundleManager#Bundle Load Exception : not find by    " + assetName);
    return nullptr;
  }
  // The scan compares lower-cased names and skips null and destroyed entries. Its hits are not put
  // into m_allAssetDic.
  for (const auto& a : *m_allAsset)
    if (a && !a->IsDestroyed() && (lower.empty() || Lower(a->Name()) == lower)) return a;
  LogUtils::LogError("#AssetBundleManager#Bundle Load Exception : not find by    " + assetName);
  return nullptr;
}

// Follows the steps of Load but demands the exact type at first, and settles for a derived type
// only when no exact match exists. A script or engine type asked for by its base class is
// therefore found in the last step, not in the first ones.
std::shared_ptr<engine::Asset> AssetBundleUnit::LoadTyped(const std::string& assetName, const AssetTypeQuery& type) {
  YARV_HOTFIX("AssetBundleUnit.LoadTyped", this, assetName, type);
  const std::string lower = Lower(assetName);
  if (m_mainAsset && !m_mainAsset->IsDestroyed() &&
      (assetName.empty() || EqualsIgnoreCase(m_mainAsset->Name(), assetName)) && type.IsExactly(*m_mainAsset))
    return m_mainAsset;
  // A cached entry of another type, or one destroyed by an unload, falls through.
  if (auto it = m_allAssetDic.find(lower);
      it != m_allAssetDic.end() && it->second && !it->second->IsDestroyed() && type.IsExactly(*it->second))
    return it->second;
  if (m_assetBundle && !lower.empty()) {
    if (auto a = m_assetBundle->LoadAsset(lower, type.exact)) {
      // The cache holds one asset per lower-case name whatever its type. A typed hit replaces an
      // entry of another type, and a later untyped Load of that name returns the new one.
      m_allAssetDic[lower] = a;
      return a;
    }
  }
  if (!FillAllAssets()) {
    // With no asset list to scan, the main asset is accepted on type alone, even if its name
    // differs from assetName.
    if (m_mainAsset && !m_mainAsset->IsDestroyed() && type.IsA(*m_mainAsset)) return m_mainAsset;
    LogUtils::LogError("#AssetBundleManager#Bundle Load Exception : not find by " + type.name + " Asssetname = " + assetName);
    return nullptr;
  }
  for (const auto& a : *m_allAsset)
    if (a && !a->IsDestroyed() && (lower.empty() || Lower(a->Name()) == lower) && type.IsExactly(*a)) return a;
  // The untyped search may return an asset of an unrelated type, so its result is tested before it
  // is handed out. If Load finds nothing it has already logged that.
  auto any = Load(assetName);
  return any && type.IsA(*any) ? any : nullptr;
}

// Loads the full list once and keeps it until Release. The optional separates "never loaded" from
// "loaded but empty", so an empty bundle still returns true and is not read again. A bundle that
// is absent or already unloaded returns false, unless the list was filled earlier.
bool AssetBundleUnit::FillAllAssets() {
  YARV_HOTFIX("AssetBundleUnit.FillAllAssets", this);
  if (!m_allAsset && m_assetBundle && !m_assetBundle->isUnloaded()) m_allAsset = m_assetBundle->LoadAllAssets();
  return m_allAsset.has_value();
}

// Only drops the unit's own pointers and counters; it neither destroys assets nor unloads the
// bundle. UnloadAssetBundle does both beforehand, while the pointers are still there. The name
// cache is left to the caller.
void AssetBundleUnit::Release() {
  YARV_HOTFIX_VOID("AssetBundleUnit.Release", this);
  m_loaded = false;
  m_loading = false;
  m_refCnt = 0;
  m_mainAsset = nullptr;
  m_allAsset.reset();
  m_assetBundle = nullptr;
}

// ---- module ----

AssetBundleManager* AssetBundleManager::GetInstance() {
  YARV_HOTFIX("AssetBundleManager.GetInstance");
  return Instance();
}

// Returns the manager to an empty state and starts reading the manifest. The bundles are not
// usable when this returns: IsInitialized stays false until the routine has stored the manifest.
// Callbacks in m_onInitDone are kept, so they may be registered before this call.
void AssetBundleManager::Initialize() {
  YARV_HOTFIX_VOID("AssetBundleManager.Initialize", this);
  m_dictAssetBundleUnit.clear();
  m_unitOrder.clear();
  m_assetRequestes.clear();
  m_waitRemoveList.clear();
  m_currWWW.clear();
  m_zeroRefBuddles.clear();
  m_zeroRefBuddlesAuto.clear();
  m_removeItemList.clear();
  m_manifest = nullptr;
  m_damagedFiles.clear();
  m_initFailed = false;
  EditorSimulateMode = false;
  // The listener captures no manager and looks it up on each call, so a failure reported when none
  // exists is ignored instead of reaching a dead object.
  engine::AssetBundle::SetReadFailureListener([](const std::string& path, const std::string& why) {
    if (AssetBundleManager::Inited()) AssetBundleManager::Instance()->OnBundleUnreadable(path, why);
  });
  engine::Engine::Current().Routines().Start(this, InitializeRoutine(AssetDefine::StreamingAssets(), AssetDefine::Version));
}

// The manifest pointer doubles as the ready flag. PlanB, the timed unloads, DownloadAssetBundle
// and ReleaseBundle all depend on it.
bool AssetBundleManager::IsInitialized() const {
  YARV_HOTFIX("AssetBundleManager.IsInitialized", this);
  return EditorSimulateMode || m_manifest != nullptr;
}

int AssetBundleManager::Priority() const {
  YARV_HOTFIX("AssetBundleManager.Priority", this);
  return 1;
}

int AssetBundleManager::ShutDownPriority() const {
  YARV_HOTFIX("AssetBundleManager.ShutDownPriority", this);
  return 1;
}

bool AssetBundleManager::EnableUpdate() const {
  YARV_HOTFIX("AssetBundleManager.EnableUpdate", this);
  return true;
}

void AssetBundleManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AssetBundleManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  if (IsInitialized()) PlanB();
}

void AssetBundleManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AssetBundleManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
  if (IsInitialized()) AutoReleaseLateUpdate(realElapseSeconds);
}

void AssetBundleManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AssetBundleManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void AssetBundleManager::Shutdown() { YARV_HOTFIX_VOID("AssetBundleManager.Shutdown", this); }

// The routines' steps carry no hot-fix check of their own: the methods that start them do.
engine::Routine AssetBundleManager::InitializeRoutine(std::string baseUrl, int32_t version) {
  // Version and base address go into every bundle key, so both must be set before the first
  // GetAssetBundleKey call. The parameters are taken by value because the coroutine outlives the
  // call that starts it.
  m_curVersion = version;
  m_baseUrl = std::move(baseUrl);
  if (EditorSimulateMode) co_return;
  const std::string url = GetFileUrl(GetFilePath(std::string(AssetDefine::ManifestFile)));
  auto read = engine::AssetBundle::ReadFromUrlAsync(url);
  co_yield read;
  std::shared_ptr<engine::AssetBundle> bundle = read->assetBundle();
  // An error is logged even when a bundle arrived, but only a missing bundle ends the start-up.
  if (!read->error().empty() || !bundle) LogUtils::LogError(read->error());
  if (!bundle) {
    // After a failure the manifest stays null and the waiting callbacks are not called. InitFailed
    // is how a caller can tell this from a start-up still running.
    m_initFailed = true;
    co_return;
  }
  auto request = bundle->LoadAssetAsync(std::string(AssetDefine::ManifestName), &typeid(engine::AssetBundleManifest));
  co_yield request;
  auto manifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(request->asset());
  if (!manifest) {
    LogUtils::LogErrorFormat("#AssetBundleManager# Failed to load assetbundle manifest at path {0}, name {1}", url,
                             AssetDefine::ManifestName);
    m_initFailed = true;
    co_return;
  }
  // From here on IsInitialized is true. There is no co_yield between this line and the callbacks,
  // so no other routine or update sees the manifest with a half-filled dictionary.
  m_manifest = manifest;
  const std::vector<std::string>& names = manifest->GetAllAssetBundles();
  m_dictAssetBundleUnit.reserve(names.size());
  m_unitOrder.reserve(names.size());
  for (const std::string& name : names) {
    // Only the name is stored; the unit itself is made by FindUnit on first use. A name listed
    // twice in the manifest keeps its first entry.
    auto [it, added] = m_dictAssetBundleUnit.try_emplace(GetAssetBundleKey(name));
    if (!added) continue;
    it->second.name = name;
    // The pointer refers to the key inside the dictionary, so an entry must not be erased while
    // m_unitOrder lists it. The vector keeps the manifest's order, which GetAllLoadedNames uses
    // for its output.
    m_unitOrder.push_back(&it->first);
  }
  bundle->Unload(false);
  read->Dispose();
  if (!EditorSimulateMode) m_downloadRoutine = engine::Engine::Current().Routines().Start(this, DownloadRoutine());
  // The list is moved out before any callback runs, so a callback that registers another one does
  // not disturb this loop. The clear that follows gives the moved-from vector a definite empty
  // state.
  auto callbacks = std::move(m_onInitDone);
  m_onInitDone.clear();
  for (auto& cb : callbacks)
    if (cb) cb();
}

// Runs one step per resumption and has no end of its own; it lives as long as the engine keeps
// resuming it.
engine::Routine AssetBundleManager::DownloadRoutine() {
  for (;;) {
    DownloadStep();
    co_yield engine::Wait();
  }
}

// ---- names and paths ----

bool AssetBundleManager::TryGetAssetInfo(const std::string& loadPath, std::string& assetBundleName, std::string& assetName) {
  // Splits a load path into bundle and asset; the outputs are written only on success.
  // "UI/Main-Panel" has no colon, so the whole path becomes the bundle "ui/main_panel" and the
  // last segment the asset "Main-Panel". The bundle name is normalised, while the asset name keeps
  // its case.
  YARV_HOTFIX("AssetBundleManager.TryGetAssetInfo", loadPath, &assetBundleName, &assetName);
  if (loadPath.empty()) {
    LogUtils::LogError("The Asset is Not Exists in LoadPath : " + loadPath);
    return false;
  }
  std::string bundle, asset;
  // The last colon divides, so the bundle part may itself contain colons. A colon at position 0
  // would leave no bundle name and is not treated as a divider. "ui/main:" succeeds with an empty
  // asset name, which AssetBundleUnit::Load takes as the main or first asset.
  const auto colon = loadPath.rfind(':');
  if (colon != std::string::npos && colon >= 1) {
    bundle = loadPath.substr(0, colon);
    asset = loadPath.substr(colon + 1);
  } else {
    const auto firstSlash = loadPath.find('/');
    const std::string first = loadPath.substr(0, firstSlash);
    // The first segment is looked up both as written and in lower case, so the set may hold either
    // spelling.
    const bool special = __SPECIAL_BUNDLE.count(first) || __SPECIAL_BUNDLE.count(Lower(first));
    if (special && firstSlash != std::string::npos) {
      bundle = first;
      const auto next = loadPath.find('/', firstSlash + 1);
      // For a special first segment only the second segment names the asset. If "x" is special,
      // "x/Hero/extra" gives bundle "x" and asset "Hero", and the rest is ignored.
      asset = loadPath.substr(firstSlash + 1, next == std::string::npos ? std::string::npos : next - firstSlash - 1);
    }
    if (special && asset.empty()) {
      // The first segment alone names no asset.
      LogUtils::LogError("The Asset is Not Exists in LoadPath : " + loadPath);
      return false;
    }
    if (!special) {
      bundle = loadPath;
      const auto lastSlash = loadPath.rfind('/');
      // A path whose only slash is the first character, or that has none, serves whole as the
      // asset name.
      asset = (lastSlash != std::string::npos && lastSlash >= 1) ? loadPath.substr(lastSlash + 1) : loadPath;
    }
  }
  assetBundleName = GetFixAssetBundleName(Lower(bundle));
  assetName = std::move(asset);
  return true;
}

std::string AssetBundleManager::GetFixAssetBundleName(const std::string& srcName) {
  // Replaces spaces, hyphens and dots with underscores, so "a b-c" becomes "a_b_c". Only changed
  // names enter the cache; the others are returned after the short check below.
  YARV_HOTFIX("AssetBundleManager.GetFixAssetBundleName", srcName);
  if (auto it = m_cacheFixNameDic.find(srcName); it != m_cacheFixNameDic.end()) return it->second;
  bool unchanged = true;
  for (char c : {' ', '-', '.'}) {
    // A separator triggers the rewrite only if its first occurrence lies beyond position 0, so
    // ".x" stays as it is. Once triggered, the rewrite covers every position, including the first.
    const auto at = srcName.find(c);
    if (at != std::string::npos && at > 0) unchanged = false;
  }
  if (unchanged) return srcName;
  std::string fixed = srcName;
  for (char& c : fixed)
    if (c == ' ' || c == '-' || c == '.') c = '_';
  m_cacheFixNameDic[srcName] = fixed;
  return fixed;
}

std::string AssetBundleManager::GetAssetBundleUrl(const std::string& name) const {
  YARV_HOTFIX("AssetBundleManager.GetAssetBundleUrl", this, name);
  return m_baseUrl + name;
}

// With base "b/", name "ui" and version 3 the key is "b/ui_3". The name goes in as given, so
// callers must pass it normalised or as the manifest spells it; otherwise the lookup misses.
std::string AssetBundleManager::GetAssetBundleKey(const std::string& assetBundle) const {
  YARV_HOTFIX("AssetBundleManager.GetAssetBundleKey", this, assetBundle);
  // "{0}_{1}" of the address and the version, without the general formatter: the start-up makes
  // one key per bundle of the manifest.
  std::string key = GetAssetBundleUrl(assetBundle);
  key += '_';
  key += std::to_string(m_curVersion);
  return key;
}

int32_t AssetBundleManager::GetCurrentVersion() const {
  YARV_HOTFIX("AssetBundleManager.GetCurrentVersion", this);
  return m_curVersion;
}

bool AssetBundleManager::HasAssetBundle(const std::string& assetBundleName, const std::string& assetName) const {
  YARV_HOTFIX("AssetBundleManager.HasAssetBundle", this, assetBundleName, assetName);
  return m_dictAssetBundleUnit.count(GetAssetBundleKey(assetBundleName)) > 0;
}

// Before the manifest has arrived the answer is an empty list, the same as for a bundle without
// dependencies.
std::vector<std::string> AssetBundleManager::GetDependencyBundles(const std::string& abName) const {
  YARV_HOTFIX_AS(std::vector<std::string>, "AssetBundleManager.GetDependencyBundles", this, abName);
  if (!m_manifest) return {};
  return m_manifest->GetAllDependencies(Normalise(abName));
}

// Deletes a damaged downloaded file and its update record together. If the record stayed, the
// update side would still count the file as present.
void AssetBundleManager::OnBundleUnreadable(const std::string& path, const std::string& why) {
  YARV_HOTFIX_VOID("AssetBundleManager.OnBundleUnreadable", this, path, why);
  const std::string docs = engine::Engine::Current().App().persistentDataPath + "/Documents/";
  std::string name = path;
  // Only files below the download folder are touched; any other path is left alone. With the
  // folder "/data/Documents/", the path "/data/Documents/ui/a" leaves the record name "ui/a".
  if (name.rfind(docs, 0) != 0) return;
  name.erase(0, docs.size());
  if (name.empty()) return;
  std::error_code ec;
  // The error_code overload reports failure without throwing. A file that cannot be deleted is
  // logged, and its record is dropped all the same.
  std::filesystem::remove(path, ec);
  if (ec) LogUtils::LogErrorFormat("#AssetBundleManager# Cannot delete the damaged {0}: {1}", path, ec.message());
  UpdateManager::Instance()->ForgetFile(name);
  LogUtils::LogErrorFormat("#AssetBundleManager# The downloaded {0} is damaged ({1}): deleted with its record, the "
                           "next start fetches it again",
                           name, why);
  // The same file can be reported more than once, so the list is kept free of duplicates.
  if (std::find(m_damagedFiles.begin(), m_damagedFiles.end(), name) == m_damagedFiles.end())
    m_damagedFiles.push_back(std::move(name));
}

const std::vector<std::string>& AssetBundleManager::DamagedFiles() const {
  YARV_HOTFIX_AS(const std::vector<std::string>&, "AssetBundleManager.DamagedFiles", this);
  return m_damagedFiles;
}

bool AssetBundleManager::InitFailed() const {
  YARV_HOTFIX("AssetBundleManager.InitFailed", this);
  return m_initFailed;
}

// Creates the folder on demand. A failure is only logged and the path is returned regardless, so
// callers cannot take the result as proof that the folder exists. The trailing slash matters,
// because GetFilePath appends the name directly.
std::string AssetBundleManager::GetDocumentPath() {
  YARV_HOTFIX("AssetBundleManager.GetDocumentPath");
  const std::string path = engine::Engine::Current().App().persistentDataPath + "/Documents/";
  std::string error;
  if (!engine::Paths::DirectoryExists(path) && !engine::Paths::CreateDirectories(path, error)) LogUtils::LogError(error);
  return path;
}

std::string AssetBundleManager::GetTempDocumentPath() {
  YARV_HOTFIX("AssetBundleManager.GetTempDocumentPath");
  const std::string path = engine::Engine::Current().App().persistentDataPath + "/Temp/";
  std::string error;
  if (!engine::Paths::DirectoryExists(path) && !engine::Paths::CreateDirectories(path, error)) LogUtils::LogError(error);
  return path;
}

std::string AssetBundleManager::GetStreamingPath(const std::string& fileName) {
  YARV_HOTFIX("AssetBundleManager.GetStreamingPath", fileName);
  return PathCombine(engine::Engine::Current().App().streamingAssetsPath, fileName);
}

// A downloaded file takes precedence over the one shipped with the application. The shipped path
// is returned without checking that it exists, so a missing file shows up only when it is read.
std::string AssetBundleManager::GetFilePath(const std::string& path) {
  YARV_HOTFIX("AssetBundleManager.GetFilePath", path);
  const std::string downloaded = GetDocumentPath() + path;
  if (engine::Paths::FileExists(downloaded)) return downloaded;
  return GetStreamingPath(path);
}

// Takes platform and data path as arguments, so the rules do not depend on the running platform.
// On Android only paths within the persistent data folder get a scheme, and the rest pass through
// untouched.
std::string AssetBundleManager::GetFileUrlFor(AssetPlatform platform, const std::string& path,
                                              const std::string& persistentDataPath) {
  YARV_HOTFIX("AssetBundleManager.GetFileUrlFor", platform, path, persistentDataPath);
  if (platform == AssetPlatform::Android) {
    if (!persistentDataPath.empty() && path.find(persistentDataPath) != std::string::npos) return "file:///" + path;
    return path;
  }
  std::string url = platform == AssetPlatform::IPhonePlayer ? "file://" + path : "file:///" + path;
  std::replace(url.begin(), url.end(), '\\', '/');
  return url;
}

std::string AssetBundleManager::GetFileUrl(const std::string& path) {
  YARV_HOTFIX("AssetBundleManager.GetFileUrl", path);
  return GetFileUrlFor(AssetDefine::kPlatform, path, engine::Engine::Current().App().persistentDataPath);
}

std::string AssetDefine::ManifestPath() {
  YARV_HOTFIX("AssetDefine.ManifestPath");
  return AssetBundleManager::GetFileUrl(AssetBundleManager::GetFilePath(std::string(ManifestFile)));
}

// Returns null for a key that is not in the manifest. The unit is created on first request and
// then shared by all later ones, so references and load state live in one object. This happens in
// a const method, so the dictionary has to be mutable.
std::shared_ptr<AssetBundleUnit> AssetBundleManager::FindUnit(const std::string& key) const {
  YARV_HOTFIX("AssetBundleManager.FindUnit", this, key);
  auto it = m_dictAssetBundleUnit.find(key);
  if (it == m_dictAssetBundleUnit.end()) return nullptr;
  UnitSlot& slot = it->second;
  if (!slot.unit) slot.unit = std::make_shared<AssetBundleUnit>(slot.name, m_curVersion, it->first);
  return slot.unit;
}

// Lower-casing comes first, so the name-fixing cache holds one entry for all spellings of a name.
// Applying this to an already normalised name changes nothing, so methods can pass names on to
// each other freely.
std::string AssetBundleManager::Normalise(const std::string& callerName) const {
  YARV_HOTFIX("AssetBundleManager.Normalise", this, callerName);
  return GetFixAssetBundleName(Lower(callerName));
}

std::shared_ptr<AssetBundleUnit> AssetBundleManager::GetUnit(const std::string& assetBundleName) const {
  YARV_HOTFIX("AssetBundleManager.GetUnit", this, assetBundleName);
  return FindUnit(GetAssetBundleKey(Normalise(assetBundleName)));
}

// A slot without a unit is free, so the size of m_currWWW is not the number of running reads.
size_t AssetBundleManager::ReadsInFlight() const {
  YARV_HOTFIX("AssetBundleManager.ReadsInFlight", this);
  return static_cast<size_t>(std::count_if(m_currWWW.begin(), m_currWWW.end(), [](const DownloadSlot& s) { return s.unit != nullptr; }));
}

// ---- references ----

void AssetBundleManager::AddZeroRef(const std::string& key, float lifeTime) {
  // The set and the timed vector describe the same bundles and are changed together. A key already
  // waiting is left alone, so its timer is not restarted: a record with 5 seconds left keeps them
  // even if 30 are passed in.
  YARV_HOTFIX_VOID("AssetBundleManager.AddZeroRef", this, key, lifeTime);
  if (m_zeroRefBuddles.count(key)) return;
  for (const auto& r : m_zeroRefBuddlesAuto)
    if (r.m_keyName == key) return;
  m_zeroRefBuddles.insert(key);
  m_zeroRefBuddlesAuto.push_back({key, lifeTime});
}

// Does nothing for a key that is not waiting. Erasing shifts the vector, so it must not be called
// while m_zeroRefBuddlesAuto is being walked.
void AssetBundleManager::RemoveZeroRef(const std::string& key) {
  YARV_HOTFIX_VOID("AssetBundleManager.RemoveZeroRef", this, key);
  m_zeroRefBuddles.erase(key);
  auto it = std::find_if(m_zeroRefBuddlesAuto.begin(), m_zeroRefBuddlesAuto.end(),
                         [&](const WaitForDeleteBundleData& r) { return r.m_keyName == key; });
  if (it != m_zeroRefBuddlesAuto.end()) m_zeroRefBuddlesAuto.erase(it);
}

// Taking a reference also cancels a pending unload. When the count next reaches zero, AddZeroRef
// starts again with the full lifetime.
void AssetBundleManager::AddReference(AssetBundleUnit& unit) {
  YARV_HOTFIX_VOID("AssetBundleManager.AddReference", this, &unit);
  ++unit.m_refCnt;
  RemoveZeroRef(unit.m_key);
}

// Gives back one reference and puts the bundle on the waiting list when the last one goes. The
// name is used without Normalise, so it must be spelled as in the manifest. Nothing is unloaded
// here.
void AssetBundleManager::ReleaseAssetBundleInternal(const std::string& name) {
  YARV_HOTFIX_VOID("AssetBundleManager.ReleaseAssetBundleInternal", this, name);
  const std::string key = GetAssetBundleKey(name);
  auto unit = FindUnit(key);
  if (!unit) {
    LogUtils::LogError("#AssetBundleManager# ReleaseAssetBundleInternal no find " + name);
    return;
  }
  // Releasing during or before a load is reported but does not stop the method; the count alone
  // decides what happens.
  if (unit->m_loading) LogUtils::LogError("资源正在加载中我就在释放他!" + name);
  if (!unit->m_loaded) LogUtils::LogError("资源还没加载完成我就在释放他!" + name);
  // Keeps the count from going negative and stops a surplus release from queueing the bundle a
  // second time.
  if (unit->m_refCnt < 1) return;
  --unit->m_refCnt;
  if (unit->m_refCnt == 0) {
    if (!EditorSimulateMode && !unit->m_assetBundle)
      LogUtils::LogError("#AssetBundleManager# add null res to zeroRefBuddles___" + name);
    AddZeroRef(key, unit->m_lifeTime);
  }
}

// Undoes the references of an abandoned load. The vector has one entry per reference taken, so a
// unit listed twice is released twice.
void AssetBundleManager::GiveBack(const std::vector<std::shared_ptr<AssetBundleUnit>>& taken) {
  YARV_HOTFIX_VOID("AssetBundleManager.GiveBack", this, taken);
  for (const auto& unit : taken) ReleaseAssetBundleInternal(unit->m_path);
}

// ---- synchronous loads ----

bool AssetBundleManager::ReadUnitSync(AssetBundleUnit& unit, bool takeMainAsset) {
  // Reads the bundle in place and changes the unit only on success, so a failed read leaves it
  // ready for another try.
  YARV_HOTFIX("AssetBundleManager.ReadUnitSync", this, &unit, takeMainAsset);
  const std::string path = GetFilePath(unit.m_path);
  auto bundle = engine::AssetBundle::LoadFromFile(path);
  if (!bundle) {
    LogUtils::LogError("#AssetBundleManager# AssetBundle.CreateFromFile Fialed : " + path);
    return false;
  }
  unit.m_assetBundle = std::move(bundle);
  unit.m_loaded = true;
  // An asynchronous read of the same bundle may still be running. Clearing the flag marks this
  // result as the valid one; DownloadStep then sees m_loaded and discards the late arrival.
  unit.m_loading = false;
  unit.m_downloadError.clear();
  if (takeMainAsset) unit.m_mainAsset = unit.m_assetBundle->mainAsset();
  return true;
}

// Loads one dependency if needed and takes a reference on it, recorded in taken so that the caller
// can undo it. On failure no reference is taken and nothing is recorded.
bool AssetBundleManager::LoadDependentAssetBundleSync(const std::string& name,
                                                       std::vector<std::shared_ptr<AssetBundleUnit>>& taken) {
  YARV_HOTFIX("AssetBundleManager.LoadDependentAssetBundleSync", this, name, &taken);
  const std::string n = Normalise(name);
  auto unit = FindUnit(GetAssetBundleKey(n));
  if (!unit) {
    LogUtils::LogErrorFormat("#AssetBundleManager# No assetbundle named {0}", n);
    return false;
  }
  if (!unit->m_loaded && !EditorSimulateMode && !ReadUnitSync(*unit, true)) return false;
  if (EditorSimulateMode) unit->m_loaded = true;
  AddReference(*unit);
  taken.push_back(unit);
  return true;
}

std::shared_ptr<AssetBundleUnit> AssetBundleManager::LoadUnitSync(const std::string& normalisedName, bool takeMainAsset,
                                                                  std::vector<std::shared_ptr<AssetBundleUnit>>& taken) {
  // Loads the dependencies first, then the bundle. It takes references on the dependencies but not
  // on the bundle, which the caller must add once its own work has succeeded.
  YARV_HOTFIX("AssetBundleManager.LoadUnitSync", this, normalisedName, takeMainAsset, &taken);
  auto unit = FindUnit(GetAssetBundleKey(normalisedName));
  if (!unit) return nullptr;
  if (m_manifest) {
    // The dependencies are counted even if the bundle is already loaded. Loading "ui" twice with
    // the dependency "font" leaves both at 2, and two releases bring both to 0. A dependency that
    // fails is logged and does not stop the load.
    for (const std::string& dep : m_manifest->GetAllDependencies(normalisedName))
      if (!LoadDependentAssetBundleSync(dep, taken))
        LogUtils::LogErrorFormat("#AssetBundleManager# 同步加载依赖项目!___{0}___出现错误!!", dep);
  }
  if (EditorSimulateMode) {
    unit->m_loaded = true;
  } else if (!unit->m_loaded && !ReadUnitSync(*unit, takeMainAsset)) {
    GiveBack(taken);  // the references this load took on the dependencies
    return nullptr;
  }
  return unit;
}

// On success the caller owns one reference and gives it back through ReleaseBundle. Null means an
// unknown name or a failed read, with no reference left behind.
std::shared_ptr<AssetBundleUnit> AssetBundleManager::LoadBundleSync(const std::string& assetBundleName) {
  YARV_HOTFIX("AssetBundleManager.LoadBundleSync", this, assetBundleName);
  const std::string n = Normalise(assetBundleName);
  if (!FindUnit(GetAssetBundleKey(n))) {
    LogUtils::LogErrorFormat("#AssetBundleManager# No assetbundle named {0}", n);
    return nullptr;
  }
  std::vector<std::shared_ptr<AssetBundleUnit>> taken;
  auto unit = LoadUnitSync(n, false, taken);
  if (!unit) return nullptr;
  AddReference(*unit);
  return unit;
}

std::shared_ptr<engine::Asset> AssetBundleManager::LoadBundleSyncTyped(const std::string& assetBundleName,
                                                                       const std::string& assetName,
                                                                       const AssetTypeQuery& type) {
  YARV_HOTFIX("AssetBundleManager.LoadBundleSyncTyped", this, assetBundleName, assetName, type);
  const std::string n = Normalise(assetBundleName);
  if (!FindUnit(GetAssetBundleKey(n))) {
    LogUtils::LogErrorFormat("#AssetBundleManager# No assetbundle named {0}", n);
    return nullptr;
  }
  std::vector<std::shared_ptr<AssetBundleUnit>> taken;
  // Unlike LoadBundleSync this asks for the main asset too, since LoadTyped looks there first. An
  // already loaded unit is not read again and keeps whatever main asset it has.
  auto unit = LoadUnitSync(n, true, taken);
  if (!unit) return nullptr;
  auto asset = unit->LoadTyped(assetName, type);
  if (!asset) {
    LogUtils::LogError("#AssetBundleManager# Asset not found at path: " + GetFilePath(unit->m_path) + "__" + assetName);
    // Nothing was handed out: the dependency references go back, and an unreferenced bundle
    // waits for its release like any other.
    GiveBack(taken);
    if (unit->m_refCnt == 0) AddZeroRef(unit->m_key, unit->m_lifeTime);
    return nullptr;
  }
  // The reference is taken only now that an asset is really handed out. It counts for the bundle,
  // so the caller releases by bundle name, not by asset.
  AddReference(*unit);
  return asset;
}

// ---- asynchronous loads ----

void AssetBundleManager::QueueDependencies(const std::string& normalisedName) {
  // Each dependency is requested with isLoadDependent set, which stops it from queueing
  // dependencies of its own. The manifest's list must therefore already include the indirect ones.
  YARV_HOTFIX_VOID("AssetBundleManager.QueueDependencies", this, normalisedName);
  if (!m_manifest) return;
  const std::vector<std::string> deps = m_manifest->GetAllDependencies(normalisedName);
  for (const std::string& dep : deps) LoadBundleAsyncImpl(dep, nullptr, true);
}

// A loaded bundle is served at once, with the callback running inside this call; one not yet
// loaded goes through the queue and is answered later by PlanB. Callers must cope with both. For
// an unknown name the callback is not called.
void AssetBundleManager::LoadBundleAsyncImpl(const std::string& assetBundleName, ResourceLoadCallback callback,
                                             bool isLoadDependent) {
  YARV_HOTFIX_VOID("AssetBundleManager.LoadBundleAsyncImpl", this, assetBundleName, callback, isLoadDependent);
  const std::string n = Normalise(assetBundleName);
  auto unit = FindUnit(GetAssetBundleKey(n));
  if (!unit) {
    LogUtils::LogError("#AssetBundleManager# Load " + n + " Error");
    return;
  }
  if (!unit->m_loaded) {
    // No reference is taken on this branch, because PlanB takes it just before it runs the
    // callback. Adding one here would count the load twice.
    DownloadAssetBundle(
        n,
        [unit, callback, isLoadDependent](const std::string&, const std::string& error, const Value&) {
          // A bundle that could not be read reaches the caller as no unit.
          if (!isLoadDependent && callback) callback(error.empty() ? unit : nullptr);
        },
        Value(), !isLoadDependent);
    return;
  }
  // The loaded bundle needs its dependencies counted once more as well, because a release gives
  // back one reference on each of them.
  if (!isLoadDependent) QueueDependencies(n);
  AddReference(*unit);
  if (!isLoadDependent && callback) callback(unit);
}

// A path that cannot be split ends here with the error already logged and the callback not called.
void AssetBundleManager::LoadBundleAsync(const std::string& loadPath, ResourceLoadCallback callback) {
  YARV_HOTFIX_VOID("AssetBundleManager.LoadBundleAsync_Path", this, loadPath, callback);
  std::string bundle, asset;
  if (!TryGetAssetInfo(loadPath, bundle, asset)) return;
  LoadBundleAsync<engine::Asset>(bundle, asset, std::move(callback), false);
}

// Queues a load and returns the operation to poll. Even a loaded bundle passes through the queue,
// so the callback does not run inside this call. Null means the manager is not ready or the name
// is unknown, and nothing is queued then.
std::shared_ptr<AssetBundleOperaBase> AssetBundleManager::DownloadAssetBundle(const std::string& assetBundleName,
                                                                              AssetBundleLoadResultCallback callback,
                                                                              Value extraParam, bool loadDependent) {
  YARV_HOTFIX("AssetBundleManager.DownloadAssetBundle", this, assetBundleName, callback, extraParam, loadDependent);
  const std::string n = Normalise(assetBundleName);
  if (!IsInitialized()) {
    LogUtils::LogErrorFormat("#AssetBundleManager# Failed to download assetbundle {0}, since not init the manager yet", n);
    return nullptr;
  }
  const std::string key = GetAssetBundleKey(n);
  if (!FindUnit(key)) {
    LogUtils::LogErrorFormat("#AssetBundleManager# Failed to download assetbundle {0}, no asset bundle", n);
    return nullptr;
  }
  // The dependencies enter the queue ahead of the bundle, so DownloadStep offers them to the read
  // slots first.
  if (loadDependent) QueueDependencies(n);
  auto request = std::make_shared<AssetBundleOperaRequest>();
  request->m_reqType = EAssetReqType::Load;
  request->m_keyName = key;
  request->m_callback = std::move(callback);
  request->m_param = std::move(extraParam);
  if (EditorSimulateMode)
    request->m_opera = std::make_shared<AssetBundleReqOperaSimulate>(n);
  else
    request->m_opera = std::make_shared<AssetBundleReqOpera>(n);
  // The bundle may be loaded and waiting to be unloaded. Taking it off the list now keeps the late
  // update from unloading it before PlanB adds the reference.
  RemoveZeroRef(key);
  m_assetRequestes.push_back(request);
  return request->m_opera;
}

// The bundle must already be loaded; this neither loads it nor takes a reference. Otherwise the
// caller receives a null operation object, not a null pointer.
std::shared_ptr<LoadAssetOperaBase> AssetBundleManager::LoadLevel(const std::string& abName, const std::string& levelName,
                                                                  bool isAdditive) {
  YARV_HOTFIX("AssetBundleManager.LoadLevel", this, abName, levelName, isAdditive);
  const std::string n = Normalise(abName);
  auto unit = FindUnit(GetAssetBundleKey(n));
  if (!unit || !unit->m_assetBundle) return std::make_shared<LoadAssetOperaNull>(n);
  return std::make_shared<LoadLevelOperaStandard>(levelName, isAdditive);
}

// Takes no reference, so the result stays usable only while someone else holds one. For a unit
// that is not loaded it logs and still returns the pointer, which may be null.
std::shared_ptr<engine::AssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName) {
  YARV_HOTFIX("AssetBundleManager.GetLoadedAssetBundle", this, assetBundleName);
  auto unit = FindUnit(GetAssetBundleKey(Normalise(assetBundleName)));
  if (!unit) return nullptr;
  if (!unit->m_loaded) LogUtils::LogError("#AssetBundleManager#m_assetBundle is unLoaded!!!!");
  return unit->m_assetBundle;
}

// ---- the download routine ----

bool AssetBundleManager::OfferToSlot(size_t index, const RequestPtr& request) {
  // The slot vector grows only as far as the index in use. DownloadStep stays below __MAXNUM,
  // which bounds the number of reads at a time.
  YARV_HOTFIX("AssetBundleManager.OfferToSlot", this, index, request);
  auto unit = FindUnit(request->m_keyName);
  if (!unit) return false;
  if (unit->m_loaded || unit->m_loading) {
    LogUtils::LogErrorFormat("{0}已经完成了加载!先这里处理一下- -我也不晓得会不会遭!", request->m_keyName);
    return false;
  }
  if (index < m_currWWW.size() && m_currWWW[index].unit) return false;
  if (index >= m_currWWW.size()) m_currWWW.resize(index + 1);
  DownloadSlot& slot = m_currWWW[index];
  slot.unit = unit;
  slot.www = engine::AssetBundle::ReadFromUrlAsync(GetFileUrl(GetFilePath(unit->m_path)));
  // This flag makes DownloadStep skip further requests for the same bundle, so one read serves
  // them all.
  unit->m_loading = true;
  unit->m_downloadError.clear();
  // Only the request that started the read gets it attached to its operation; others waiting for
  // the same bundle are completed by PlanB without it.
  if (request->m_opera) request->m_opera->SetWWW(slot.www);
  return true;
}

// Marks all queued loads of this bundle as failed, not just the one that started the read. A
// request carrying m_failure is no longer offered to a slot, which prevents endless retries, and
// PlanB completes it with this text.
void AssetBundleManager::FailRead(AssetBundleUnit& unit, const std::string& error) {
  YARV_HOTFIX_VOID("AssetBundleManager.FailRead", this, &unit, error);
  // The unit may be read again by a later request; the waiting ones complete with the error.
  unit.m_loading = false;
  unit.m_downloadError = error;
  for (auto& r : m_assetRequestes)
    if (r->m_reqType == EAssetReqType::Load && r->m_keyName == unit.m_key && !r->m_failure) r->m_failure = error;
}

// First fills free slots from the queue, then collects finished reads. A slot freed in the second
// half is therefore filled again in the next step at the earliest.
void AssetBundleManager::DownloadStep() {
  YARV_HOTFIX_VOID("AssetBundleManager.DownloadStep", this);
  if (!m_assetRequestes.empty()) {
    // Each turn searches for the first waiting request again, since a successful offer changes
    // what is waiting. With a limit of two, slot 0 busy and A and B waiting, slot 0 refuses A,
    // slot 1 takes A, and B stays queued.
    for (size_t i = 0; i < static_cast<size_t>(__MAXNUM); ++i) {
      RequestPtr waiting;
      for (const auto& r : m_assetRequestes) {
        if (r->m_reqType != EAssetReqType::Load || r->m_failure) continue;
        auto unit = FindUnit(r->m_keyName);
        if (unit && !unit->m_loading && !unit->m_loaded) {
          waiting = r;
          break;
        }
      }
      if (!waiting) break;
      OfferToSlot(i, waiting);
    }
  }
  for (DownloadSlot& slot : m_currWWW) {
    if (!slot.unit || !slot.www || !slot.www->isDone()) continue;
    // Unit and read are moved out and the slot is reset before the result is handled, so the slot
    // is free whichever branch follows.
    auto unit = std::move(slot.unit);
    auto www = std::move(slot.www);
    slot = DownloadSlot{};
    if (www->error().empty()) {
      // A synchronous load may have finished the unit while this read was running. Its bundle is
      // then kept and the late result is dropped.
      if (!unit->m_loaded) {
        unit->m_assetBundle = www->assetBundle();
        unit->m_loaded = true;
        unit->m_loading = false;
        unit->m_downloadError.clear();
      } else if (!unit->m_assetBundle) {
        LogUtils::LogError("同步加载结果有问题");
      }
    } else {
      LogUtils::LogError("#AssetBundleManager# " + www->error() + "__" + unit->m_path + "__" + www->url());
      // A late error does not matter when the bundle has meanwhile been loaded another way, so
      // waiting requests fail only if it has not.
      if (!unit->m_loaded) FailRead(*unit, www->error());
    }
    www->Dispose();
  }
}

// ---- the per-frame examination ----

bool AssetBundleManager::DependenciesSettled(const AssetBundleUnit& unit) const {
  // Tells PlanB whether a loaded bundle may be handed out. Without a manifest there is nothing to
  // wait for, and a dependency unknown to the dictionary is skipped, as no read could ever settle
  // it.
  YARV_HOTFIX("AssetBundleManager.DependenciesSettled", this, &unit);
  if (!m_manifest) return true;
  for (const std::string& dep : m_manifest->GetAllDependencies(unit.m_path)) {
    auto d = FindUnit(GetAssetBundleKey(dep));
    if (!d || d->m_loaded) continue;
    // A dependency whose read failed does not hold its dependants back (its error was logged).
    if (!d->m_loading && !d->m_downloadError.empty()) continue;
    return false;
  }
  return true;
}

// Runs the callback and then marks the operation complete, so anyone polling it sees completion
// only after the callback has returned. Exceptions are caught here; otherwise PlanB would break
// off before removing the request and would complete it again, with another reference, on the next
// update.
void AssetBundleManager::Complete(AssetBundleOperaRequest& request, const AssetBundleUnit& unit, const std::string& error) {
  YARV_HOTFIX_VOID("AssetBundleManager.Complete", this, &request, &unit, error);
  if (request.m_callback) {
    try {
      request.m_callback(unit.m_path, error, request.m_param);
    } catch (const std::exception& e) {
      LogUtils::LogCurrentException();
      LogUtils::LogErrorFormat("#AssetBundleManager# CallBackError ---- m_path:{0}, error:{1}, message:{2}, Stack:{3}",
                               unit.m_path, error, std::string(e.what()), std::string());
    } catch (...) {
      LogUtils::LogCurrentException();
      LogUtils::LogErrorFormat("#AssetBundleManager# CallBackError ---- m_path:{0}, error:{1}, message:{2}, Stack:{3}",
                               unit.m_path, error, std::string("unknown exception"), std::string());
    }
  }
  if (request.m_opera) request.m_opera->SetLoadComplete();
}

void AssetBundleManager::PlanB() {
  // Examines the front of the queue: completes loads that are ready, applies releases and drops
  // requests for unknown bundles. Loads that are not ready keep their place for the next update.
  YARV_HOTFIX_VOID("AssetBundleManager.PlanB", this);
  const size_t n = std::min<size_t>(static_cast<size_t>(__MINNUM), m_assetRequestes.size());
  // The early return is needed because the loop below allows n + 1 requests. With three queued and
  // a callback that appends one, the fourth can still be examined in the same pass.
  if (n == 0) return;
  // Finished requests are collected as iterators and erased after the loop. This needs a container
  // whose iterators survive both appending and the erasure of other elements, as a linked list's
  // do.
  m_waitRemoveList.clear();
  size_t examined = 0;
  for (auto it = m_assetRequestes.begin(); it != m_assetRequestes.end() && examined < n + 1; ++it, ++examined) {
    RequestPtr request = *it;  // a callback may queue more requests behind it
    auto unit = FindUnit(request->m_keyName);
    if (!unit) {
      m_waitRemoveList.push_back(it);
      continue;
    }
    if (request->m_reqType == EAssetReqType::Unload) {
      // A release of a bundle that is not loaded is removed from the queue without touching any
      // count.
      if (unit->m_loaded) {
        if (unit->m_refCnt < 1) {
          // A release without a reference to give back: the dependencies keep theirs.
          LogUtils::LogError("#AssetBundleManager# Release of " + unit->m_path + " without a reference, ignored");
        } else {
          ReleaseAssetBundleInternal(unit->m_path);
          // Mirrors the loads: one reference goes back on the bundle and one on each dependency.
          // Skipping this would keep the dependencies loaded for good.
          if (m_manifest)
            for (const std::string& dep : m_manifest->GetAllDependencies(unit->m_path)) ReleaseAssetBundleInternal(dep);
        }
      }
      m_waitRemoveList.push_back(it);
      continue;
    }
    // Simulation reads no files, so the flag set here takes the place of a finished read and lets
    // the load complete below.
    if (EditorSimulateMode) unit->m_loaded = true;
    // A failed load is completed with its error and takes no reference on the bundle, so the
    // receiver has none to give back for it.
    if (request->m_failure) {
      Complete(*request, *unit, *request->m_failure);
      m_waitRemoveList.push_back(it);
    } else if (unit->m_loaded && DependenciesSettled(*unit)) {
      // The reference comes before the callback, so the bundle is already counted and off the
      // waiting list while the callback uses it.
      AddReference(*unit);
      Complete(*request, *unit, unit->m_downloadError);
      m_waitRemoveList.push_back(it);
    }
  }
  for (auto it : m_waitRemoveList) m_assetRequestes.erase(it);
  m_waitRemoveList.clear();
}

// ---- releasing ----

void AssetBundleManager::ReleaseBundle(const std::string& assetBundleName) {
  // Only queues the release; PlanB changes the counts on a later update. The checks here reject
  // calls before initialisation and unknown names, so the queued key is known to the dictionary.
  YARV_HOTFIX_VOID("AssetBundleManager.ReleaseBundle", this, assetBundleName);
  const std::string n = Normalise(assetBundleName);
  if (!IsInitialized()) {
    LogUtils::LogError("#AssetBundleManager# Can't do release before manager is initialized");
    return;
  }
  const std::string key = GetAssetBundleKey(n);
  if (!FindUnit(key)) {
    LogUtils::LogErrorFormat("#AssetBundleManager# No assetbundle at {0}, can't release", n);
    return;
  }
  auto request = std::make_shared<AssetBundleOperaRequest>();
  request->m_reqType = EAssetReqType::Unload;
  request->m_keyName = key;
  m_assetRequestes.push_back(std::move(request));
}

// True means the key can leave the waiting list, not that memory was freed: unknown and protected
// bundles also return true. False leaves the key waiting, either because references remain or
// because a read is running.
bool AssetBundleManager::UnloadAssetBundle(const std::string& key) {
  YARV_HOTFIX("AssetBundleManager.UnloadAssetBundle", this, key);
  auto unit = FindUnit(key);
  if (!unit) return true;
  if (unit->m_refCnt > 0) {
    LogUtils::LogError("#AssetBundleManager# " + unit->m_path + "__不清楚为什么,这里计数器 > 0,先临时做成不释放处理!");
    return false;
  }
  if (unit->m_loading) {
    LogUtils::LogError("#AssetBundleManager# " + unit->m_path + "正在加载中不能释放.");
    return false;
  }
  if (IsProtectedPath(unit->m_path)) return true;  // counted as unloaded; stays loaded
  if (!EditorSimulateMode) {
    if (!unit->m_assetBundle) LogUtils::LogError("#AssetBundleManager# UnloadBundle m_assetBundle == null:" + key);
    // The assets are destroyed through the unit's pointers, then the bundle is unloaded, and only
    // then does Release clear those pointers. Calling Release earlier would leave nothing to
    // destroy.
    DestroyAsset(unit->m_mainAsset);
    if (unit->m_allAsset)
      for (const auto& a : *unit->m_allAsset) DestroyAsset(a);
    if (unit->m_assetBundle) unit->m_assetBundle->Unload(false);
  }
  unit->Release();
  unit->m_allAssetDic.clear();  // no stale entries for the next load
  return true;
}

void AssetBundleManager::AutoReleaseLateUpdate(float realElapseSeconds) {
  // Counts the waiting bundles down and unloads the expired ones, at most __MAXCLEARNUM per call.
  // A lifetime of 0.5 with calls of 0.2 runs 0.3, 0.1, -0.1, so the unload comes on the third.
  // Expired records over the limit, or refused by UnloadAssetBundle, stay and are tried again on
  // the next call.
  YARV_HOTFIX_VOID("AssetBundleManager.AutoReleaseLateUpdate", this, realElapseSeconds);
  int32_t unloaded = 0;
  for (size_t i = 0; i < m_zeroRefBuddlesAuto.size(); ++i) {
    WaitForDeleteBundleData& record = m_zeroRefBuddlesAuto[i];
    if (record.m_lifeTime > 0) record.m_lifeTime -= realElapseSeconds;
    if (record.m_lifeTime <= 0 && unloaded < __MAXCLEARNUM) {
      const std::string key = record.m_keyName;
      if (UnloadAssetBundle(key)) {
        // Removal waits until the loop is over, because RemoveZeroRef erases from the very vector
        // being walked.
        m_removeItemList.push_back(key);
        m_needClearZeroRefBuddles = true;
        ++unloaded;
      }
    }
  }
  if (m_needClearZeroRefBuddles) {
    for (const std::string& key : m_removeItemList) RemoveZeroRef(key);
    m_removeItemList.clear();
    m_needClearZeroRefBuddles = false;
  }
}

// Unloads the waiting bundles at once, without regard to remaining lifetimes or the per-call limit
// of the late update. Bundles with references are not on the list and stay untouched.
void AssetBundleManager::UnloadZeroRefBuddles() {
  YARV_HOTFIX_VOID("AssetBundleManager.UnloadZeroRefBuddles", this);
  LogUtils::LogWarning("#AssetBundleManager# ____UnloadZeroRefBuddles");
  std::vector<std::string> unloaded;
  // Walking a copy of the keys means that no iterator into the set is held while bundles are being
  // unloaded.
  const std::vector<std::string> keys(m_zeroRefBuddles.begin(), m_zeroRefBuddles.end());
  for (const std::string& key : keys) {
    if (UnloadAssetBundle(key)) unloaded.push_back(key);
    auto it = std::find_if(m_zeroRefBuddlesAuto.begin(), m_zeroRefBuddlesAuto.end(),
                           [&](const WaitForDeleteBundleData& r) { return r.m_keyName == key; });
    if (it != m_zeroRefBuddlesAuto.end()) m_zeroRefBuddlesAuto.erase(it);
  }
  for (const std::string& key : unloaded) m_zeroRefBuddles.erase(key);
  if (!m_zeroRefBuddles.empty())
    LogUtils::LogError("UnloadZeroRefBuddles的时候还有0引用资源没清理干净_还有_" + std::to_string(m_zeroRefBuddles.size()) +
                       "_个资源");
  for (auto& r : m_zeroRefBuddlesAuto)
    if (r.m_lifeTime > 0) r.m_lifeTime = 0;
}

// Adds to the three containers without clearing them, so the caller should pass empty ones. The
// names reported are dictionary keys, with base address and version, not plain bundle names.
void AssetBundleManager::GetAllLoadedNames(std::unordered_map<std::string, int32_t>& abLoadedAndInUse,
                                           std::vector<std::string>& abLoadedNoUse,
                                           std::vector<WaitForDeleteBundleData>& listZero) {
  YARV_HOTFIX_VOID("AssetBundleManager.GetAllLoadedNames", this, &abLoadedAndInUse, &abLoadedNoUse, &listZero);
  for (const std::string* keyOfUnit : m_unitOrder) {
    const std::string& key = *keyOfUnit;
    const auto& unit = m_dictAssetBundleUnit.at(key).unit;
    // An entry has no unit until someone asks for the bundle, so the null test is needed here. The
    // dictionary is read directly instead of through FindUnit, which would create a unit for every
    // bundle in the manifest.
    if (!unit || !unit->m_loaded) continue;
    if (unit->m_refCnt >= 1)
      abLoadedAndInUse[key] = unit->m_refCnt;
    else if (unit->m_assetBundle)
      abLoadedNoUse.push_back(key);
  }
  // These are copies with the lifetimes left at this moment; changing them has no effect on the
  // manager's own list.
  listZero.insert(listZero.end(), m_zeroRefBuddlesAuto.begin(), m_zeroRefBuddlesAuto.end());
}

}  // namespace yarv

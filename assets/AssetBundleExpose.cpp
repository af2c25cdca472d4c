// Script exposure of the asset-bundle manager: load-path names, bundle loads and releases, the
// queued operations it answers, and the bundle name builders.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleOpera.h"
#include "assets/AssetBundleUtility.h"
#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

using AssetBundles::ResourcePathDefine;
using AssetBundles::Utility;

// The getters are wrapped in free functions taking the object by reference, the form in which
// Property receives them below. Scripts can read these names but get no setter through them.
std::string AssetNameOf(const engine::Asset& a) { return a.Name(); }
// The explicit std::string makes an owned copy, so the result does not depend on how long the
// asset keeps its tag.
std::string AssetTypeTagOf(const engine::Asset& a) { return std::string(a.TypeTag()); }
std::string BundleNameOf(const engine::AssetBundle& b) { return b.Name(); }

// The split of a load path: whether it splits, the bundle name and the asset name.
std::tuple<bool, std::string, std::string> SplitLoadPath(const std::string& loadPath) {
  // The manager answers through reference parameters, while a script needs return values. Both
  // strings start empty and are written only on success, so a failed split yields false and two
  // empty strings. For example, "ui/main:Button" gives true, "ui/main", "Button".
  std::string bundle, asset;
  const bool ok = AssetBundleManager::TryGetAssetInfo(loadPath, bundle, asset);
  return {ok, bundle, asset};
}

// The loaded bundles in use (key -> references), those loaded without a reference, and the
// zero-reference list.
std::tuple<std::unordered_map<std::string, int32_t>, std::vector<std::string>,
           std::vector<std::shared_ptr<WaitForDeleteBundleData>>>
LoadedNamesOf(AssetBundleManager& m) {
  std::unordered_map<std::string, int32_t> inUse;
  std::vector<std::string> noUse;
  // The manager fills this vector with copies of its own records. A script that changes m_lifeTime
  // on a returned record therefore does not alter when the bundle is unloaded.
  std::vector<WaitForDeleteBundleData> zero;
  m.GetAllLoadedNames(inUse, noUse, zero);
  std::vector<std::shared_ptr<WaitForDeleteBundleData>> zeroRecords;
  // Each copy gets its own shared owner, so a script may keep a record after the manager has
  // dropped the bundle from its list.
  for (auto& z : zero) zeroRecords.push_back(std::make_shared<WaitForDeleteBundleData>(std::move(z)));
  return {std::move(inUse), std::move(noUse), std::move(zeroRecords)};
}

// Forwards to the manager with one fixed signature. The result is null when the manager is not
// initialised or knows no such bundle, and the callback is not called then. On completion,
// extraParam comes back as the callback's third argument.
std::shared_ptr<AssetBundleOperaBase> QueueBundleDownload(AssetBundleManager& m, const std::string& name,
                                                          AssetBundleLoadResultCallback callback, const Value& extraParam,
                                                          bool loadDependent) {
  return m.DownloadAssetBundle(name, std::move(callback), extraParam, loadDependent);
}

// Scripts pass the category as a plain integer. The cast checks no range, so the caller must give
// a number that ResourcePathDefine defines.
std::string FixBundleNameByCategory(const std::string& assetName, int32_t category) {
  return Utility::FixAssetBundleName(assetName, static_cast<ResourcePathDefine>(category));
}

// The quoted strings are the names scripts see, independent of the C++ names beside them. Changing
// a string breaks the scripts that use it, even where the C++ side still builds.
const engine::lua::Registration kAssetBundleExposed([] {
  lua::Class<engine::Asset>("Asset").Property<&AssetNameOf>("name").Property<&AssetTypeTagOf>("TypeTag");
  lua::Class<engine::AssetBundle>("AssetBundle").Property<&BundleNameOf>("name");
  lua::Class<WaitForDeleteBundleData>("WaitForDeleteBundleData")
      .Field<&WaitForDeleteBundleData::m_keyName>("m_keyName")
      .Field<&WaitForDeleteBundleData::m_lifeTime>("m_lifeTime");

  // The cast selects the Load that takes just a name, because the template argument has to be one
  // exact member function. The fields are the unit's live state, unlike the copied zero-reference
  // records.
  lua::Class<AssetBundleUnit>("AssetBundleUnit")
      .Method<static_cast<std::shared_ptr<engine::Asset> (AssetBundleUnit::*)(const std::string&)>(
          &AssetBundleUnit::Load)>("Load")
      .Method<&AssetBundleUnit::Release>("Release")
      .Field<&AssetBundleUnit::m_key>("m_key")
      .Field<&AssetBundleUnit::m_path>("m_path")
      .Field<&AssetBundleUnit::m_loaded>("m_loaded")
      .Field<&AssetBundleUnit::m_refCnt>("m_refCnt");

  lua::Class<AssetBundleOperaBase>("AssetBundleOperaBase")
      .Method<&AssetBundleOperaBase::GetBuddleName>("GetBuddleName")
      .Method<&AssetBundleOperaBase::IsDone>("IsDone")
      .Method<&AssetBundleOperaBase::GetProcess>("GetProcess");
  lua::Class<AssetBundleReqOpera>("AssetBundleReqOpera")
      .Base<AssetBundleOperaBase>()
      .Field<&AssetBundleReqOpera::complete>("complete")
      .Field<&AssetBundleReqOpera::assetBundleName>("assetBundleName");
  lua::Class<AssetBundleReqOperaSimulate>("AssetBundleReqOperaSimulate")
      .Base<AssetBundleOperaBase>()
      .Field<&AssetBundleReqOperaSimulate::assetBundleName>("assetBundleName");

  // State is offered both as properties and as methods, and isDone and IsDone differ only in case.
  // Both spellings are separate script names, so neither can be dropped as a duplicate.
  lua::Class<LoadAssetOperaBase>("LoadAssetOperaBase")
      .Property<&LoadAssetOperaBase::isDone>("isDone")
      .Property<&LoadAssetOperaBase::progress>("progress")
      .Property<&LoadAssetOperaBase::asset>("asset")
      .Property<&LoadAssetOperaBase::allAssets>("allAssets")
      .Method<&LoadAssetOperaBase::IsDone>("IsDone")
      .Method<&LoadAssetOperaBase::GetProgress>("GetProgress")
      .Method<&LoadAssetOperaBase::GetMainAsset>("GetMainAsset");
  // LoadLevel answers with this type when the bundle is not loaded, so a script gets an operation
  // object instead of nil.
  lua::Class<LoadAssetOperaNull>("LoadAssetOperaNull").Base<LoadAssetOperaBase>();
  lua::Class<LoadAssetOperaStandard>("LoadAssetOperaStandard").Base<LoadAssetOperaBase>();
  lua::Class<LoadLevelOperaStandard>("LoadLevelOperaStandard").Base<LoadAssetOperaBase>();

  // TryGetAssetInfo, DownloadAssetBundle and GetAllLoadedNames are bound to the adapters above,
  // not to the manager's own methods. A change to one of those manager signatures must be carried
  // into its adapter as well.
  lua::Class<AssetBundleManager>("AssetBundleManager")
      .Base<IGameModule>()
      .Static<&AssetBundleManager::GetInstance>("GetInstance")
      .Method<&AssetBundleManager::IsInitialized>("IsInitialized")
      .Static<&SplitLoadPath>("TryGetAssetInfo")
      .Static<&AssetBundleManager::GetFixAssetBundleName>("GetFixAssetBundleName")
      .Method<&AssetBundleManager::GetAssetBundleKey>("GetAssetBundleKey")
      .Method<&AssetBundleManager::HasAssetBundle>("HasAssetBundle")
      .Method<&AssetBundleManager::GetDependencyBundles>("GetDependencyBundles")
      .Method<static_cast<std::shared_ptr<AssetBundleUnit> (AssetBundleManager::*)(const std::string&)>(
          &AssetBundleManager::LoadBundleSync)>("LoadBundleSync")
      .Method<&QueueBundleDownload>("DownloadAssetBundle")
      .Method<&AssetBundleManager::LoadLevel>("LoadLevel")
      .Method<&AssetBundleManager::GetLoadedAssetBundle>("GetLoadedAssetBundle")
      .Method<&AssetBundleManager::ReleaseBundle>("ReleaseBundle")
      .Method<&AssetBundleManager::UnloadZeroRefBuddles>("UnloadZeroRefBuddles")
      .Method<&LoadedNamesOf>("GetAllLoadedNames");

  // FixAssetBundleName goes through the integer adapter above, while the other entries bind the
  // utility's functions directly.
  lua::Class<Utility>("AssetBundles.Utility")
      .Static<&Utility::FixedUniqueAssetName>("FixedUniqueAssetName")
      .Static<&FixBundleNameByCategory>("FixAssetBundleName")
      .Static<&Utility::GetPlatformName>("GetPlatformName")
      .Static<&Utility::SyncBaseDownloadingPathPrefix>("SyncBaseDownloadingPathPrefix")
      .Static<&Utility::GetTargetAssetPathWithExtension>("GetTargetAssetPathWithExtension");
});

}  // namespace
}  // namespace yarv

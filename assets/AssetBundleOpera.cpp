/*
 * Gives callers something to poll while a bundle read, an asset load or a scene load runs. Bundle
 * operations do no reading themselves: they hold a completion flag that is set from outside and,
 * for progress, the read request handed to them. Asset and scene operations start their engine
 * request in the constructor and then answer from it. In both families MoveNext is the negation of
 * IsDone, so a loop steps while it returns true and stops once the work is over. Variants with
 * nothing to wait for report done and full progress at once, so the same loop ends on its first
 * step.
 */
#include "assets/AssetBundleOpera.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

// ---- AssetBundleReqOpera ----

void AssetBundleReqOpera::Reset() {
  YARV_HOTFIX_VOID("AssetBundleReqOpera.Reset", this);
  // Only the flag is cleared; a request set earlier stays attached and GetProcess goes on
  // reporting from it.
  complete = false;
}

std::string AssetBundleReqOpera::GetBuddleName() {
  YARV_HOTFIX("AssetBundleReqOpera.GetBuddleName", this);
  return assetBundleName;
}

bool AssetBundleReqOpera::MoveNext() {
  YARV_HOTFIX("AssetBundleReqOpera.MoveNext", this);
  return !IsDone();
}

bool AssetBundleReqOpera::IsDone() {
  YARV_HOTFIX("AssetBundleReqOpera.IsDone", this);
  // Completion depends on the flag alone, not on the read: with a read at progress 1.0 this is
  // still false until SetLoadComplete is called.
  return complete;
}

float AssetBundleReqOpera::GetProcess() {
  YARV_HOTFIX("AssetBundleReqOpera.GetProcess", this);
  // A disposed request counts as finished and is not asked for its progress. Without a request the
  // value can only jump from 0 to 1 with the flag.
  if (m_www) return m_www->isDisposed() ? 1.0f : m_www->progress();
  return complete ? 1.0f : 0.0f;
}

void AssetBundleReqOpera::SetLoadComplete() {
  YARV_HOTFIX_VOID("AssetBundleReqOpera.SetLoadComplete", this);
  complete = true;
}

void AssetBundleReqOpera::SetWWW(std::shared_ptr<engine::BundleReadRequest> www) {
  YARV_HOTFIX_VOID("AssetBundleReqOpera.SetWWW", this, www);
  // Shares ownership of the request, so it stays alive for GetProcess as long as this operation
  // holds it. A null pointer puts GetProcess back on the flag.
  m_www = std::move(www);
}

// ---- AssetBundleReqOperaSimulate ----

void AssetBundleReqOperaSimulate::Reset() { YARV_HOTFIX_VOID("AssetBundleReqOperaSimulate.Reset", this); }

std::string AssetBundleReqOperaSimulate::GetBuddleName() {
  YARV_HOTFIX("AssetBundleReqOperaSimulate.GetBuddleName", this);
  return assetBundleName;
}

bool AssetBundleReqOperaSimulate::MoveNext() {
  YARV_HOTFIX("AssetBundleReqOperaSimulate.MoveNext", this);
  // False on the first call, in step with IsDone, so a waiting loop never takes a step.
  return false;
}

bool AssetBundleReqOperaSimulate::IsDone() {
  YARV_HOTFIX("AssetBundleReqOperaSimulate.IsDone", this);
  return true;
}

float AssetBundleReqOperaSimulate::GetProcess() {
  YARV_HOTFIX("AssetBundleReqOperaSimulate.GetProcess", this);
  return 1.0f;
}

void AssetBundleReqOperaSimulate::SetLoadComplete() {
  YARV_HOTFIX_VOID("AssetBundleReqOperaSimulate.SetLoadComplete", this);
}

void AssetBundleReqOperaSimulate::SetWWW(std::shared_ptr<engine::BundleReadRequest> www) {
  // The request is not kept; this operation's share of it ends when the call returns.
  YARV_HOTFIX_VOID("AssetBundleReqOperaSimulate.SetWWW", this, www);
}

// ---- LoadAssetOperaBase ----

void LoadAssetOperaBase::Reset() {
  YARV_HOTFIX_VOID("LoadAssetOperaBase.Reset", this);
  OnReset();
}

bool LoadAssetOperaBase::MoveNext() {
  YARV_HOTFIX("LoadAssetOperaBase.MoveNext", this);
  return !IsDone();
}

// ---- LoadAssetOperaNull ----

LoadAssetOperaNull::LoadAssetOperaNull(const std::string& bundleName) {
  // Logged once, on construction; polling the operation afterwards adds no further errors.
  LogUtils::LogErrorFormat("No assetbundle named {0}", bundleName);
}

bool LoadAssetOperaNull::IsDone() {
  YARV_HOTFIX("LoadAssetOperaNull.IsDone", this);
  return true;
}

void LoadAssetOperaNull::OnReset() { YARV_HOTFIX_VOID("LoadAssetOperaNull.OnReset", this); }

float LoadAssetOperaNull::GetProgress() {
  YARV_HOTFIX("LoadAssetOperaNull.GetProgress", this);
  return 1.0f;
}

std::shared_ptr<engine::Asset> LoadAssetOperaNull::GetMainAsset() {
  YARV_HOTFIX("LoadAssetOperaNull.GetMainAsset", this);
  // Being done does not mean an asset was found, so callers have to test the result for null.
  return nullptr;
}

std::vector<std::shared_ptr<engine::Asset>> LoadAssetOperaNull::GetAssets() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<engine::Asset>>, "LoadAssetOperaNull.GetAssets", this);
  return {};
}

// ---- LoadAssetOperaStandard ----

LoadAssetOperaStandard::LoadAssetOperaStandard(const std::shared_ptr<engine::AssetBundle>& bundle,
                                               const std::string& assetName, const std::type_info* type)
    : m_request(bundle ? bundle->LoadAssetAsync(assetName, type) : nullptr) {}

// Asks for all the bundle's assets instead of one by name. As in the constructor above, a null
// bundle leaves the request null, which the methods below treat as a finished load with no result.
LoadAssetOperaStandard::LoadAssetOperaStandard(const std::shared_ptr<engine::AssetBundle>& bundle,
                                               const std::type_info* type)
    : m_request(bundle ? bundle->LoadAllAssetsAsync(type) : nullptr) {}

LoadAssetOperaStandard::LoadAssetOperaStandard(const std::shared_ptr<engine::AssetBundle>& bundle)
    : LoadAssetOperaStandard(bundle, nullptr) {}

bool LoadAssetOperaStandard::IsDone() {
  YARV_HOTFIX("LoadAssetOperaStandard.IsDone", this);
  // The null test comes first because a missing request must end the wait; otherwise a loop on
  // MoveNext would never finish.
  return !m_request || m_request->isDone();
}

void LoadAssetOperaStandard::OnReset() { YARV_HOTFIX_VOID("LoadAssetOperaStandard.OnReset", this); }

float LoadAssetOperaStandard::GetProgress() {
  YARV_HOTFIX("LoadAssetOperaStandard.GetProgress", this);
  return m_request ? m_request->progress() : 1.0f;
}

std::shared_ptr<engine::Asset> LoadAssetOperaStandard::GetMainAsset() {
  YARV_HOTFIX("LoadAssetOperaStandard.GetMainAsset", this);
  // Does not wait for the load: it passes on what the request holds at this moment, so poll until
  // IsDone first.
  return m_request ? m_request->asset() : nullptr;
}

std::vector<std::shared_ptr<engine::Asset>> LoadAssetOperaStandard::GetAssets() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<engine::Asset>>, "LoadAssetOperaStandard.GetAssets", this);
  return m_request ? m_request->allAssets() : std::vector<std::shared_ptr<engine::Asset>>{};
}

// ---- LoadLevelOperaStandard ----

LoadLevelOperaStandard::LoadLevelOperaStandard(const std::string& levelName, bool isAdditive)
    : m_request(engine::AssetBundle::LoadSceneAsync(levelName, isAdditive)) {}

bool LoadLevelOperaStandard::IsDone() {
  YARV_HOTFIX("LoadLevelOperaStandard.IsDone", this);
  // A null request counts as done here too, so done alone does not prove that a scene was loaded.
  return !m_request || m_request->isDone();
}

void LoadLevelOperaStandard::OnReset() { YARV_HOTFIX_VOID("LoadLevelOperaStandard.OnReset", this); }

float LoadLevelOperaStandard::GetProgress() {
  YARV_HOTFIX("LoadLevelOperaStandard.GetProgress", this);
  return m_request ? m_request->progress() : 1.0f;
}

std::shared_ptr<engine::Asset> LoadLevelOperaStandard::GetMainAsset() {
  YARV_HOTFIX("LoadLevelOperaStandard.GetMainAsset", this);
  // A scene load yields no asset, so this stays null even after it has finished.
  return nullptr;
}

std::vector<std::shared_ptr<engine::Asset>> LoadLevelOperaStandard::GetAssets() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<engine::Asset>>, "LoadLevelOperaStandard.GetAssets", this);
  return {};
}

std::shared_ptr<engine::SceneLoadOperation> LoadLevelOperaStandard::GetAsyncOpera() {
  YARV_HOTFIX("LoadLevelOperaStandard.GetAsyncOpera", this);
  // The same request that IsDone and GetProgress read, shared with the caller; it can be null.
  return m_request;
}

}  // namespace yarv

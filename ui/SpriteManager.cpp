/*
 * Turns a load path, or a bundle and asset name, into an interface sprite. The path overloads
 * resolve the path through AssetBundleManager and pass the result to the bundle-and-asset
 * overloads, which fetch the object from ResourceLoadManager and take the sprite out of it. The
 * synchronous form returns the sprite, the asynchronous form hands it to a callback. No record of
 * what was loaded is kept here, so the caller has to match its loads with UnloadResource.
 */
#include "ui/SpriteManager.h"

#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/AssetBundle.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpriteRenderer.h"

namespace yarv {

YARV_REGISTER_TYPE(SpriteManager);

namespace {

// Gives null both for a loaded object that is no template and for a template without a sprite;
// neither case is logged here.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::AnyRef& loaded) {
  auto tpl = loaded.As<engine::ObjectTemplate>();
  return tpl ? engine::SpriteRenderer::OfTemplate(*tpl) : nullptr;
}

void LogFailed(const std::string& bundle, const std::string& asset) {
  // The inner Format joins the names into one value for the outer {0}: bundle "base" and asset
  // "Star" give "base:Star".
  LogUtils::LogError(Format("Failed to load sprite {0}", Format("{0}:{1}", bundle, asset)));
}

}  // namespace

int SpriteManager::Priority() const {
  YARV_HOTFIX("SpriteManager.Priority", this);
  return 0;
}

int SpriteManager::ShutDownPriority() const {
  YARV_HOTFIX("SpriteManager.ShutDownPriority", this);
  return 0;
}

bool SpriteManager::EnableUpdate() const {
  YARV_HOTFIX("SpriteManager.EnableUpdate", this);
  return false;
}

void SpriteManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SpriteManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}

void SpriteManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SpriteManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void SpriteManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SpriteManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void SpriteManager::Shutdown() {
  YARV_HOTFIX_VOID("SpriteManager.Shutdown", this);
  engine::AssetBundle::UnloadUnusedAssets();
}

void SpriteManager::Initialize() { YARV_HOTFIX_VOID("SpriteManager.Initialize", this); }

std::shared_ptr<engine::Sprite> SpriteManager::LoadResourceSync(const std::string& _loadPath) {
  // The "_Path" suffix keeps this overload's hot-fix key apart from that of the overload it calls,
  // whose own hook still runs afterwards.
  YARV_HOTFIX_AS(std::shared_ptr<engine::Sprite>, "SpriteManager.LoadResourceSync_Path", this, _loadPath);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(_loadPath, bundle, asset)) return nullptr;
  return LoadResourceSync(bundle, asset);
}

std::shared_ptr<engine::Sprite> SpriteManager::LoadResourceSync(const std::string& _assetBundleName,
                                                                const std::string& _assetName) {
  YARV_HOTFIX_AS(std::shared_ptr<engine::Sprite>, "SpriteManager.LoadResourceSync", this, _assetBundleName,
                 _assetName);
  engine::AnyRef loaded = YarvGame::ResourceLoadManager::Instance()->LoadResource(_assetBundleName, _assetName, false, "");
  if (loaded.IsNull()) {
    LogFailed(_assetBundleName, _assetName);
    return nullptr;
  }
  return SpriteOf(loaded);
}

void SpriteManager::LoadResourceASync(const std::string& _loadPath, SpriteCallback _action) {
  YARV_HOTFIX_VOID("SpriteManager.LoadResourceASync_Path", this, _loadPath, _action);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(_loadPath, bundle, asset)) return;
  LoadResourceASync(bundle, asset, std::move(_action));
}

void SpriteManager::LoadResourceASync(const std::string& _assetBundleName, const std::string& _assetName,
                                      SpriteCallback _action) {
  YARV_HOTFIX_VOID("SpriteManager.LoadResourceASync", this, _assetBundleName, _assetName, _action);
  // The lambda owns copies of both names and the callback, because the load may finish after this
  // call has returned and the caller's strings are gone.
  YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(
      _assetBundleName, _assetName,
      [bundle = _assetBundleName, asset = _assetName, action = std::move(_action)](engine::AnyRef loaded) {
        if (loaded.IsNull()) {
          LogFailed(bundle, asset);
          return;
        }
        // Calling an empty std::function throws, hence the test.
        if (action) action(SpriteOf(loaded));
      },
      "", false);
}

void SpriteManager::UnloadResource(const std::string& _loadPath) {
  YARV_HOTFIX_VOID("SpriteManager.UnloadResource_Path", this, _loadPath);
  // Inited is asked before Instance, and both before the path lookup, so an unload that comes
  // while the bundle manager is not ready ends quietly.
  if (!AssetBundleManager::Inited() || !AssetBundleManager::Instance()->IsInitialized()) return;
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(_loadPath, bundle, asset)) return;
  UnloadResource(bundle, asset);
}

void SpriteManager::UnloadResource(const std::string& _assetBundleName, const std::string& _assetName) {
  YARV_HOTFIX_VOID("SpriteManager.UnloadResource", this, _assetBundleName, _assetName);
  // Tested again because callers can enter through this overload directly.
  if (!AssetBundleManager::Inited() || !AssetBundleManager::Instance()->IsInitialized()) return;
  // References are counted per bundle, so the asset name is not needed for the release.
  YarvGame::ResourceLoadManager::Instance()->UnloadBundle(_assetBundleName);
}

}  // namespace yarv

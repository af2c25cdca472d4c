// Where the local configuration is read from: the file through the asset-bundle manager's
// folders, and the copy inside the settings bundle.
#include <optional>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/Asset.h"
#include "frame/LocalConfigManager.h"

namespace yarv {

namespace {

std::optional<std::string> BundledText(const std::string& bundle, const std::string& asset) {
  auto text = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::TextAsset>(bundle, asset, false);
  if (!text) return std::nullopt;
  return text->text();
}

[[maybe_unused]] const bool kLocalConfigSourcesRegistered = [] {
  LocalConfigManager::AssetSources& sources = LocalConfigManager::Sources();
  sources.filePath = &AssetBundleManager::GetFilePath;
  sources.fileUrl = &AssetBundleManager::GetFileUrl;
  sources.bundledText = &BundledText;
  return true;
}();

}  // namespace

}  // namespace yarv

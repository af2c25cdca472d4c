// The script bundle of the Lua host, loaded through the asset-bundle manager.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "frame/XLuaScriptBundle.h"

namespace yarv {

namespace {

// The script bundle loaded through the asset-bundle manager (which keeps its reference).
class XLuaAssetBundle : public IXLuaScriptBundle {
 public:
  explicit XLuaAssetBundle(std::shared_ptr<engine::AssetBundle> bundle) : m_bundle(std::move(bundle)) {}

  std::optional<std::string> FindTextAsset(std::string_view name) override {
    if (!m_bundle) return std::nullopt;
    auto named = m_bundle->LoadAssetsNamed(name, &typeid(engine::TextAsset));
    if (named.empty()) return std::nullopt;
    return static_cast<const engine::TextAsset&>(*named.back()).bytes();
  }
  bool Contains(std::string_view assetName) const override {
    return m_bundle && (m_bundle->Contains(assetName) || m_bundle->Contains(WithoutBytesExtension(assetName)));
  }
  std::optional<std::string> LoadTextAsset(std::string_view assetName) override {
    if (!m_bundle) return std::nullopt;
    auto text = m_bundle->LoadAsset<engine::TextAsset>(assetName);
    if (!text) text = m_bundle->LoadAsset<engine::TextAsset>(WithoutBytesExtension(assetName));
    if (!text) return std::nullopt;
    return text->bytes();
  }

 private:
  std::shared_ptr<engine::AssetBundle> m_bundle;
};

std::unique_ptr<IXLuaScriptBundle> OpenThroughManager(const std::string& bundleName) {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) return nullptr;
  std::shared_ptr<AssetBundleUnit> unit = manager->LoadBundleSync(bundleName);
  if (!unit || !unit->m_assetBundle) return nullptr;
  return std::make_unique<XLuaAssetBundle>(unit->m_assetBundle);
}

[[maybe_unused]] const bool kXLuaAssetBundleRegistered = [] {
  XLuaAssetBundleOpener() = &OpenThroughManager;
  return true;
}();

}  // namespace

}  // namespace yarv

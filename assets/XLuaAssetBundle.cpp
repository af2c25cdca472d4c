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

  void LoadAllTextAssetsAsync() override {
    if (m_bundle) m_request = m_bundle->LoadAllAssetsAsync(&typeid(engine::TextAsset));
  }
  bool AllTextAssetsLoaded() const override { return m_request && m_request->isDone(); }
  TextAssets LoadedTextAssets() override { return m_request ? Texts(m_request->allAssets()) : TextAssets{}; }
  TextAssets LoadAllTextAssets() override {
    return m_bundle ? Texts(m_bundle->LoadAllAssets(&typeid(engine::TextAsset))) : TextAssets{};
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
  static TextAssets Texts(const std::vector<std::shared_ptr<engine::Asset>>& assets) {
    TextAssets out;
    for (const auto& a : assets)
      if (auto* t = dynamic_cast<const engine::TextAsset*>(a.get())) out.emplace_back(t->Name(), t->bytes());
    return out;
  }

  std::shared_ptr<engine::AssetBundle> m_bundle;
  std::shared_ptr<engine::AssetBundleRequest> m_request;
};

std::unique_ptr<IXLuaScriptBundle> OpenThroughManager(const std::string& bundleName) {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) return nullptr;
  std::shared_ptr<AssetBundleUnit> unit = manager->LoadBundleSync(bundleName);
  if (!unit || !unit->m_assetBundle) return nullptr;
  return std::make_unique<XLuaAssetBundle>(unit->m_assetBundle);
}

[[maybe_unused]] const bool kRegistered = [] {
  XLuaAssetBundleOpener() = &OpenThroughManager;
  return true;
}();

}  // namespace

}  // namespace yarv

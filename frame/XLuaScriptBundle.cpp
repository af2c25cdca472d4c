#include "frame/XLuaScriptBundle.h"

#include <cctype>

#include "assets/AssetBundleManager.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"

namespace yarv {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Bundle assets are named after their files without the extension: "LuaInit.bytes" is "LuaInit".
std::string_view WithoutBytesExtension(std::string_view name) {
  constexpr std::string_view kExt = ".bytes";
  if (name.size() > kExt.size() && SameIgnoringCase(name.substr(name.size() - kExt.size()), kExt))
    name.remove_suffix(kExt.size());
  return name;
}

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

}  // namespace

bool XLuaMemoryBundle::Contains(std::string_view assetName) const {
  for (const auto& [name, bytes] : m_assets)
    if (SameIgnoringCase(name, assetName) || SameIgnoringCase(name, WithoutBytesExtension(assetName))) return true;
  return false;
}

std::optional<std::string> XLuaMemoryBundle::LoadTextAsset(std::string_view assetName) {
  for (const auto& [name, bytes] : m_assets)
    if (SameIgnoringCase(name, assetName) || SameIgnoringCase(name, WithoutBytesExtension(assetName))) return bytes;
  return std::nullopt;
}

std::unique_ptr<IXLuaScriptBundle> OpenXLuaAssetBundle(const std::string& bundleName) {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) return nullptr;
  std::shared_ptr<AssetBundleUnit> unit = manager->LoadBundleSync(bundleName);
  if (!unit || !unit->m_assetBundle) return nullptr;
  return std::make_unique<XLuaAssetBundle>(unit->m_assetBundle);
}

}  // namespace yarv

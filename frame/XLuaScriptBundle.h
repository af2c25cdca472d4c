#pragma once
// The scripts' bundle as the Lua host reads it: text assets by name (looked up ignoring case),
// an asynchronous load of all of them, and a synchronous one.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yarv {

class IXLuaScriptBundle {
 public:
  using TextAssets = std::vector<std::pair<std::string, std::string>>;  // asset name, bytes

  virtual ~IXLuaScriptBundle() = default;
  // Starts loading every text asset.
  virtual void LoadAllTextAssetsAsync() = 0;
  // True once the asynchronous load has finished.
  virtual bool AllTextAssetsLoaded() const = 0;
  // The text assets of the finished asynchronous load.
  virtual TextAssets LoadedTextAssets() = 0;
  // Every text asset, loaded now.
  virtual TextAssets LoadAllTextAssets() = 0;
  virtual bool Contains(std::string_view assetName) const = 0;
  // The bytes of one text asset, or nothing.
  virtual std::optional<std::string> LoadTextAsset(std::string_view assetName) = 0;
};

// Opens a script bundle by name; null when it cannot be loaded.
using XLuaBundleOpener = std::function<std::unique_ptr<IXLuaScriptBundle>(const std::string& bundleName)>;

// A bundle held in memory (tests, tools): the asynchronous load finishes when Finish is called.
class XLuaMemoryBundle : public IXLuaScriptBundle {
 public:
  explicit XLuaMemoryBundle(TextAssets assets) : m_assets(std::move(assets)) {}

  void LoadAllTextAssetsAsync() override { m_started = true; }
  bool AllTextAssetsLoaded() const override { return m_started && m_finished; }
  TextAssets LoadedTextAssets() override { return m_assets; }
  TextAssets LoadAllTextAssets() override {
    ++m_syncLoads;
    return m_assets;
  }
  bool Contains(std::string_view assetName) const override;
  std::optional<std::string> LoadTextAsset(std::string_view assetName) override;

  void Finish() { m_finished = true; }
  bool Started() const { return m_started; }
  int SyncLoads() const { return m_syncLoads; }

 private:
  TextAssets m_assets;
  bool m_started = false;
  bool m_finished = false;
  int m_syncLoads = 0;
};

// Bundle assets are named after their files without the extension: "LuaInit.bytes" is "LuaInit".
std::string_view WithoutBytesExtension(std::string_view name);

// The opener of the script bundle through the asset-bundle manager, filled by the asset layer
// (assets/XLuaAssetBundle.cpp) when the program loads.
XLuaBundleOpener& XLuaAssetBundleOpener();
// Opens through that slot (the client's default opener); while it is empty, logs once and
// opens nothing.
std::unique_ptr<IXLuaScriptBundle> OpenXLuaAssetBundle(const std::string& bundleName);

}  // namespace yarv

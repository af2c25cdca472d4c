#pragma once
// The scripts' bundle as the Lua host reads it: text assets by name (looked up ignoring case),
// each read when it is first asked for.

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
  // The bytes of the last text asset named `name` (ignoring case), reading only the assets of
  // that name; nothing when there is none.
  virtual std::optional<std::string> FindTextAsset(std::string_view name) = 0;
  // True when an asset is named `assetName`, or `assetName` without ".bytes" (ignoring case).
  virtual bool Contains(std::string_view assetName) const = 0;
  // The bytes of the first text asset named so, or nothing.
  virtual std::optional<std::string> LoadTextAsset(std::string_view assetName) = 0;
};

// Opens a script bundle by name; null when it cannot be loaded.
using XLuaBundleOpener = std::function<std::unique_ptr<IXLuaScriptBundle>(const std::string& bundleName)>;

// A bundle held in memory (tests, tools); counts the assets it is asked to read.
class XLuaMemoryBundle : public IXLuaScriptBundle {
 public:
  explicit XLuaMemoryBundle(TextAssets assets) : m_assets(std::move(assets)) {}

  std::optional<std::string> FindTextAsset(std::string_view name) override;
  bool Contains(std::string_view assetName) const override;
  std::optional<std::string> LoadTextAsset(std::string_view assetName) override;

  // The assets read so far, by name, in the order asked.
  const std::vector<std::string>& Reads() const { return m_reads; }

 private:
  TextAssets m_assets;
  std::vector<std::string> m_reads;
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

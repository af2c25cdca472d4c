/*
 * Looks up script assets by name with case ignored, in a bundle held in memory or through an
 * opener installed at run time. The memory bundle's two readers differ when names repeat: one
 * takes the last match, the other the first. Both record the stored name, not the one asked for,
 * in a shared list of reads.
 */
#include "frame/XLuaScriptBundle.h"

#include <cctype>

#include "core/LogUtils.h"

namespace yarv {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string_view WithoutBytesExtension(std::string_view name) {
  constexpr std::string_view kExt = ".bytes";
  // The strict size test keeps a name that is nothing but the extension: ".bytes" stays whole,
  // while "LuaInit.BYTES" becomes "LuaInit".
  if (name.size() > kExt.size() && SameIgnoringCase(name.substr(name.size() - kExt.size()), kExt))
    name.remove_suffix(kExt.size());
  return name;
}

bool XLuaMemoryBundle::Contains(std::string_view assetName) const {
  for (const auto& [name, bytes] : m_assets)
    if (SameIgnoringCase(name, assetName) || SameIgnoringCase(name, WithoutBytesExtension(assetName))) return true;
  return false;
}

std::optional<std::string> XLuaMemoryBundle::FindTextAsset(std::string_view name) {
  const std::pair<std::string, std::string>* found = nullptr;
  // There is no early exit, so a later duplicate wins: with "A" then "a" stored, either spelling
  // gives the second.
  for (const auto& asset : m_assets)
    if (SameIgnoringCase(asset.first, name)) found = &asset;
  if (!found) return std::nullopt;
  m_reads.push_back(found->first);
  return found->second;
}

std::optional<std::string> XLuaMemoryBundle::LoadTextAsset(std::string_view assetName) {
  for (const auto& [name, bytes] : m_assets) {
    if (SameIgnoringCase(name, assetName) || SameIgnoringCase(name, WithoutBytesExtension(assetName))) {
      m_reads.push_back(name);
      return bytes;
    }
  }
  return std::nullopt;
}

XLuaBundleOpener& XLuaAssetBundleOpener() {
  // Built on the first call, so another source's static initializer can fill it whatever the
  // initialization order.
  static XLuaBundleOpener opener;
  return opener;
}

std::unique_ptr<IXLuaScriptBundle> OpenXLuaAssetBundle(const std::string& bundleName) {
  const XLuaBundleOpener& opener = XLuaAssetBundleOpener();
  if (!opener) {
    // One flag serves all bundle names, so after the first failure other names return null
    // silently.
    static bool logged = false;
    if (!logged) LogUtils::LogError("XLua", "no asset layer opens the script bundle " + bundleName);
    logged = true;
    return nullptr;
  }
  return opener(bundleName);
}

}  // namespace yarv

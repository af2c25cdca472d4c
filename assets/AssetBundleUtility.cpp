/*
 * Builds the strings by which bundles and their files are found: streaming-assets addresses,
 * category folders, platform folders and the pool key of an asset. The functions keep no state.
 * Those without a platform argument fill in AssetDefine::kPlatform and, where needed, a path from
 * the running engine's App, then hand over to the variant that takes them. Unmatched input gives
 * an empty string or a fallback value and no error, so a caller has to check what it gets.
 */
#include "assets/AssetBundleUtility.h"

#include <algorithm>
#include <cctype>

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Paths.h"

namespace yarv {

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---- AssetDefine ----

std::string AssetDefine::StreamingAssetsFor(AssetPlatform platform, const std::string& streamingAssetsPath) {
  YARV_HOTFIX("AssetDefine.StreamingAssetsFor", platform, streamingAssetsPath);
  switch (platform) {
    case AssetPlatform::Android:
    case AssetPlatform::IPhonePlayer: return streamingAssetsPath;
    default: return "file://" + streamingAssetsPath;
  }
}

std::string AssetDefine::StreamingAssets() {
  YARV_HOTFIX("AssetDefine.StreamingAssets");
  return StreamingAssetsFor(kPlatform, engine::Engine::Current().App().streamingAssetsPath);
}

std::string AssetDefine::GetStreamingUrlFor(AssetPlatform platform, const std::string& streamingAssetsPath,
                                            const std::string& fileName) {
  YARV_HOTFIX("AssetDefine.GetStreamingUrlFor", platform, streamingAssetsPath, fileName);
  const std::string joined = engine::Paths::Combine(streamingAssetsPath, fileName);
  switch (platform) {
    case AssetPlatform::OSXEditor:
    case AssetPlatform::WindowsPlayer:
    case AssetPlatform::WindowsEditor:
    case AssetPlatform::IPhonePlayer: return "file://" + joined;
    case AssetPlatform::Android: return joined;
    default: return std::string();
  }
}

std::string AssetDefine::GetStreamingUrl(const std::string& fileName) {
  YARV_HOTFIX("AssetDefine.GetStreamingUrl", fileName);
  return GetStreamingUrlFor(kPlatform, engine::Engine::Current().App().streamingAssetsPath, fileName);
}

// ---- AssetBundles::Utility ----

namespace AssetBundles {

std::string Utility::FixedUniqueAssetName(const std::string& assetBundleName, const std::string& assetName) {
  YARV_HOTFIX("Utility.FixedUniqueAssetName", assetBundleName, assetName);
  // Only the bundle part is lower-cased, so asset names stay case-sensitive: "Audio/Bgm" and
  // "Town" give "audio/bgm:Town". The result is empty only when both parts are empty.
  std::string out = Lower(assetBundleName);
  if (!assetName.empty()) out += ":" + assetName;
  return out;
}

std::string Utility::FixAssetBundleName(const std::string& assetName, ResourcePathDefine resefine) {
  YARV_HOTFIX("Utility.FixAssetBundleName", assetName, resefine);
  if (assetName.empty()) return assetName;
  // Stays in effect for a value outside the enumeration. No check is made for a folder already in
  // the name, so "ui/main" with ui gives "ui/ui/main".
  const char* folder = "ui";
  switch (resefine) {
    case ResourcePathDefine::ui: folder = "ui"; break;
    case ResourcePathDefine::actors: folder = "actors"; break;
    case ResourcePathDefine::maps: folder = "maps"; break;
    case ResourcePathDefine::settings: folder = "settings"; break;
  }
  return std::string(folder) + "/" + assetName;
}

std::string Utility::GetPlatformForAssetBundles(AssetPlatform platform) {
  YARV_HOTFIX("Utility.GetPlatformForAssetBundles", platform);
  switch (platform) {
    case AssetPlatform::OSXPlayer: return "OSX";
    case AssetPlatform::WindowsPlayer: return "Windows";
    case AssetPlatform::IPhonePlayer: return "iOS";
    case AssetPlatform::Android: return "Android";
    case AssetPlatform::WebGLPlayer: return "WebGL";
    default: return std::string();
  }
}

std::string Utility::GetPlatformName() {
  YARV_HOTFIX("Utility.GetPlatformName");
  return GetPlatformForAssetBundles(AssetDefine::kPlatform);
}

std::string Utility::SyncBaseDownloadingPathPrefix() {
  YARV_HOTFIX("Utility.SyncBaseDownloadingPathPrefix");
  return engine::Engine::Current().App().dataPath + "!assets";
}

std::string Utility::GetTargetAssetPathWithExtension(const std::vector<std::string>& pathSet,
                                                     const std::string& targetAssetName) {
  YARV_HOTFIX("Utility.GetTargetAssetPathWithExtension", pathSet, targetAssetName);
  if (pathSet.empty()) return std::string();
  if (!targetAssetName.empty()) {
    // Both sides are lower-cased, so "ui/Main" finds "Assets/NetAssetBudles/UI/Main.prefab", and
    // the path is returned in its own casing. Only the beginning has to match, so the order of
    // pathSet decides when several paths begin alike.
    const std::string prefix = Lower(std::string(ResourcesMode_Editor_SrcPath) + targetAssetName);
    for (const auto& p : pathSet)
      if (Lower(p).starts_with(prefix)) return p;
  }
  return pathSet.front();
}

}  // namespace AssetBundles

}  // namespace yarv

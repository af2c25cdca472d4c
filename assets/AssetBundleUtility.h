#pragma once
// Names, folders and addresses of the asset bundles, and the load stopwatches.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/LoaderWatch.h"

namespace yarv {

// The platforms whose file addresses and bundle folders differ.
enum class AssetPlatform { Android, IPhonePlayer, OSXEditor, OSXPlayer, WindowsEditor, WindowsPlayer, WebGLPlayer, LinuxPlayer };

class AssetDefine {
 public:
  // The platform this client runs on (the headless player).
  static constexpr AssetPlatform kPlatform = AssetPlatform::LinuxPlayer;
  static constexpr int Version = 1;
  static constexpr std::string_view ManifestName = "AssetBundleManifest";
  static constexpr std::string_view ResourceControllerPath = "Controllers/";
  // The file name of the manifest bundle.
  static constexpr std::string_view ManifestFile = "StreamingAssets";

  // The streaming-assets folder on mobile and console platforms, else "file://" and the folder.
  static std::string StreamingAssets();
  static std::string StreamingAssetsFor(AssetPlatform platform, const std::string& streamingAssetsPath);
  // The address of the manifest bundle file.
  static std::string ManifestPath();
  static std::string GetStreamingUrl(const std::string& fileName);
  static std::string GetStreamingUrlFor(AssetPlatform platform, const std::string& streamingAssetsPath,
                                        const std::string& fileName);
};

namespace AssetBundles {

enum class ResourcePathDefine { ui = 0, actors = 1, maps = 2, settings = 3 };

class Utility {
 public:
  static constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";
  static constexpr std::string_view ResourcesMode_Editor_SrcPath = "Assets/NetAssetBudles/";
  static constexpr std::string_view ResourcesMode_Editor_Folder = "NetAssetBudles";
  static constexpr std::string_view Resources_Movie_Path = "Assets/NetAssetBudles/Movie/";

  // The pool key of an asset: the lower-cased bundle name, then ":" and the asset name when
  // there is one.
  static std::string FixedUniqueAssetName(const std::string& assetBundleName, const std::string& assetName);
  // The category's folder ("actors/") in front of the name; empty stays empty.
  static std::string FixAssetBundleName(const std::string& assetName, ResourcePathDefine resefine);
  // The bundle folder name of the running platform (empty when it has none).
  static std::string GetPlatformName();
  static std::string GetPlatformForAssetBundles(AssetPlatform platform);
  static std::string SyncBaseDownloadingPathPrefix();
  static std::string GetTargetAssetPathWithExtension(const std::vector<std::string>& pathSet,
                                                     const std::string& targetAssetName);
};

}  // namespace AssetBundles


}  // namespace yarv

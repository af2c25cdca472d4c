// Feeds arbitrary bytes to the bundle reader: open, list, load every asset (each type's reader)
// and walk the manifest's dependencies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Asset.h"
#include "engine/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto bundle = engine::AssetBundle::LoadFromMemory(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!bundle) return 0;
  (void)bundle->GetAllAssetNames();
  (void)bundle->mainAsset();
  for (const auto& asset : bundle->LoadAllAssets()) {
    if (auto* manifest = dynamic_cast<engine::AssetBundleManifest*>(asset.get())) {
      for (const auto& name : manifest->GetAllAssetBundles()) (void)manifest->GetAllDependencies(name);
    }
  }
  bundle->Unload(true);
  return 0;
}

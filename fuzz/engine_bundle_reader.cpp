// Feeds arbitrary bytes to the bundle reader: open, list, load every asset (each type's reader)
// and walk the manifest's dependencies; data assets also go through the client's data readers
// (the stage catalogue, its two authoring lists and the preload configurations).
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/Preloadcfg.h"
#include "core/LogUtils.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "fightview/StageUsageSetting.h"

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
    if (auto* record = dynamic_cast<engine::DataAsset*>(asset.get())) {
      // Each reader takes any data type: a record of another type is refused.
      for (const std::string& type :
           {std::string(yarv::Preloadcfg::kDataType), std::string(yarv::StageUsageSetting::kDataType),
            std::string(yarv::StageUsageBattleType::kDataType), std::string(yarv::CreatureDefineSetting::kDataType)}) {
        engine::DataAsset typed = *record;
        typed.dataType = type;
        if (auto cfg = yarv::Preloadcfg::FromAsset(typed, error))
          for (const auto& entry : cfg->m_abResList) (void)yarv::Preloadcfg::NormaliseEntry(entry);
        if (auto setting = yarv::StageUsageSetting::FromAsset(typed, error))
          for (const auto& usage : setting->stageUsages) (void)usage.GetEnterActorDefines();
        (void)yarv::StageUsageBattleType::FromAsset(typed, error);
        (void)yarv::CreatureDefineSetting::FromAsset(typed, error);
      }
    }
  }
  bundle->Unload(true);
  // What the readers logged is let go, so that libFuzzer's per-input leak check finds nothing kept.
  yarv::LogUtils::Sink().Clear();
  return 0;
}

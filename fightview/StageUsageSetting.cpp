// The stage usage setting's reader, apart from its loader so that the fuzz target links it alone.
#include <algorithm>

#include "core/HotFix.h"
#include "fightview/ActorTimeLineStage.h"

namespace yarv {

std::shared_ptr<StageUsageSetting> StageUsageSetting::FromAsset(const engine::DataAsset& asset, std::string& error) {
  YARV_HOTFIX("StageUsageSetting.FromAsset", &asset, error);
  if (asset.dataType != kDataType) {
    error = "not a " + std::string(kDataType) + ": " + asset.dataType;
    return nullptr;
  }
  auto setting = std::make_shared<StageUsageSetting>();
  if (!engine::FromJsonValue(asset.data, *setting, error)) return nullptr;
  const size_t n = std::min(setting->stageNames.size(), setting->stageUsages.size());
  setting->stageNames.resize(n);
  setting->stageUsages.resize(n);
  return setting;
}

}  // namespace yarv

#include "fightview/ActorTimeLineStage.h"

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/Singleton.h"

namespace yarv {

namespace {
struct StageUsageState {
  bool read = false;
  std::shared_ptr<StageUsageSetting> setting;
};
}  // namespace

std::shared_ptr<StageUsageSetting> ActorTimeLineStage::stageUsageSetting() {
  YARV_HOTFIX("ActorTimeLineStage.stageUsageSetting");
  auto& s = detail::ResettableState<StageUsageState>();
  if (s.read) return s.setting;
  s.read = true;
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  auto asset = loader ? loader->LoadResource<engine::DataAsset>(std::string(kSettingPath), false) : nullptr;
  if (!asset) {
    LogUtils::LogError("stage usage setting missing: " + std::string(kSettingPath));
    return nullptr;
  }
  std::string error;
  s.setting = StageUsageSetting::FromAsset(*asset, error);
  if (!s.setting) LogUtils::LogError("stage usage setting unreadable: " + error);
  return s.setting;
}

}  // namespace yarv

#include "fightview/ActorTimeLineStage.h"

#include <algorithm>

#include "core/HotFix.h"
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
  s.setting = StageUsageSerializer::GetInstance<StageUsageSetting>();
  return s.setting;
}

std::shared_ptr<ActorTimeLineStage::UsableStages> ActorTimeLineStage::GetUsableStageInfos(const std::string& usageType,
                                                                                          const std::string& mapName) {
  YARV_HOTFIX("ActorTimeLineStage.GetUsableStageInfos", usageType, mapName);
  const std::shared_ptr<StageUsageSetting> setting = stageUsageSetting();
  if (!setting) return nullptr;
  auto found = std::make_shared<UsableStages>();
  const size_t n = std::min(setting->stageNames.size(), setting->stageUsages.size());
  for (size_t i = 0; i < n; ++i) {
    const StageUsage& usage = setting->stageUsages[i];
    if (usage.UsableFor(usageType, mapName)) found->Set(setting->stageNames[i], usage);
  }
  return found;
}

}  // namespace yarv

#pragma once
// The actor timeline stage, as far as it exists yet: the stage catalogue (StageUsageSetting,
// read from the "settings" bundle on first access and kept) and its search by usage type and
// map.

#include <memory>
#include <string>
#include <string_view>

#include "containers/Dictionary.h"
#include "fightview/StageUsageSetting.h"

namespace yarv {

class ActorTimeLineStage {
 public:
  static constexpr std::string_view kTypeName = "ActorTimeLineStage";
  // Where the catalogue is read from.
  static constexpr std::string_view kSettingPath = "settings/StageUsageSetting";
  using UsableStages = Container::Dictionary<std::string, StageUsage>;

  // The catalogue, read on the first access (a failed read is logged once); null when it cannot
  // be read. The read's bundle reference is kept.
  static std::shared_ptr<StageUsageSetting> stageUsageSetting();
  // The catalogue's stages that serve the usage type on the map ("ALL": any map), by stage name
  // in catalogue order; a name listed twice holds the later record at the earlier place. Null
  // without a catalogue.
  static std::shared_ptr<UsableStages> GetUsableStageInfos(const std::string& usageType, const std::string& mapName);
};

}  // namespace yarv

#pragma once
// The timeline's stage usage setting: which stages (timeline stage objects, by load path) serve
// which usage types in which scenes, and the name of each stage's preload configuration. It is
// a data asset "StageUsageSetting" of the "settings" bundle, read on first access and kept.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Json.h"

namespace yarv {

struct StageUsage {
  std::string m_preloadCfgName;               // may be empty
  std::vector<std::string> stageUsageTypes;   // usage type names
  bool useToAllMap = false;
  std::vector<std::string> usageMaps;         // scene names

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_preloadCfgName", &StageUsage::m_preloadCfgName),
                           engine::JsonField("stageUsageTypes", &StageUsage::stageUsageTypes),
                           engine::JsonField("useToAllMap", &StageUsage::useToAllMap),
                           engine::JsonField("usageMaps", &StageUsage::usageMaps));
  }
};

struct StageUsageSetting {
  static constexpr std::string_view kDataType = "StageUsageSetting";

  std::vector<std::string> stageNames;    // stage load paths
  std::vector<StageUsage> stageUsages;    // one per stage name, in the same order

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("stageNames", &StageUsageSetting::stageNames),
                           engine::JsonField("stageUsages", &StageUsageSetting::stageUsages));
  }

  // The setting a data asset holds; null (with `error`) for an asset of another data type or a
  // record that does not read. Lists of different lengths are cut to the shorter one.
  [[nodiscard]] static std::shared_ptr<StageUsageSetting> FromAsset(const engine::DataAsset& asset, std::string& error);
};

class ActorTimeLineStage {
 public:
  static constexpr std::string_view kTypeName = "ActorTimeLineStage";
  // Where the setting is read from.
  static constexpr std::string_view kSettingPath = "settings/StageUsageSetting";

  // The stage usage setting, read from the "settings" bundle on the first access (a failed read
  // is logged once); null when it cannot be read. The read's bundle reference is kept.
  static std::shared_ptr<StageUsageSetting> stageUsageSetting();
};

}  // namespace yarv

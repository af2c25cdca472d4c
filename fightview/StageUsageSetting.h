#pragma once
// The stage catalogue: which timeline stages (by load path) exist, which usage types (battle
// types) each serves on which maps, the define tags of its actor slots, its preload
// configuration and sub-usage type; and the two authoring lists of the same family. Each is a
// data asset (our own JSON record) of the "settings" bundle, loaded as "settings/" + its type
// name.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/JsonUtilitySerialization.h"
#include "core/HotFix.h"
#include "engine/Asset.h"
#include "engine/Json.h"

namespace yarv {

struct StageUsage {
  static constexpr std::string_view kTypeName = "StageUsage";

  std::string m_preloadCfgName;                 // may be empty
  std::vector<std::string> stageUsageTypes;     // usage types the stage serves
  bool useToAllMap = true;
  std::vector<std::string> usageMaps;           // maps it may be used on without useToAllMap
  std::vector<std::string> enterActorDefines;   // per actor slot: define tags joined by ";"
  std::string subUsageType;                     // matched against a scene's area stage names

  void AddNewMap(const std::string& name);
  void DeleteMap(const std::string& name);
  void AddNewUsageType(const std::string& name);
  void DeleteUsageType(const std::string& name);
  // Per slot, its tags split at ";" (an empty entry gives one empty tag).
  [[nodiscard]] std::vector<std::vector<std::string>> GetEnterActorDefines() const;
  // Serves the usage type (exact match) on the map; "ALL" stands for every map.
  [[nodiscard]] bool UsableFor(const std::string& usageType, const std::string& mapName) const;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_preloadCfgName", &StageUsage::m_preloadCfgName),
                           engine::JsonField("stageUsageTypes", &StageUsage::stageUsageTypes),
                           engine::JsonField("useToAllMap", &StageUsage::useToAllMap),
                           engine::JsonField("usageMaps", &StageUsage::usageMaps),
                           engine::JsonField("enterActorDefines", &StageUsage::enterActorDefines),
                           engine::JsonField("subUsageType", &StageUsage::subUsageType));
  }
};

class StageUsageSetting : public ContainerUtilities::CustomScriptableObject {
 public:
  static constexpr std::string_view kTypeName = "StageUsageSetting";
  static constexpr std::string_view kDataType = "StageUsageSetting";

  std::vector<std::string> stageNames;    // stage load paths
  std::vector<StageUsage> stageUsages;    // one per stage name, in the same order

  // Replaces the usage at the name's first index, or appends both.
  void SetStageInfo(const std::string& name, const StageUsage& usage);
  // Removes the index from each list long enough to have it.
  void RemoveAt(int32_t index);

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("stageNames", &StageUsageSetting::stageNames),
                           engine::JsonField("stageUsages", &StageUsageSetting::stageUsages));
  }

  // The setting a data asset holds; null (with `error`) for an asset of another data type or a
  // record that does not read. Lists of different lengths are cut to the shorter one (logged).
  [[nodiscard]] static std::shared_ptr<StageUsageSetting> FromAsset(const engine::DataAsset& asset, std::string& error);
};

class StageUsageBattleType : public ContainerUtilities::CustomScriptableObject {
 public:
  static constexpr std::string_view kTypeName = "StageUsageBattleType";
  static constexpr std::string_view kDataType = "StageUsageBattleType";
  std::vector<std::string> battleTypeEnums;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("battleTypeEnums", &StageUsageBattleType::battleTypeEnums));
  }
  [[nodiscard]] static std::shared_ptr<StageUsageBattleType> FromAsset(const engine::DataAsset& asset, std::string& error);
};

class CreatureDefineSetting : public ContainerUtilities::CustomScriptableObject {
 public:
  static constexpr std::string_view kTypeName = "CreatureDefineSetting";
  static constexpr std::string_view kDataType = "CreatureDefineSetting";
  std::vector<std::string> creatureDefines;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("creatureDefines", &CreatureDefineSetting::creatureDefines));
  }
  [[nodiscard]] static std::shared_ptr<CreatureDefineSetting> FromAsset(const engine::DataAsset& asset, std::string& error);
};

struct StringArray {
  std::vector<std::string> datas;
  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("datas", &StringArray::datas)); }
};

class StageUsageSerializer {
 public:
  static constexpr std::string_view kTypeName = "StageUsageSerializer";
  static constexpr std::string_view TimeLineSavePath = "Assets/NetAssetBudles/settings/TimeLine";
  static constexpr std::string_view RunTimeLoadPath = "settings/";

  class SettingCache {
   public:
    const std::string& SavePath() const;
    void set_SavePath(std::string value);

   private:
    std::string m_savePath;
  };

  // By asset type name: StageUsageSetting, StageUsageBattleType, CreatureDefineSetting.
  static std::map<std::string, SettingCache, std::less<>>& SettingCaches();
  // The cache entry of the type named, or null (warned) for a type without one.
  static SettingCache* GetSettingCache(std::string_view typeName);
  template <class T>
  static SettingCache* GetSettingCache() {
    YARV_HOTFIX_AS(SettingCache*, "StageUsageSerializer.GetSettingCache_T", std::string(T::kTypeName));
    return GetSettingCache(T::kTypeName);
  }
  // The asset loaded as RunTimeLoadPath + T's name, without an instance; null outside the
  // run-time mode, for a type without a cache entry, or when it does not load or read (logged).
  template <class T>
  static std::shared_ptr<T> GetInstance();
};

extern template std::shared_ptr<StageUsageSetting> StageUsageSerializer::GetInstance<StageUsageSetting>();
extern template std::shared_ptr<StageUsageBattleType> StageUsageSerializer::GetInstance<StageUsageBattleType>();
extern template std::shared_ptr<CreatureDefineSetting> StageUsageSerializer::GetInstance<CreatureDefineSetting>();

}  // namespace yarv

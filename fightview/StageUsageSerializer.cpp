/*
 * Loads the stage catalogue and the two authoring lists through the resource loader, by type name.
 * GetInstance first asks the table behind SettingCaches whether the type is known, then loads the
 * data asset and hands it to the type's own FromAsset. The table is one function-level static,
 * shared by its callers through a mutable reference.
 */
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fightview/StageUsageSetting.h"
#include "frame/CommonGlobal.h"

namespace yarv {

const std::string& StageUsageSerializer::SettingCache::SavePath() const {
  YARV_HOTFIX_AS(const std::string&, "StageUsageSerializer.SettingCache.SavePath", this);
  return m_savePath;
}

void StageUsageSerializer::SettingCache::set_SavePath(std::string value) {
  YARV_HOTFIX_VOID("StageUsageSerializer.SettingCache.set_SavePath", this, value);
  m_savePath = std::move(value);
}

std::map<std::string, StageUsageSerializer::SettingCache, std::less<>>& StageUsageSerializer::SettingCaches() {
  using Map = std::map<std::string, SettingCache, std::less<>>;
  YARV_HOTFIX_AS(Map&, "StageUsageSerializer.SettingCaches");
  static Map caches = [] {
    Map m;
    for (std::string_view type : {StageUsageSetting::kTypeName, StageUsageBattleType::kTypeName,
                                  CreatureDefineSetting::kTypeName})
      m[std::string(type)].set_SavePath(std::string(TimeLineSavePath));
    return m;
  }();
  return caches;
}

StageUsageSerializer::SettingCache* StageUsageSerializer::GetSettingCache(std::string_view typeName) {
  YARV_HOTFIX_AS(SettingCache*, "StageUsageSerializer.GetSettingCache", std::string(typeName));
  auto& caches = SettingCaches();
  // The map's std::less<> allows the search with the string_view itself, without building a
  // string.
  auto it = caches.find(typeName);
  if (it != caches.end()) return &it->second;
  LogUtils::LogWarning("The SettingCache is not exists! " + std::string(typeName));
  return nullptr;
}

template <class T>
std::shared_ptr<T> StageUsageSerializer::GetInstance() {
  YARV_HOTFIX("StageUsageSerializer.GetInstance", std::string(T::kTypeName));
  // The entry only decides whether the type is served; its save path plays no part in the load,
  // which for StageUsageSetting reads "settings/StageUsageSetting".
  if (!CommonGlobal::GlobalVariable::isRuntimeMode() || !GetSettingCache<T>()) return nullptr;
  const std::string path = std::string(RunTimeLoadPath) + std::string(T::kTypeName);
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  auto asset = loader ? loader->LoadResource<engine::DataAsset>(path, false) : nullptr;
  if (!asset) {
    LogUtils::LogError("setting missing: " + path);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<T> out = T::FromAsset(*asset, error);
  if (!out) LogUtils::LogError("setting unreadable: " + path + ": " + error);
  return out;
}

// The template's body is in this source file, so another setting type needs its own instantiation
// here and an entry in SettingCaches; without the entry GetInstance returns null.
template std::shared_ptr<StageUsageSetting> StageUsageSerializer::GetInstance<StageUsageSetting>();
template std::shared_ptr<StageUsageBattleType> StageUsageSerializer::GetInstance<StageUsageBattleType>();
template std::shared_ptr<CreatureDefineSetting> StageUsageSerializer::GetInstance<CreatureDefineSetting>();

}  // namespace yarv

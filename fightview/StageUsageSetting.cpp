// The stage catalogue's records and readers, apart from their loader so that the fuzz target
// links them alone.
#include "fightview/StageUsageSetting.h"

#include <algorithm>
#include <tuple>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

namespace {
// Shared by the three FromAsset readers. The data type is compared before the record is touched,
// so an asset of another kind is refused with both type names in the error.
template <class T>
std::shared_ptr<T> Read(const engine::DataAsset& asset, std::string& error) {
  if (asset.dataType != T::kDataType) {
    error = "not a " + std::string(T::kDataType) + ": " + asset.dataType;
    return nullptr;
  }
  if (!asset.data.is_object()) {
    error = std::string(T::kDataType) + ": not an object";
    return nullptr;
  }
  // Field by field: the asset classes are engine objects, which cannot be assigned whole.
  auto out = std::make_shared<T>();
  bool ok = true;
  // The fold visits the fields in JsonFields order and skips the rest once ok is false, so error
  // keeps the message of the first bad field. A partly filled object is then dropped by returning
  // null.
  std::apply(
      [&](const auto&... field) {
        ((ok = ok && engine::ReadMember(asset.data, std::string(field.name), (*out).*(field.member), error)), ...);
      },
      T::JsonFields());
  return ok ? out : nullptr;
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// Erases one occurrence. AddOnce adds no duplicate, but a loaded list may hold one, and its later
// copy then stays.
void RemoveFirst(std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) list.erase(it);
}

bool Holds(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

void StageUsage::AddNewMap(const std::string& name) {
  YARV_HOTFIX_VOID("StageUsage.AddNewMap", this, name);
  AddOnce(usageMaps, name);
}

void StageUsage::DeleteMap(const std::string& name) {
  YARV_HOTFIX_VOID("StageUsage.DeleteMap", this, name);
  RemoveFirst(usageMaps, name);
}

void StageUsage::AddNewUsageType(const std::string& name) {
  YARV_HOTFIX_VOID("StageUsage.AddNewUsageType", this, name);
  AddOnce(stageUsageTypes, name);
}

void StageUsage::DeleteUsageType(const std::string& name) {
  YARV_HOTFIX_VOID("StageUsage.DeleteUsageType", this, name);
  RemoveFirst(stageUsageTypes, name);
}

std::vector<std::vector<std::string>> StageUsage::GetEnterActorDefines() const {
  using Lists = std::vector<std::vector<std::string>>;
  YARV_HOTFIX_AS(Lists, "StageUsage.GetEnterActorDefines", this);
  Lists out;
  out.reserve(enterActorDefines.size());
  for (const std::string& entry : enterActorDefines) {
    std::vector<std::string> tags;
    size_t start = 0;
    // Each turn takes the text up to the next ";" and the last takes the rest: "a;;b" gives "a",
    // "" and "b", and "a;" gives "a" and "". Empty tags are kept, so positions do not shift.
    while (true) {
      const size_t end = entry.find(';', start);
      tags.push_back(entry.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    out.push_back(std::move(tags));
  }
  return out;
}

// The usage type is tested first, so not even "ALL" passes for a type the stage lacks. With
// useToAllMap false and usageMaps holding "m1", the names "m1" and "ALL" pass and "m2" fails.
bool StageUsage::UsableFor(const std::string& usageType, const std::string& mapName) const {
  YARV_HOTFIX("StageUsage.UsableFor", this, usageType, mapName);
  if (!Holds(stageUsageTypes, usageType)) return false;
  return useToAllMap || Holds(usageMaps, mapName) || mapName == "ALL";
}

void StageUsageSetting::SetStageInfo(const std::string& name, const StageUsage& usage) {
  YARV_HOTFIX_VOID("StageUsageSetting.SetStageInfo", this, name, usage);
  auto it = std::find(stageNames.begin(), stageNames.end(), name);
  // For an absent name this equals stageNames.size(), which could still be a valid index into a
  // longer stageUsages, so the bounds test alone would not do.
  const size_t index = static_cast<size_t>(it - stageNames.begin());
  if (it != stageNames.end() && index < stageUsages.size()) {
    stageUsages[index] = usage;
    return;
  }
  if (it != stageNames.end()) return;  // a name without its usage: the lists stay parallel
  stageNames.push_back(name);
  stageUsages.push_back(usage);
}

// Each list is checked against its own length, since both are public and may differ: with 3 names
// and 2 usages, index 2 removes a name only. A negative or too large index changes nothing.
void StageUsageSetting::RemoveAt(int32_t index) {
  YARV_HOTFIX_VOID("StageUsageSetting.RemoveAt", this, index);
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  if (i < stageNames.size()) stageNames.erase(stageNames.begin() + index);
  if (i < stageUsages.size()) stageUsages.erase(stageUsages.begin() + index);
}

std::shared_ptr<StageUsageSetting> StageUsageSetting::FromAsset(const engine::DataAsset& asset, std::string& error) {
  YARV_HOTFIX("StageUsageSetting.FromAsset", &asset, error);
  auto setting = Read<StageUsageSetting>(asset, error);
  if (!setting) return nullptr;
  const size_t n = std::min(setting->stageNames.size(), setting->stageUsages.size());
  if (setting->stageNames.size() != n || setting->stageUsages.size() != n) {
    // Logged before the cut, so the message shows the lengths as loaded: 5 names and 3 usages give
    // n = 3, and the last two names go.
    LogUtils::LogErrorFormat("StageUsageSetting: {0} stage names but {1} usages; read up to {2}",
                             setting->stageNames.size(), setting->stageUsages.size(), n);
    setting->stageNames.resize(n);
    setting->stageUsages.resize(n);
  }
  return setting;
}

std::shared_ptr<StageUsageBattleType> StageUsageBattleType::FromAsset(const engine::DataAsset& asset, std::string& error) {
  YARV_HOTFIX("StageUsageBattleType.FromAsset", &asset, error);
  return Read<StageUsageBattleType>(asset, error);
}

std::shared_ptr<CreatureDefineSetting> CreatureDefineSetting::FromAsset(const engine::DataAsset& asset, std::string& error) {
  YARV_HOTFIX("CreatureDefineSetting.FromAsset", &asset, error);
  return Read<CreatureDefineSetting>(asset, error);
}

}  // namespace yarv

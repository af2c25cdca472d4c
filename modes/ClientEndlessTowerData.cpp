/*
 * Works out which endless tower levels the next raid passes and keeps the result beside the cached
 * tower data. GetCanRaidToLevel reads the tower log and writes both the raid entry inside
 * AllEndlessTowerData and the separate RaidEndlessTowerLogs. SetEndlessTowerBuyBuffs then works on
 * those raid entries, so it has an effect only once they exist, while RemoveAtRaidListInfo trims
 * the log list alone.
 */
#include "modes/ClientEndlessTowerData.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "session/ClientDataManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientEndlessTowerData);

namespace {
using namespace EndlessTower;

// The initializer runs for its side effect, the subscription; the slot looks the instance up at
// each account change and does nothing when none is alive.
[[maybe_unused]] const bool kClientEndlessTowerDataSlotsFilled = [] {
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (ClientEndlessTowerData::Inited() && !ClientEndlessTowerData::Destroyed())
      ClientEndlessTowerData::Instance()->ClearDataOfAccount();
  }));
  return true;
}();
}  // namespace

void ClientEndlessTowerData::Initialize() { YARV_HOTFIX_VOID("ClientEndlessTowerData.Initialize", this); }

void ClientEndlessTowerData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientEndlessTowerData.ClearDataOfAccount", this);
  IsRaidEndlessTower = false;
  AllEndlessTowerData.reset();
  RaidEndlessTowerLogs.reset();
}

void ClientEndlessTowerData::GetCanRaidToLevel() {
  YARV_HOTFIX_VOID("ClientEndlessTowerData.GetCanRaidToLevel", this);
  auto run = std::make_shared<LogList>();
  const auto& data = AllEndlessTowerData;
  const auto info = data ? data->EndlessTowerInfoData : nullptr;
  // Without tower info the stored raid entries stay as they are, but the log list still becomes an
  // empty one at the end.
  if (info) {
    data->EndlessTowerRaidDatas = std::make_shared<std::vector<std::shared_ptr<EndlessTowerRaid>>>();
    if (info->LogList) {
      const int32_t current = info->CurLevel;
      for (const auto& entry : *info->LogList) {
        if (!entry) continue;
        // Entries are taken in log order, unsorted. With CurLevel 5 and stars 1, 3, 3, 2, 3 for
        // levels 4 to 8, level 4 is skipped and level 7 ends the run, giving MaxLevel 6 and
        // DataCount 2.
        if (entry->Level < current) continue;
        if (entry->Star != 3) break;
        run->push_back(entry);
      }
    }
    if (!run->empty()) {
      auto raid = std::make_shared<EndlessTowerRaid>();
      raid->LevelData = std::make_shared<EndlessTowerRaid::LevelInfo>();
      if (const auto& level = info->CurLevelData) {
        raid->LevelData->Level = level->Level;
        raid->LevelData->Stage = level->Stage;
        raid->LevelData->Rewards = level->Rewards;
      }
      raid->MaxLevel = run->back()->Level;
      raid->DataCount = static_cast<int32_t>(run->size());
      data->EndlessTowerRaidDatas->push_back(std::move(raid));
    }
  }
  RaidEndlessTowerLogs = std::move(run);
}

void ClientEndlessTowerData::SetEndlessTowerBuyBuffs() {
  YARV_HOTFIX_VOID("ClientEndlessTowerData.SetEndlessTowerBuyBuffs", this);
  const auto& data = AllEndlessTowerData;
  const auto info = data ? data->EndlessTowerInfoData : nullptr;
  if (!info || !info->LogList || !data->EndlessTowerRaidDatas) return;
  for (const auto& raid : *data->EndlessTowerRaidDatas) {
    if (!raid || !raid->LevelData) continue;
    // The level compared is the one copied from CurLevelData, not MaxLevel; without a match the
    // entry keeps its buffs.
    for (const auto& entry : *info->LogList)
      if (entry && entry->Level == raid->LevelData->Level && entry->LevelType == 2) raid->LevelData->Buffs = entry->Buffs;
  }
}

void ClientEndlessTowerData::RemoveAtRaidListInfo(int32_t index) {
  YARV_HOTFIX_VOID("ClientEndlessTowerData.RemoveAtRaidListInfo", this, index);
  // A null or empty list returns silently; only a list with entries gets the logged range check.
  if (!RaidEndlessTowerLogs || RaidEndlessTowerLogs->empty()) return;
  if (index < 0 || static_cast<size_t>(index) >= RaidEndlessTowerLogs->size()) {
    LogUtils::LogError("ClientEndlessTowerData.RemoveAtRaidListInfo",
                       "index " + std::to_string(index) + " lies outside the raid list of " +
                           std::to_string(RaidEndlessTowerLogs->size()) + "; nothing is removed");
    return;
  }
  RaidEndlessTowerLogs->erase(RaidEndlessTowerLogs->begin() + index);
}

}  // namespace yarv

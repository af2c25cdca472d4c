#pragma once
// The endless tower's cache: the tower graph that every tower reply updates (the same root
// object once the first reply made it), the raid flag, and the log entries of the levels the
// next raid passes. The raid flow is the scripts': they set the flag and call the three
// operations. The values outlive a logout; another account's login clears them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"

namespace yarv {

class ClientEndlessTowerData : public Singleton<ClientEndlessTowerData> {
 public:
  static constexpr std::string_view kTypeName = "ClientData.ClientEndlessTowerData";
  using LogList = std::vector<std::shared_ptr<EndlessTower::EndlessTowerInfo::Log>>;

  void Initialize() override;
  void ClearDataOfAccount();

  // Raid mode: each info reply appends a raid entry, and the raid notifications replace the
  // ordinary ones.
  bool IsRaidEndlessTower = false;
  std::shared_ptr<EndlessTower::EndlessTowerData> AllEndlessTowerData;
  // The log entries (the tower log's own objects) of the levels the next raid passes; a new
  // list on every GetCanRaidToLevel.
  std::shared_ptr<LogList> RaidEndlessTowerLogs;

  // The unbroken run of three-star log entries from the first at the current level or above:
  // replaces the raid list with one entry covering them (none when the run is empty).
  void GetCanRaidToLevel();
  // Gives each raid entry the buff list of the buff level (LevelType 2) of its level in the log
  // (the same list; the last match wins).
  void SetEndlessTowerBuyBuffs();
  // Removes one entry of RaidEndlessTowerLogs; an index outside the list is logged and changes
  // nothing.
  void RemoveAtRaidListInfo(int32_t index);
};

}  // namespace yarv

#pragma once
// The fight data of a team-dungeon battle: the local team at its formation positions and the
// giants of the dungeon's first fight area (a team dungeon fights one area).

#include <cstdint>
#include <string_view>

#include "fight/FightData.h"
#include "fight/ModeFightRecords.h"

namespace yarv {

class TeamBattleFightDataLoad {
 public:
  static constexpr std::string_view kTypeName = "TeamBattleFightDataLoad";
  // Heroes: one slot per formation position, each entry's card at its `pos`, numbered in list
  // order (a position outside the formation or given twice is logged and skipped). The
  // player-uuid map and the giants start empty. From the dungeon's row: only the first
  // DAFightArea of its ActionScripts, each position and giant group pair loaded (a position
  // outside the formation or taken twice is logged and left empty), and the map
  // "map{SceneID:D3}". Without the row, or with a script that does not read, the actions stay
  // empty after a logged error.
  static void FillFightData(FightData& data, int32_t dungeonID, const PosTeamList& lists);
};

}  // namespace yarv

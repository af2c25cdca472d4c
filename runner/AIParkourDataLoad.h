#pragma once
// A fight-data loader for a race dungeon: the player's dungeon team as heroes (server indexes 0,
// 1, 2, ... in slot order, empty slots skipped) and the race actions of the dungeon's action
// script. The race's own flow does not use it; it serves the scripts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fight/FightData.h"
#include "frame/Singleton.h"

namespace yarv {

class AIParkourDataLoad : public Singleton<AIParkourDataLoad> {
 public:
  static constexpr std::string_view kTypeName = "AIParkourDataLoad";

  void Initialize() override;

  // Fills `data` for the dungeon `id`: new hero, monster and action lists, the team's heroes,
  // and (when the dungeons table has the row) its race actions and map "map" + SceneID in at
  // least three digits. `data` must outlive the call only.
  void FillFightData(FightData& data, int32_t id);
  // Appends a DAAIParkour (path = the first argument) per "DAAIParkour(...)" call of the script;
  // every other call is skipped. Spaces, double quotes and ")" are removed first. An empty text
  // logs "DungeonActionScript is NULL!".
  void ParseScriptFromDungeon(const std::string& text);
  // Does nothing.
  void AdditionBuff(std::shared_ptr<ActorData>& hero, const std::vector<int32_t>& buffs);

  FightData* curData = nullptr;  // during FillFightData, or as a caller sets it; not owned
  int32_t mServerDataIndex = 0;
};

}  // namespace yarv

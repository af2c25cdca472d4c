#pragma once
// The fight data of a story dungeon, and the parser of the dungeons' action scripts that every
// mode loader uses.
//
// An action script is table text: entries separated by ";", each a name with its arguments in
// parentheses separated by ","; blanks, double quotes and ")" are dropped first:
//   DAMovie(path)  DAParkour(level)  DATimeLineStage(stage[,special])  DAStoryLineTrigger
//   DASupport(cardID,round,posIndex)
//   DAFightArea(areaID,monsterAreaID[,DeepClearFightArea],pos,group,pos,group,...)
//   SummonInfo(...)  -- ends the script
// The parse never throws: an unknown name, too few arguments or an argument that should be an
// integer and is not ends it with an error, keeping the actions parsed before.
//
// Every fighter the loader makes is numbered by mServerDataIndex, incremented first (a fresh
// FillFightData numbers its heroes from 1; giants and support heroes follow on).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightData.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "tables/DungeonTables.h"

namespace yarv {

class DungeonFightDataLoad : public Singleton<DungeonFightDataLoad> {
 public:
  static constexpr std::string_view kTypeName = "DungeonFightDataLoad";
  static constexpr std::string_view kDeepClearFightArea = "DeepClearFightArea";

  void Initialize() override;

  // The actions of a script in script order (empty, after "DungeonActionScript is NULL!", for an
  // empty text). A fight area's MonsterInfos has one entry per formation slot, null where the
  // script names no giant; a slot outside the formation or named twice, and a group without
  // rows, are logged and leave the slot empty.
  [[nodiscard]] std::vector<std::shared_ptr<Dungeon::Action>> ParseScriptFromDungeon(int32_t dungeonID,
                                                                                    const std::string& scriptBuffer);
  // Heroes (the row's fixed team when IsCustom is 1, else the player's dungeon formation, one
  // entry per formation slot, null where empty), the actions of the row's ActionScripts with
  // their giants as the monsters, the support heroes merged into the last fight area
  // (FightData::FixActions); Global::curDungeonID becomes 0 when it was -1. Restarts the
  // numbering; the player-uuid map is emptied.
  void FillFightData(FightData& data, const DataBase::dungeons_LocalDataTable& row);

  // What the mode loaders share. Formation cards as heroes (null stays null), numbered on.
  [[nodiscard]] std::vector<std::shared_ptr<ActorData>> HeroesOfFormation(const std::vector<std::shared_ptr<Card>>& formation);
  // The script's actions into `data.dungeonActions` and the giants of their fight areas appended
  // to `data.monsters`.
  void FillActionsFromScript(FightData& data, int32_t dungeonID, const std::string& script);

  int32_t mServerDataIndex = 0;
};

}  // namespace yarv

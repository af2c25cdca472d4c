#pragma once
// The fight data of the modes that fight one visit from an entry record: the ladder, the guild
// war, the search-map stronghold attack, the endless tower and the giant challenge. Each fill
// restarts the fighter numbering of the dungeon loader (DungeonFightDataLoad::mServerDataIndex),
// empties the monsters and the player-uuid map (every side of these modes belongs to one player),
// and replaces the action list.
//
// A side of a server record lists each fighter at its formation position; a position outside the
// formation or given twice is logged and skipped. An opponent card fights as a giant of one
// head-and-neck part. A side a record leaves empty (a robot without card ids, an occupied
// stronghold without defenders) gives a fight area without giants and is logged.

#include <string_view>

#include "fight/FightData.h"
#include "fight/ModeFightRecords.h"

namespace yarv {

class ArenaFightDataLoad {
 public:
  static constexpr std::string_view kTypeName = "ArenaFightDataLoad";
  // Heroes of the dungeon formation; one fight area 0 with the robot's monster groups (the
  // group of card i in slot i) or the defending player's cards; Global::curDungeonID becomes 0
  // when it was -1. No map name.
  static void FillFightData(FightData& data, const Ladder::LadderAttackData& record);
};

class GuildFightDatatLoad {
 public:
  static constexpr std::string_view kTypeName = "GuildFightDatatLoad";
  // Heroes of the attacking side, one fight area 0 with the defending side. No map name.
  static void FillFightData(FightData& data, const Guild::StartGuildWar& record);
};

class SurveyFightDataLoad {
 public:
  static constexpr std::string_view kTypeName = "SurveyFightDataLoad";
  // Heroes of the dungeon formation for an event-point attack (FightModeSlots::SurveyAttackType),
  // else of the attacking side. An occupied stronghold gives one fight area 0 with the defending
  // side; a free one the actions of its dungeon's script. The map "map{SceneID:D3}" when the
  // dungeon row exists.
  static void FillFightData(FightData& data, const Survey::StartAttackStronghold& record);
};

class EndlessTowerFightDataLoad {
 public:
  static constexpr std::string_view kTypeName = "EndlessTowerFightDataLoad";
  // Heroes of the endless-tower formation, each stat of a tower buff multiplied by 1 + Addition
  // / 100 in single precision (life: the maximum, then the current life set to it); the actions
  // and map of the current level's dungeon.
  static void FillFightData(FightData& data, const EndlessTower::EndlessTowerData& record);
};

class SuperGiantDataLoad {
 public:
  static constexpr std::string_view kTypeName = "SuperGiantDataLoad";
  // Heroes of the dungeon formation with the challenge's states added to their passive lists;
  // the actions and map of the challenge dungeon.
  static void FillFightData(FightData& data, const SuperGiantChallenge::SuperGiantChallengeData& record);
};

}  // namespace yarv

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

#include <cstdint>
#include <string>
#include <string_view>

#include "fight/FightData.h"
#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"

namespace gorun::protobuf {
class S_CardInfoForBattle;
class SurvivalS2CStartBattle;
}  // namespace gorun::protobuf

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

namespace SurvivalTraining {

// The survival battle's fight data from the survival server's battle start: the own side is the
// server's card records, the enemies the monster groups of the survival dungeon's script. Its own
// numbering, restarted by each fill: own heroes 0, 1, 2, ... in position order (placeholders not
// counted), the giants' parts on from there through LoadActorData. `curData` stays pointed at the
// last filled data; it is valid only while that data's object lives.
class SurvivalTrainingFightDataLoad : public Singleton<SurvivalTrainingFightDataLoad> {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurvivalTrainingFightDataLoad";
  static constexpr int32_t kHeroSlots = 6;  // a fight formation's hero positions

  void Initialize() override;

  // Six hero slots: slot i the card at position i of a_cards (id -1: empty; positions past the
  // sixth are logged and dropped), each own card's cached power reset (FightModeSlots); new
  // monsters, uuid map and action list; with the stdungeons row of dungeon_id its script's one
  // fight area and "map{SceneID:D3}", without it "DungeonsID {0} is wrong!" and heroes only.
  void FillFightData(FightData& data, const gorun::protobuf::SurvivalS2CStartBattle& battleInfo);
  // The first complete DAFightArea of the script into curData (its giants appended to monsters,
  // also those refused a position); every other action skipped. Errors are logged with the
  // dungeon id; malformed numbers count as 0. Nothing without curData.
  void ParseScriptFromDungeon(const std::string& scriptBuffer, int32_t dungeonID);
  // The card's values onto the giant's head-and-neck part; a null giant or one without parts is
  // left alone. For scripts.
  static void ChangeGorunAttrByServerInfo(const std::shared_ptr<GorunData>& data,
                                          const gorun::protobuf::S_CardInfoForBattle& info);

  FightData* curData = nullptr;
  int32_t mServerDataIndex = 0;
};

}  // namespace SurvivalTraining

}  // namespace yarv

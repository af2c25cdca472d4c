#pragma once
// A dungeon as the modes see it: its `dungeons` row (identity, rewards, limits, the scene its
// map loads and the icon of the chapter view).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Math.h"
#include "fight/DungeonType.h"

namespace yarv {
class TabFile;
}

namespace yarv::Dungeon {

enum class GameType : int32_t {
  GT_Unknown = -1,
  GT_Normal = 0,
  GT_Tower = 1,
  GT_Defense = 2,
  GT_Attack = 3,
  GT_TwoTowers = 4,
  GT_Guard = 5,
  GT_Siege = 6,
};

enum class RefreshResult : int32_t { RR_Failed = 0, RR_Ok = 1, RR_NoEnoughNum = 2, RR_NoEnoughGems = 3, RR_NotRequired = 4 };

enum class StartResult : int32_t {
  SR_Unknown = 0,
  SR_Ok = 1,
  SR_NoEnoughChallgenNum = 2,
  SR_NoEnoughVitality = 3,
  SR_LevelLimitation = 4,
  SR_NotOpen = 5,
  SR_MemberError = 6,
  SR_ExtraMemberError = 7,
  SR_Colddown = 8,
  SR_CardTypeError = 9,
  SR_NotInTeam = 10,
};

class Dungeon : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.Dungeon";

  // The tab-table columns the row constructor reads.
  enum Column : int32_t {
    kColID = 0,
    kColType = 1,
    kColGameType = 2,
    kColGroupID = 3,
    kColName = 4,
    kColDescription = 5,
    kColVitalityNeed = 6,
    kColSceneID = 7,
  };

  // ID -1, everything else at its default: the registry's placeholder.
  Dungeon() = default;
  // A fixed dungeon for client tests: ID 3, T_Normal (the flag is not read).
  explicit Dungeon(bool isForClientTest);
  // Row `row` of a dungeon tab table: ID, Type, GameType, GroupID, Name, Description,
  // VitalityNeed and SceneID (formatted as the map name) in columns 0 to 7; a cell that is
  // missing or does not parse keeps the field's default.
  Dungeon(const TabFile& tabFile, int32_t row);
  Dungeon(int32_t id, int32_t type, int32_t gameType, int32_t groupId, std::string name, std::string description,
          int32_t vitalityNeed, std::string sceneUrl);

  // "普通" (0), "英雄" (1), "活动" (4); "错误的" for every other type number.
  static std::string GetTypeNameString(int32_t intype);
  // "map" and the ID with at least three digits ("map007", "map1234", "map-001").
  std::string MapName() const;
  // The icon position "x;y;z": the zero vector without a text or with fewer than three pieces;
  // a piece that does not parse gives 0; pieces after the third are ignored.
  engine::Vec3 DungeonIconPosition() const;
  // The name of the scene the dungeon's map is.
  std::string SceneUrl() const;

  int32_t ID = -1;
  Type DungeonType = Type::T_Normal;
  GameType DungeonGameType = GameType::GT_Normal;
  int32_t GroupID = 0;
  std::string Name;
  std::string Description;
  int32_t RewardID = 0;
  int32_t MonsterRewardID = 0;
  int32_t ExpRewardID = 0;
  int32_t Experience = 0;
  int32_t CardExperience = 0;
  int32_t Gold = 0;
  int32_t Honours = 0;
  int32_t PvPSeasonPoint = 0;
  int32_t ChallengeNum = 0;
  int32_t PreDungeonID = 0;
  int32_t LevelLimitation = 0;
  int32_t TimeLimitation = 0;
  int32_t VitalityNeed = 0;
  std::string DungeonIcon;
  std::string mDungeonIconPosition;  // raw "x;y;z", read through DungeonIconPosition

 private:
  std::string m_sceneUrl;
};

}  // namespace yarv::Dungeon

#pragma once
// The entry records of the fight modes, as far as their fight-data loaders read them. The mode
// services above build them from the server's replies and hand them to the mode states.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"

namespace yarv {

using PosTeamList = std::vector<gorun::protobuf::PosTeamForBattle>;

namespace Ladder {
// The opponent of a ladder attack: a robot's monster groups by position, or a player's cards.
struct LadderAttackData : Object {
  static constexpr std::string_view kTypeName = "Ladder.LadderAttackData";
  bool IsRobot = false;
  std::vector<int32_t> Cards;
  PosTeamList CardInfoForBattles;
  int32_t Rank = 0;
  int32_t Result = 0;
};
}  // namespace Ladder

namespace Guild {
struct StartGuildWar : Object {
  static constexpr std::string_view kTypeName = "Guild.StartGuildWar";
  std::string PlayerUuid;  // the attacked member
  int32_t DungeonId = 0;
  PosTeamList OffensiveSide;
  PosTeamList DefensiveSide;
};
// The guild-dungeon fight under way, as its start reply gave it: the battle uuid that its
// finish report carries back.
struct GetGuildDungeonStartInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildDungeonStartInfo";
  GetGuildDungeonStartInfo() = default;
  explicit GetGuildDungeonStartInfo(std::string uuid) : UUID(std::move(uuid)) {}
  std::string UUID;
};
}  // namespace Guild

namespace Survey {
struct StartAttackStronghold : Object {
  static constexpr std::string_view kTypeName = "Survey.StartAttackStronghold";
  int32_t StrongholdId = 0;
  int32_t DungeonId = 0;  // 0 or less: none
  PosTeamList OffensiveSide;
  PosTeamList DefensiveSide;
  bool IsOccupied = false;
  std::vector<Reward> AttackRewards;  // the plunder of a won attack
};
}  // namespace Survey

namespace EndlessTower {
enum class EndlessTowerBuffType : int32_t { Life = 0, Attack = 1, Defense = 2, Crit = 3 };
// A bonus in percent to one stat of every hero of the tower fight.
struct EndlessTowerBuff {
  EndlessTowerBuffType BuffType = EndlessTowerBuffType::Life;
  int32_t Addition = 0;
};
struct EndlessTowerInfo {
  struct CurLevelInfo {
    int32_t Level = 0;
    int32_t Stage = 0;
    int32_t BattleId = 0;  // the level's dungeon
  };
  CurLevelInfo CurLevelData;
};
struct EndlessTowerData : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerData";
  EndlessTowerInfo EndlessTowerInfoData;
  std::vector<EndlessTowerBuff> EndlessTowerBUffs;
};
}  // namespace EndlessTower

namespace SuperGiantChallenge {
struct GiantInfo {
  std::vector<int32_t> Buffs;  // states the challenge gives the player's heroes
};
struct StartGiantInfo {
  int32_t Result = 0;
  int32_t RandSeed = 0;
  int32_t DungeonId = 0;
};
struct SuperGiantChallengeData : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.SuperGiantChallengeData";
  GiantInfo GiantInfoData;
  StartGiantInfo StartGiantInfoData;
};
}  // namespace SuperGiantChallenge

}  // namespace yarv

#pragma once
// Records the battle-server replies are turned into: the game description with one entry per
// player, frames and results.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/messages/session.pb.h"

namespace yarv::BattleGame {

enum class enumTeamGameType : int32_t { ETGT_Unkown = 0, ETGT_TeamDungeon = 1, ETGT_Parkour = 2 };

class GameInfo {
 public:
  static constexpr std::string_view kTypeName = "BattleGame.GameInfo";
  enum class GameStatus : int32_t { GS_Unknown = -1, GS_Init = 0, GS_Play = 1, GS_Over = 2, GS_Finish = 3 };
  virtual ~GameInfo() = default;

  // A team battle (game_type 1) or a race (2); none for any other type or a player entry that
  // does not decode (logged). `localPlayerUUID` puts the local player first in a race.
  static std::shared_ptr<GameInfo> Create(const gorun::protobuf::BSS2CGameLoading& message,
                                          const std::string& localPlayerUUID);

  int32_t GameType = 0;
  int32_t GameID = 0;
  GameStatus _GameStatus = GameStatus::GS_Unknown;
};

class TeamDungeonBattleData : public GameInfo {
 public:
  struct BattleInfo {
    std::string PlayerUUID;
    std::string PlayerName;
    int32_t Avatar = 0;
    int32_t Level = 0;
    int32_t Position = 0;  // from 0
    std::vector<gorun::protobuf::CardInfoForBattle> BattleDatas;
  };
  std::vector<BattleInfo> GamePlayerBattleInfo;
};

class ParkourPlayerBattleData : public GameInfo {
 public:
  struct BattleInfo {
    std::string PlayerUUID;
    std::string PlayerName;
    int32_t Score = 0;
    int32_t Level = 0;
    int32_t VipLevel = 0;
    int32_t Avatar = 0;
    std::vector<gorun::protobuf::CardBaseInfo> Cards;
    std::vector<gorun::protobuf::Repair> ParkourData;
  };
  std::vector<BattleInfo> GamePlayerBattleInfo;
};

struct FrameInfo {
  int64_t Frame_ID = 0;
  std::string Player_UUID;
  std::vector<uint8_t> Data;
};

struct FrameData {
  int64_t Frame_ID = 0;
  std::vector<FrameInfo> FrameInfoData;
  static FrameData From(const gorun::protobuf::FrameData& message);
};

struct BattleResultInfo {
  BattleResultInfo() = default;
  BattleResultInfo(std::string uuid, int32_t result) : PlayerUUID(std::move(uuid)), Result(result) {}
  explicit BattleResultInfo(const gorun::protobuf::BattleResultInfo& m)
      : PlayerUUID(m.player_uuid()), Result(m.result()) {}
  std::string PlayerUUID;
  int32_t Result = 0;
};

}  // namespace yarv::BattleGame

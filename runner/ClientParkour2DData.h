#pragma once
// The runner league's cache and the record of one race.
//
// ClientParkour2DData keeps the last league info, match address and race result, and both
// racers' battle data of the running race; the race reads its runners' attributes through
// GetPropAttr and its chances through CanTrigger. The values outlive a logout; another account's
// login clears them.
//
// ClinetAIParkourData (spelled so) holds the two runners' prop slots, their models and the last
// race's outcome.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Physics.h"
#include "frame/Singleton.h"
#include "net/BattleGame.h"
#include "runner/Parkour2D.h"
#include "tables/RunnerTables.h"

namespace yarv {

class ClientParkour2DData : public Singleton<ClientParkour2DData> {
 public:
  static constexpr std::string_view kTypeName = "ClientParkour2DData";
  using Skill = ClientCore::Parkour2D::ParkourInfo::Skill;

  void Initialize() override;
  void ClearDataOfAccount();

  // A switch that nothing reads.
  bool useClientConfig = true;
  std::shared_ptr<ClientCore::Parkour2D::ParkourMatchInfo> ParkourMatchData;
  std::shared_ptr<ClientCore::Parkour2D::ParkourInfo> ParkourData;
  std::shared_ptr<ClientCore::Parkour2D::MyFinishParkour2DInfo> MyFinishParkour2DData;
  std::shared_ptr<BattleGame::ParkourPlayerBattleData> GamePlayerBattleInfo;

  // A runner attribute: the level of `type` (the own first RealSkills entry when `my`, else the
  // opponents' Repair pair; 0 when there is none), then the value of `type` in the parkour row
  // of (type, level). 0 (logged) without a row; 0 when the row's Param names no such type.
  [[nodiscard]] float GetPropAttr(int32_t type, bool my);
  // The parkour row of (type, skill's Value); null when either key is missing.
  [[nodiscard]] DataBase::parkour::Row GetLowerDicData(int32_t type, const Skill& skill);
  // Always 0.
  [[nodiscard]] float GetClientConfigPropAttr(int32_t type, bool my);
  // A roll in ten-thousandths: a draw from [0, 10000) below `probability`.
  [[nodiscard]] bool CanTrigger(int32_t probability);

  // The generator CanTrigger draws from (null: the engine's shared one). Not owned.
  engine::Random* Generator = nullptr;
  // The local player (empty: the player cache's). Set where several clients share a process.
  std::string LocalPlayerUUID;
};

class ClinetAIParkourData : public Singleton<ClinetAIParkourData> {
 public:
  static constexpr std::string_view kTypeName = "ClinetAIParkourData";

  // One prop slot.
  struct PropPos {
    static constexpr std::string_view kTypeName = "ClinetAIParkourData.PropPos";
    int32_t type = 0;  // TriggerObject.TriggerType
    std::string picName;
    bool have = false;
  };
  // One runner of a team.
  struct TeamDatas {
    static constexpr std::string_view kTypeName = "ClinetAIParkourData.TeamDatas";
    std::string modeString;
    bool isUsed = false;
    int32_t id = 0;
  };

  void Initialize() override;
  // Empties the four prop slots.
  void ClearData();
  [[nodiscard]] bool GetResult();

  std::array<std::optional<PropPos>, 2> mMyPropPos;
  std::array<std::optional<PropPos>, 2> mAIPropPos;
  bool win = false;
  std::vector<TeamDatas> ParkourModlePath;
  std::vector<TeamDatas> AIParkourModlePath;
  std::shared_ptr<BattleGame::ParkourPlayerBattleData> mBattleInfo;
};

}  // namespace yarv

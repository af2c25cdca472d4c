/*
 * Turns decoded battle-server messages into the plain records handed to listeners.
 * GameInfo::Create picks the record type by game type, decodes each player's bytes as a message of
 * their own, orders the players and then fills the shared fields. FrameData::From does the same
 * for one frame, copying the frame id into each player's entry.
 */
#include "net/BattleGame.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv::BattleGame {

namespace pb = gorun::protobuf;

std::shared_ptr<GameInfo> GameInfo::Create(const pb::BSS2CGameLoading& message, const std::string& localPlayerUUID) {
  YARV_HOTFIX_AS(std::shared_ptr<GameInfo>, "GameInfo.Create", localPlayerUUID);
  std::shared_ptr<GameInfo> info;
  if (message.game_type() == 1) {
    auto team = std::make_shared<TeamDungeonBattleData>();
    for (const auto& bytes : message.player_datas()) {
      pb::NormalBattleData p;
      if (!p.ParseFromString(bytes)) {
        LogUtils::LogError("BattleGame: a team-battle player entry does not decode");
        // One bad entry drops the whole game, so no listener sees a battle with players missing.
        return nullptr;
      }
      TeamDungeonBattleData::BattleInfo b;
      b.PlayerUUID = p.player_uuid();
      b.PlayerName = p.player_name();
      b.Avatar = p.avatar();
      b.Level = p.level();
      // Positions come counted from 1, so 1 becomes 0. An unset field reads as 0 in protobuf and
      // becomes -1, which sorts first.
      b.Position = p.position() - 1;
      b.BattleDatas.assign(p.battle_datas().begin(), p.battle_datas().end());
      team->GamePlayerBattleInfo.push_back(std::move(b));
    }
    // Stable, so players with equal positions keep the message's order.
    std::stable_sort(team->GamePlayerBattleInfo.begin(), team->GamePlayerBattleInfo.end(),
                     [](const auto& a, const auto& b) { return a.Position < b.Position; });
    info = team;
  } else if (message.game_type() == 2) {
    auto race = std::make_shared<ParkourPlayerBattleData>();
    for (const auto& bytes : message.player_datas()) {
      pb::ParkourBattleData p;
      if (!p.ParseFromString(bytes)) {
        LogUtils::LogError("BattleGame: a race player entry does not decode");
        return nullptr;
      }
      ParkourPlayerBattleData::BattleInfo b;
      b.PlayerUUID = p.player_uuid();
      b.PlayerName = p.player_name();
      b.Score = p.score();
      b.Level = p.level();
      b.VipLevel = p.vip_level();
      b.Avatar = p.avatar();
      b.Cards.assign(p.cards().begin(), p.cards().end());
      b.ParkourData.assign(p.repairs().begin(), p.repairs().end());
      race->GamePlayerBattleInfo.push_back(std::move(b));
    }
    // Moves the local player to the front and keeps the others in order: A, B, local, C becomes
    // local, A, B, C. If no uuid matches, nothing moves.
    std::stable_partition(race->GamePlayerBattleInfo.begin(), race->GamePlayerBattleInfo.end(),
                          [&](const auto& b) { return b.PlayerUUID == localPlayerUUID; });
    info = race;
  } else {
    return nullptr;
  }
  info->GameType = message.game_type();
  info->GameID = message.game_id();
  // A number outside GameStatus is not caught here and is carried as it is.
  info->_GameStatus = static_cast<GameStatus>(message.game_status());
  return info;
}

FrameData FrameData::From(const pb::FrameData& message) {
  YARV_HOTFIX_AS(FrameData, "FrameData.From");
  FrameData f;
  f.Frame_ID = message.frame_id();
  for (const auto& i : message.infos())
    f.FrameInfoData.push_back({message.frame_id(), i.player_uuid(), std::vector<uint8_t>(i.data().begin(), i.data().end())});
  return f;
}

}  // namespace yarv::BattleGame

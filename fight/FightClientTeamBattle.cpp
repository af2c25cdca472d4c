/*
 * Announces the other members of a team battle and each player's connection state through the
 * event centre. SetCurrentPlayer has to run before AttachTeamBattlePlayers, which uses the stored
 * id to tell the local player from the others.
 */
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightClient.h"
#include "frame/EventCenter.h"
#include "net/BattleGame.h"

namespace yarv {

void FightClient::SetCurrentPlayer(const std::string& uuid) {
  YARV_HOTFIX_VOID("FightClient.SetCurrentPlayer", this, uuid);
  mCurrentPlayerUUID = uuid;
}

void FightClient::AttachTeamBattlePlayers(const BattleGame::TeamDungeonBattleData& game) {
  YARV_HOTFIX_VOID("FightClient.AttachTeamBattlePlayers", this, &game);
  auto* bus = EventCenter::Instance();
  for (const auto& p : game.GamePlayerBattleInfo) {
    // The local player is not announced as joining; its state is sent once, after the loop.
    if (p.PlayerUUID == mCurrentPlayerUUID) continue;
    bus->SendNotify(EEventKey::TeamDungeonAttachPlayerInfoInBattle,
                    {Value(p.Position), Value(p.PlayerUUID), Value(p.PlayerName), Value(p.Avatar), Value(p.Level),
                     Value::Boxed(p.BattleDatas)});
    SetTeamBattlePlayerState(p.PlayerUUID, kPlayerAttaching);
  }
  SetTeamBattlePlayerState(mCurrentPlayerUUID, kPlayerAttachOver);
}

void FightClient::SetTeamBattlePlayerState(const std::string& uuid, int32_t state) {
  YARV_HOTFIX_VOID("FightClient.SetTeamBattlePlayerState", this, uuid, state);
  // Only these four states are passed on; any other number is logged and no notification goes out.
  if (state != kPlayerAttaching && state != kPlayerDisconnected && state != kPlayerConnected && state != kPlayerAttachOver) {
    LogUtils::LogErrorFormat("FightClient: no team-battle player state {0}", state);
    return;
  }
  EventCenter::Instance()->SendNotify(EEventKey::TeamDungeonSetPlayerStateInBattle, {Value(uuid), Value(state)});
}

}  // namespace yarv

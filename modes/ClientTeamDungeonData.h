#pragma once
// The cache of the team dungeons: the game type, the last room list, the current room, the
// player's cards of the last team fight and the team buffs by member count; it answers the
// room panels', the chat's and the fight's questions about the room, writes the invitation
// link that a member posts in the world chat, reads a clicked one back, and announces the
// dissolution of the room.
//
// The room values keep over a logout; a login of another account clears them
// (ClientDataManager::AccountChanged). The dissolve subscription lives from the network start
// to its stop. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "modes/MultipleTeam.h"
#include "session/ClientDataBase.h"
#include "session/Friend.h"

namespace yarv {

class Client;

class ClientTeamDungeonData : public Singleton<ClientTeamDungeonData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientTeamDungeonData";
  // The link of an invitation: {0} its JSON target, {1} the dungeon's name.
  static constexpr std::string_view kInviteFormat =
      "<a href={0}>I'm starting a challenge of Team <color=green>{1}</color> , come and join me!</a> ";
  static constexpr std::string_view kMultipleTeamUI = "MultipleTeamUI";

  void Initialize() override;
  // Subscribes onDissolveTeam to the current client's dissolve replies.
  void StartNetwork() override;
  void StopNetwork() override;
  // The room values, for a login of another account; CurGameType stays.
  void ClearDataOfAccount();

  [[nodiscard]] const std::shared_ptr<ClientCore::MultipleTeam>& CurTeamInfo() const;
  void SetCurTeamInfo(std::shared_ptr<ClientCore::MultipleTeam> team);

  // The good friends, in the friend cache's order, that are online and not in the room; empty
  // without a room.
  [[nodiscard]] std::vector<Friend::FriendInfo> GetMyAllFriendData();
  // The DungeonsID of the teamgames row of CurGameType and the room's game; 0 without one.
  [[nodiscard]] int32_t GetCurDungeonID();
  // The dungeons Name of GetCurDungeonID; empty without one.
  [[nodiscard]] std::string GetDungeonNameByGameTypeAndID();
  // The format of a member's name: by position 1 to 3 a colour around "{0}", "" for a
  // non-member or another position, "{0}" without a room.
  [[nodiscard]] std::string GetColorByUUID(const std::string& uuid);
  // Replaces the buff list: piece i of the ";"-separated text under member count i + 1. A piece
  // that is no integer is logged and skipped. Until it is called the list is the local
  // configuration's "TeamBattleBuffIDs".
  void InitBuffIDs(const std::string& buffs);
  // The buff of the room's member count: true and `buffId` set when the list holds the count;
  // false, `buffId` unchanged, otherwise (no room included).
  [[nodiscard]] bool GetCurBuffID(int32_t& buffId);
  // The buff stored for `num` members; 0 when the list does not cover it.
  [[nodiscard]] int32_t GetBuffIDByNum(int32_t num);
  // The unlock check of a team game: false without its teamgames row; else every condition
  // pair "0,level" (the player's level reaches it) and "1,game id" (the player owns the game)
  // holds; other pairs are ignored.
  [[nodiscard]] bool CheckGameOpen(int32_t gameType, int32_t gameId);
  // The dissolve reply or notice: OnDissolveTeamResult [result], then the error toast of a
  // result other than 0.
  void onDissolveTeam(int32_t result);
  // Posts the room's invitation in the world chat (SendChatInfo on channel 0); nothing without
  // a room or a player record.
  void SendInviteInfo();
  // Accepts a clicked invitation (its link target read as JSON) in the main city: the level
  // window of the link, the unlock check, then JoinTeam [teamindex] with "MultipleTeamUI" open.
  // A member missing or not an integer ends it (logged), without a toast or a join. The checks
  // are advisory: the server decides who joins.
  void OnClickTeamInvite(const engine::JsonValue& info);

  // The team game type; first key of the teamgames table.
  int32_t CurGameType = 1;
  std::vector<std::shared_ptr<ClientCore::MultipleTeam>> CurTeams;
  int32_t CurTeamIndex = 0;
  // The player's own cards that took part in the last team fight.
  std::vector<std::shared_ptr<Card>> TeamCards;

 private:
  using BuffMap = std::map<int32_t, int32_t>;
  // m_BuffIDs, taken from the local configuration until InitBuffIDs replaces it.
  BuffMap& Buffs();

  std::shared_ptr<ClientCore::MultipleTeam> mCurTeamInfo;
  BuffMap m_BuffIDs;
  bool mBuffsSet = false;  // InitBuffIDs has replaced the configured list
  Client* mSubscribed = nullptr;
};

}  // namespace yarv

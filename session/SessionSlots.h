#pragma once
// What the session reaches of the folders above it: registration slots that those folders fill
// when the program loads (heroes/, ui/, fight/, fightview/, modes/, runner/, survival/, social/,
// profile/). An empty slot logs once by name and does nothing; one that answers gives its
// default.
//
// Main thread only. The callbacks handed to the message-box slots are kept by the box until it
// is answered.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "session/Friend.h"

namespace gorun::protobuf {
class GSS2CGetSurvivalRankRewardInfo;
class GSS2CGetRankData;
}

namespace yarv {

class Client;

using MessageBoxCallBack = std::function<void(bool)>;

struct SessionSlots {
  // The window manager.
  std::function<bool()> UIInited;
  std::function<void(const std::string&)> OpenWindow;                      // Get(name, load)
  std::function<void(const std::string&, std::vector<Value>)> OpenWindowAsync;  // GetAsync(..., load)
  std::function<void()> ForceCloseAll;
  std::function<void()> WindowsOnReconnect;
  // Message boxes: type 0 one button, 1 two buttons.
  std::function<void(const std::string&, const std::string&, MessageBoxCallBack)> ShowBox;
  std::function<void(int32_t, const std::string&, const std::string&, MessageBoxCallBack)> SendMessageBox;
  std::function<void(int32_t)> SetMessageBoxLayer;
  std::function<std::string(int32_t)> GetDescription;
  // The battle-server sessions and the survival-training link.
  std::function<void()> BattleExecute;
  std::function<void()> BattleClearData;
  std::function<void()> ParkourExecute;
  std::function<void()> ParkourClearData;
  std::function<void()> SurvivalStopNetwork;
  std::function<void(bool)> SurvivalRequireBaseInfo;
  std::function<void(int32_t)> SurvivalRequireRankData;
  std::function<void(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo&)> SurvivalRankRewardInfo;
  // A survival score ranking reply (rank types 16 and 17) for the survival-training cache.
  std::function<void(const gorun::protobuf::GSS2CGetRankData&, int32_t type)> SurvivalRankData;
  // The giant challenge's ranking replies for the ranking cache (social/), filled by modes/
  // (ClientSuperGiantChallengeData): WatchSuperGiantRank(client, owner, handler) has `client`'s
  // ranking replies (Client.OnGetSuperGiantRank, each a SuperGiantChallenge::GetGiantRank) call
  // `handler` until UnwatchSuperGiantRank(client, owner); StoreSuperGiantRank keeps a ranking
  // in the giant cache (its GetGiantRank; a record of another type is logged and dropped).
  std::function<void(Client&, const void* owner, std::function<void(std::shared_ptr<Object>)>)> WatchSuperGiantRank;
  std::function<void(Client&, const void* owner)> UnwatchSuperGiantRank;
  std::function<void(std::shared_ptr<Object>)> StoreSuperGiantRank;
  // The chat manager.
  std::function<void()> ChatStartNetwork;
  std::function<void()> ChatStopNetwork;
  std::function<void(const std::string& guildName, const std::string& guildID)> ChatJoinGuild;
  std::function<void()> ChatExitGuild;
  // The tutorial bridge.
  std::function<void()> GuideOnLogout;
  std::function<void(const std::string&)> GuideOnReciveData;
  // The hero cache's full-list request (heroes/).
  std::function<void()> GetCards;
  // The actor manager.
  std::function<void()> CreateActorManager;
  // Sets GorunTools.onPauseGame and onContinueGame (empty functions unset them).
  std::function<void(std::function<void()>, std::function<void()>)> SetPauseCallbacks;
  // The local team store (heroes/): the prepare team rebuilt when the own record arrives, and
  // emptied at logout.
  std::function<void()> TeamOnLogin;
  std::function<void()> TeamOnLogout;
  // The notice text of a server result code.
  std::function<void(int32_t)> SendNoticeByCode;

  // The error notice of a server result code (Message.sendNoticeByErrorCode).
  std::function<void(int32_t)> SendErrorNotice;
  // Sets a badge of the badge store (ClientRedDotData.onNewNotifyRedDot; heroes/).
  std::function<void(int32_t type, bool show)> NotifyRedDot;
  // Hands a player-attribute change (type, signed change) to the survival-training cache.
  std::function<void(int32_t type, int32_t value)> SurvivalSetAttributeChange;

  // The team room (modes/) and the chat and friend features (social/) reach each other here.
  // Filled by social/: the team channel of the chat server (ChatManager's client; false when
  // there is none or the send failed), the cached good friends (ClientFriendData), the chat
  // cache's game id (ClientChatData.GameId).
  std::function<bool(int32_t teamIndex)> ChatJoinTeam;
  std::function<bool()> ChatExitTeam;
  std::function<std::vector<Friend::FriendInfo>()> GoodFriendInfoList;
  std::function<int32_t()> ChatGameId;
  // Filled by modes/ (ClientTeamDungeonData): the name colour format of a room member
  // (GetColorByUUID) and the unlock check of a team game (CheckGameOpen(type, id)).
  std::function<std::string(const std::string& uuid)> TeamColorByUUID;
  std::function<bool(int32_t gameType, int32_t gameId)> TeamGameOpen;

  static SessionSlots& Get();

  // Calls the slot, or logs once that `name` is empty and returns R{}.
  template <class R = void, class F, class... A>
  static R Run(const F& slot, std::string_view name, A&&... args) {
    if (!slot) {
      LogEmpty(name);
      if constexpr (!std::is_void_v<R>) return R{};
      else return;
    } else {
      return slot(std::forward<A>(args)...);
    }
  }

 private:
  static void LogEmpty(std::string_view name);
};

}  // namespace yarv

#pragma once
// The service of guilds, the guild war and the guild dungeon. Panels and scripts raise a request
// key with an argument array; the handler (on...) reads the arguments (numbers through their
// text), sends the request through the session's game-server client and, once it is queued,
// waits for the reply with the client's counted wait (GuildClient.h): each request gets exactly
// one reply handled, a request not sent leaves nothing waiting. A short array or a number that
// does not read fails before anything is sent (logged). The reply handler (named after the
// operation) stores what the reply brings in ClientGuildData, updates the player record where
// leaving, dissolving or learning a skill changes it, raises the result key and shows the
// server's error.
//
// Its 35 keys are on the bus from registerEvent to unregisterEvent; unregisterEvent also drops
// the replies still awaited. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "session/BaseService.h"
#include "social/guild/GuildRecords.h"

namespace gorun::protobuf {
class GSS2CGetGuildDungeonInfo;
class GSS2CGetGuildDungeonRanks;
class GSS2CGetGuildDungeonTypeInfo;
class GSS2CClaimGuildDungeonProgressReward;
class GSS2CSetupGuildDungeonType;
}  // namespace gorun::protobuf

namespace yarv::YarvGame {

class GuildService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GuildService";
  // The log lines before the error of a progress-reward claim and of a difficulty choice.
  static constexpr std::string_view kProgressRewardError = "阶段奖励出错啦！GuildService   ClaimGuildDungeonProgressReward";
  static constexpr std::string_view kSetupTypeError = "选择难度出错啦！GuildService   SetupGuildDungeonType";
  static constexpr int32_t kSetupTypeNotice = 503;  // Description row shown after a difficulty choice

  void registerEvent() override;
  void unregisterEvent() override;

  // Request handlers.
  void onGetGuildListInfo(Values values);
  void onFindGuildList(Values values);
  void onCreateGuild(Values values);
  void onApplyForJoinGuild(Values values);
  void onGetMyGuildInfo(Values values);
  void onModifyAnnouncement(Values values);
  void onGetGuildJoinMemberInfo(Values values);
  void onGuildModifyOptions(Values values);
  void onGuildMemberExit(Values values);
  void onAgreeJoinGuild(Values values);  // the guild cache answers the reply
  void onKickOutGuild(Values values);
  void onGuildSetPosition(Values values);
  void onGuildTransfer(Values values);
  void onUpgradeGuildWorkshop(Values values);
  void onLearnGuildSkill(Values values);
  void onGuildWorkshopDonation(Values values);
  void onGuildDonation(Values values);
  void onReceiveGuildDonationChest(Values values);
  void onGetGuildDonationInfo(Values values);
  void onGetGuildWorkshopInfo(Values values);
  void onGuildModifyAvatar(Values values);
  void onDissolveGuild(Values values);
  void onGetGuildWarInfo(Values values);
  void onGetGuildWarPlayerInfo(Values values);
  void onGuildWarSignUp(Values values);
  void onStartGuildWar(Values values);
  // [target uuid, dungeon id, stars, rounds, result]; a negative result is sent as 0.
  void onFinishGuildWar(Values values);
  void onGetGuildWarFightingLogs(Values values);
  void onGetGuildWarRewardInfo(Values values);
  void onReceiveGuildWarReward(Values values);
  void onGetGuildDungeonInfo(Values values);
  void onGetGuildDungeonRanks(Values values);
  void onClaimGuildDungeonProgressReward(Values values);
  void onGetGuildDungeonTypeInfo(Values values);
  void onSetupGuildDungeonType(Values values);

  // Reply handlers.
  void GetGuildList(std::shared_ptr<Guild::GetGuildList> guildList);
  void FindGuildLis(std::shared_ptr<Guild::FindGuildList> guildList);
  void CreateGuild(SysError result, const std::string& name, const std::string& uuid, int32_t coolDown);
  void ApplyForJoinGuild(SysError result, const std::string& uuid, int32_t type, int32_t coolDown);
  void GetMyGuildInfo(SysError result, std::shared_ptr<Guild::GetMyGuildInfo> info);
  void ModifyAnnouncement(SysError result);
  void GetGuildJoinMemberInfo(const std::vector<gorun::protobuf::GuildJoinMemberInfo>& guildJoinList);
  void GuildModifyOptions(SysError result);
  void GuildMemberExit(SysError result);
  void KickOutGuild(SysError result);
  void GuildSetPosition(SysError result);
  void GuildTransfer(SysError result);
  void UpgradeGuildWorkshop(SysError result);
  void LearnGuildSkill(SysError result, int32_t skillid);
  void GuildWorkshopDonation(SysError result, int32_t type);
  void GuildDonation(SysError result, int32_t donationtype, int32_t todaycontribution);
  void ReceiveGuildDonationChest(SysError result, int32_t chestindex);
  void GetGuildDonationInfo(std::shared_ptr<Guild::GuildDonationRewardInfo> rewardInfo);
  void GetGuildWorkshopInfo(std::shared_ptr<Guild::GuildWorkShopInfo> info);
  void GuildModifyAvatar(SysError result);
  void DissolveGuild(SysError result);
  void GetGuildWarInfo(std::shared_ptr<Guild::GetGuildWarInfo> info);
  void GetGuildWarPlayerInfo(std::shared_ptr<Guild::GetGuildWarPlayerInfo> info);
  void GuildWarSignUp(SysError result);
  void StartGuildWar(std::shared_ptr<Guild::StartGuildWar> info);
  void FinishGuildWar(std::shared_ptr<Guild::FinishGuildWar> info);
  void GetGuildWarFightingLogs(const std::vector<gorun::protobuf::GuildWarFightLog>& fightLogs);
  void GetGuildWarRewardInfo(std::shared_ptr<Guild::GetGuildWarRewardInfo> rewardInfo);
  void ReceiveGuildWarReward(std::shared_ptr<Guild::ReceiveGuildWarReward> info);
  void GetGuildDungeonInfo(const gorun::protobuf::GSS2CGetGuildDungeonInfo& info);
  void GetGuildDungeonRanks(const gorun::protobuf::GSS2CGetGuildDungeonRanks& info);
  void ClaimGuildDungeonProgressReward(const gorun::protobuf::GSS2CClaimGuildDungeonProgressReward& info);
  void GetGuildDungeonTypeInfo(const gorun::protobuf::GSS2CGetGuildDungeonTypeInfo& info);
  void SetupGuildDungeonType(const gorun::protobuf::GSS2CSetupGuildDungeonType& info);

  // Sorts: negative, 0 or positive as x goes before, with or after y. Higher level, then more
  // members first.
  static int32_t SortAllGuildList(const gorun::protobuf::GuildListInfo& x, const gorun::protobuf::GuildListInfo& y);
  // Lower position, then lower offtime (unsigned: online members, 0, first), then higher level.
  static int32_t SortGuildMemberList(const gorun::protobuf::GuildMemberInfo& x, const gorun::protobuf::GuildMemberInfo& y);
  // Later battle_time first.
  static int32_t SortGuildFightLog(const gorun::protobuf::GuildWarFightLog& x, const gorun::protobuf::GuildWarFightLog& y);
  // maxPeopleNum x the war attack count parameter x 18, wrapping in 32 bits; the level is unused.
  int32_t GetGuildMaxStarNum(int32_t level, int32_t maxPeopleNum);

 private:
  void FillWarStars(Guild::GetGuildWarInfo& info);
  void StartGuildWarAttack(const std::shared_ptr<Guild::StartGuildWar>& info);
};

}  // namespace yarv::YarvGame

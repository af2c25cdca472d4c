#pragma once
// The guild, guild war and guild dungeon records that the guild reply rows build (GuildClient.h)
// and the guild cache and services keep. Each is filled once by its constructor from a parsed
// reply; a field the reply omits reads as 0, false, "" or an empty list. Lists are the record's
// own, in reply order. Derived counts (OnlineMem, PlayerPower, CanAttackNum, the chest flags)
// are computed at construction and never again. Every field is public: scripts read and assign
// them by these names.
//
// The guild-war start and the guild-dungeon start records live in fight/ModeFightRecords.h,
// since the guild fight below this folder reads them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ModeFightRecords.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"  // GSS2CGuildRecords, an element of GetMyGuildInfo

namespace gorun::protobuf {
class GSS2CGetGuildLists;
class GSS2CFindGuildLists;
class GSS2CGetGuildInfo;
class GSS2CGetGuildWorkshopInfo;
class GSS2CGetGuildWarInfo;
class GSS2CGetGuildWarPlayerInfo;
class GSS2CFinishGuildWar;
class GSS2CReceiveGuildWarReward;
class GSS2CGetGuildDungeonInfo;
class GSS2CGetGuildDungeonRanks;
class GSS2CGetGuildDungeonTypeInfo;
}  // namespace gorun::protobuf

namespace yarv::Guild {

// Whether bit (index modulo 32) of a chest state is set: index 32 tests bit 0 again, -1 bit 31.
[[nodiscard]] bool ChestBit(uint32_t state, int32_t index);

// One page of the guild list.
struct GetGuildList : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildList";
  GetGuildList() = default;
  explicit GetGuildList(const gorun::protobuf::GSS2CGetGuildLists& reply);
  int32_t Page = 0;
  int32_t MaxPage = 0;
  std::vector<gorun::protobuf::GuildListInfo> ListInfo;
};

// A guild search's result.
struct FindGuildList : Object {
  static constexpr std::string_view kTypeName = "Guild.FindGuildList";
  FindGuildList() = default;
  explicit FindGuildList(const gorun::protobuf::GSS2CFindGuildLists& reply);
  std::vector<gorun::protobuf::GuildListInfo> ListInfo;
};

// One guild's full information (the player's own, as a rule). The reply's result is not kept:
// the reply row passes it beside the record.
struct GetMyGuildInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetMyGuildInfo";
  using Member = std::shared_ptr<gorun::protobuf::GuildMemberInfo>;
  GetMyGuildInfo() = default;
  explicit GetMyGuildInfo(const gorun::protobuf::GSS2CGetGuildInfo& reply);
  std::string Name;
  int32_t Avatar = 0;
  std::string Uuid;
  int32_t Exp = 0;
  int32_t Level = 0;
  int32_t Limitlevel = 0;
  int32_t Verify = 0;
  int32_t Curmem = 0;
  int32_t Maxmem = 0;
  int32_t OnlineMem = 0;  // members whose offtime is 0, at construction
  int32_t Daycontributionaxmem = 0;  // the reply's daycontribution
  std::string Announcement;
  // Shared entries: the guild service's MyInfo is one of them, the same object.
  std::vector<Member> Members;
  Member MyInfo;  // null until the guild service stores the player's own entry
  std::vector<gorun::protobuf::GSS2CGuildRecords> Records;  // the guild log
};

// Today's donation and the three donation chests.
struct GuildDonationRewardInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GuildDonationRewardInfo";
  GuildDonationRewardInfo() = default;
  GuildDonationRewardInfo(int32_t todaycontribution, int32_t donationtype, uint32_t cheststate);
  // Whether chest (chestindex modulo 32) has been received.
  [[nodiscard]] bool getChestState(int32_t chestindex) const;
  int32_t DonationType = 0;
  int32_t TodayDonation = 0;
  std::vector<bool> IsReceive;  // chests 0, 1 and 2; higher bits get no entry

 private:
  uint32_t mChestState = 0;
};

// The guild workshop.
struct GuildWorkShopInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GuildWorkShopInfo";
  GuildWorkShopInfo() = default;
  GuildWorkShopInfo(std::vector<int32_t> skills, int32_t exp, int32_t level);
  explicit GuildWorkShopInfo(const gorun::protobuf::GSS2CGetGuildWorkshopInfo& reply);
  std::vector<int32_t> SkillsID;
  int32_t Exp = 0;
  int32_t Level = 0;
};

// The guild war overview. The star summaries and IsHaveMy are the guild service's to fill.
struct GetGuildWarInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildWarInfo";
  // One side's stars and members.
  struct GuildStar : Object {
    static constexpr std::string_view kTypeName = "Guild.GetGuildWarInfo.GuildStar";
    int32_t CurStar = 0;
    int32_t MaxStar = 0;
    int32_t CurPeopleNum = 0;
    int32_t MaxPeopleNum = 0;
  };
  using WarSide = std::shared_ptr<gorun::protobuf::GuildWarInfo>;
  GetGuildWarInfo() = default;
  GetGuildWarInfo(bool signUp, int32_t timeLeft, int32_t attackCount, int32_t stageIndex, std::vector<std::string> killList,
                  WarSide myWarInfo, WarSide hostilityWarInfo, int32_t myTotalStar, int32_t attackCountTotal);
  explicit GetGuildWarInfo(const gorun::protobuf::GSS2CGetGuildWarInfo& reply);
  int32_t MyTotalStar = 0;
  bool SignUp = false;
  int32_t TimeLeft = 0;
  int32_t AttackCount = 0;
  int32_t StateIndex = 0;
  std::vector<std::string> KillList;
  WarSide MyWarInfo;         // null when the reply has no my_guild
  WarSide HostilityWarInfo;  // null when the reply has no hostility_guild
  std::shared_ptr<GuildStar> MyGuildStarInfo;
  std::shared_ptr<GuildStar> EnemyGuildStarInfo;
  bool IsHaveMy = false;
  int32_t AttackCountTotal = 0;
};

// One war player's cards and battle records.
struct GetGuildWarPlayerInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildWarPlayerInfo";
  GetGuildWarPlayerInfo() = default;
  explicit GetGuildWarPlayerInfo(const gorun::protobuf::GSS2CGetGuildWarPlayerInfo& reply);
  std::string PlayerUuid;
  int32_t DungeonId = 0;
  SysError Result = SysError::E_Ok;
  std::vector<gorun::protobuf::CardBaseInfo> CardInfos;
  int32_t PlayerPower = 0;  // the cards' battle points summed in 32 bits (wrapping)
  int32_t PlayerAvatar = 0;
  int32_t PlayerLevel = 0;
  std::string PlayerName;
  std::string GuildName;
  std::vector<gorun::protobuf::GuildWarBattleData> GuildWarBattleData;
  int32_t CanAttackNum = 0;  // the number of battle records
};

// A guild war fight's outcome.
struct FinishGuildWar : Object {
  static constexpr std::string_view kTypeName = "Guild.FinishGuildWar";
  FinishGuildWar() = default;
  explicit FinishGuildWar(const gorun::protobuf::GSS2CFinishGuildWar& reply);
  int32_t BattleResult = 0;
  std::string PlayerUuid;
  int32_t BattleStar = 0;
  int32_t DungeonId = 0;
  std::vector<gorun::protobuf::RewardInfo> Rewards;
};

// The war's star rewards: one flag per row of the guild reward table gwguildReward and of the
// personal reward table gwpersonreward (only their row counts are read; a table whose module
// gave no rows, or that is gone or fails to load (logged), counts none). After construction the chest state holds the personal
// state, so getChestState answers for the personal rewards.
struct GetGuildWarRewardInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildWarRewardInfo";
  GetGuildWarRewardInfo() = default;
  GetGuildWarRewardInfo(int32_t guildStar, uint32_t guildRewardState, int32_t personStar, uint32_t guildPersonState);
  [[nodiscard]] bool getChestState(int32_t chestindex) const;
  int32_t GuildStar = 0;
  int32_t PersonStar = 0;
  std::vector<bool> IsReceiveGuildReward;
  std::vector<bool> IsReceivePersonReward;

 private:
  uint32_t mChestState = 0;
};

// A claimed star reward.
struct ReceiveGuildWarReward : Object {
  static constexpr std::string_view kTypeName = "Guild.ReceiveGuildWarReward";
  ReceiveGuildWarReward() = default;
  explicit ReceiveGuildWarReward(const gorun::protobuf::GSS2CReceiveGuildWarReward& reply);
  SysError Result = SysError::E_Ok;
  int32_t RewardIndex = 0;
  int32_t Type = 0;
  std::vector<gorun::protobuf::RewardInfo> Rewards;
};

// The guild dungeon overview; the three 64-bit values stay 64-bit.
struct GetGuildDungeonInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildDungeonInfo";
  GetGuildDungeonInfo() = default;
  explicit GetGuildDungeonInfo(const gorun::protobuf::GSS2CGetGuildDungeonInfo& info);
  int32_t Phase = 0;
  int32_t StartTimeRest = 0;
  int32_t EndTimeRest = 0;
  int32_t DungeonID = 0;
  int32_t VitalityCost = 0;
  int32_t ChallengeNum = 0;
  int32_t ChallengeMAXNum = 0;
  int32_t SelfRank = 0;
  int64_t TotalHP = 0;
  int64_t CurrentHP = 0;
  int64_t SelfTotalDamage = 0;
  std::vector<gorun::protobuf::RewardInfo> DungeonRewards;
  std::string ImageUrl;
  std::vector<gorun::protobuf::GuildDungeonProgressReward> ProgressRewards;
  int32_t CurrentType = 0;
  std::string CurrentTypeName;
};

// The guild dungeon's damage ranking.
struct GetGuildDungeonRanks : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildDungeonRanks";
  GetGuildDungeonRanks() = default;
  explicit GetGuildDungeonRanks(const gorun::protobuf::GSS2CGetGuildDungeonRanks& info);
  int32_t SelfRank = 0;
  std::vector<gorun::protobuf::GuildDungeonRankInfo> Ranks;
  std::vector<gorun::protobuf::GuildDungeonRankRewardsByType> RanksRewards;
};

// The guild dungeon's selectable difficulty types.
struct GetGuildDungeonTypeInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildDungeonTypeInfo";
  GetGuildDungeonTypeInfo() = default;
  explicit GetGuildDungeonTypeInfo(const gorun::protobuf::GSS2CGetGuildDungeonTypeInfo& info);
  int32_t CurrentID = 0;
  int32_t NextID = 0;
  std::vector<gorun::protobuf::GuildDungeonTypeInfo> Types;
};

}  // namespace yarv::Guild

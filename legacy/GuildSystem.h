/*
 * Describes guild data three times over: as C++ records, as lists of the fields scripts may reach,
 * and as byte layouts that fill the records from a packet body. A layout is read strictly from
 * left to right: text lengths and list counts go into slots S0 to S3 first, and the later Str,
 * List and Bytes entries use them. Records nest, so GuildInfo reads its members through
 * GuildMember's layout and GuildDonationInfo its options and tiers through theirs. The handlers at
 * the end use the same entries, but fill event arguments (A0, A1 and on) instead of record
 * members.
 */
#pragma once
// The older guild protocol's vocabulary and records (guilds, members, join requests, the guild
// ranking, the day's donation), their layouts and the six guild-notice handlers. Its result
// enumeration, GuildSystem::Result (R_Ok 1 the one success), is the result of every guild handler
// of these bodies. These records share no type with the live guild features of social/.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "session/AttributeType.h"
#include "session/Reward.h"

namespace yarv {

// Holder of the guild records; no state of its own.
class GuildSystem {
 public:
  static constexpr std::string_view kTypeName = "GuildSystem";

  // A result byte widens to this unchanged, whatever its value.
  enum class Result : int32_t {
    // Values count up from 0, and the explicit numbers along the way agree with that count. They
    // are protocol values, so existing names must keep theirs. A name inserted between
    // R_UserCantFindReq (10) and R_UserInGuildReqList (20) would push R_UserReqGuildFull from 19
    // to 20, giving two names one value without a compile error.
    R_Failed = 0, R_Ok, R_LevelLack, R_GemsLack, R_GoldLack, R_ContrubutionLack, R_NameRepeat, R_NoQuota,
    R_UserHasGuild, R_UserInGuild, R_UserCantFindReq = 10, R_NoPrivilege, R_UserHaveNotGuild, R_GuildNotHasMember,
    R_GuildPresidentCantLeave, R_GuildDismissHasMember, R_GuildsHaveNotGuild, R_GuildIsFull,
    R_GuildDonationCompleted, R_UserReqGuildFull, R_UserInGuildReqList = 20, R_GuildDoantionRewardInvalid,
    R_GuildDonationRewardClaimed, R_NoApplyThisGuild, R_GuildNameInvalid, R_NoticeHasDirtyWord, R_GuildLevelLack,
    R_GuildGroupNotOpen, R_GuildDungeonInvalid, R_BossKilled, R_NoChallengeTimes = 30, R_MemberError, R_NotPassAll,
    R_NoPassBoxTimes, R_PassBoxError, R_PassBoxClaimed, R_PassGuildDungeonTimeOut, R_PlayerInDungeon,
    // PJoinGuildFromInvitation tests for this result by the literal 38, as it tests for R_Ok by 1,
    // so renumbering here would not reach its layout.
    R_JoinTimeLimit = 38, R_PreGroupNotPass, R_GuildBattleSignUped = 40, R_GuildBattleNunEnoughPlayer,
    R_GuildBattleSignUpEnd, R_GuildBattleNOSignUp, R_GuildBattleLookPlayerNoExist, R_GuildBattleNewMem,
    R_GuildBattleFightMemNotExist, R_GuildBattleFightMemNotInTeam, R_GuildBattleAlreadyAttack,
    R_GuildBattleFightPlayerError, R_GuildBattleWaitLoadPlayerInfo = 50, R_GuildBattleNoGuildBattleReward,
    R_GuildBattleGeted, R_AssistanceTicketNotEnougth, R_GuildSkillLevelMax, R_GuildSkillUpperLimitMax,
    R_GuildHonoursNotEnougth, R_GuildSkillPointNotEnougth, R_GuildSkillUnlock, R_GuildBattleNotPreparePeriod,
    // New results belong after 62, where they cannot shift any existing value.
    R_GuildBattleNotFightPeriod = 60, R_GuildBattleFightCountEnough, R_ForbidenDismissGuild = 62,
  };
  // There is no enumerator for 0, so records that hold this type start from GT_Nomal instead of a
  // zero value.
  enum class GuildJoinType : int32_t { GT_Nomal = 1, GT_Apply = 2 };
  enum class ReplyJoinType : int32_t { GRJT_Agree = 1, GRJT_Deny = 2 };
  enum class GuildPosition : int32_t {
    G_Posi_President = 1,
    G_Posi_VicePresident = 2,
    G_Posi_Officer = 3,
    G_Posi_Member = 4,
    // One past the last position, not the number of positions: numbering starts at 1, so there are
    // four.
    G_Posi_Count = 5,
  };
  // One bit per right.
  enum class GuildPriviType : int32_t {
    GPT_Chat = 1,
    GPT_Donation = 2,
    GPT_Approval = 4,
    GPT_Kick = 8,
    GPT_Notice = 16,
    GPT_Dungeon = 32,
    GPT_Appointment = 64,
    GPT_DisMiss = 128,
    GPT_HeadPortrait = 256,
    // The ten rights fill bits 0 to 9 without a gap; the next free bit is 1024.
    GPT_Invatation = 512,
  };
  // The rights of each position.
  enum class GuildPrivilege : int32_t {
    // All ten bits: 1 + 2 + 4 and so on up to 512 make 1023. A new right would have to be added to
    // this sum by hand.
    G_Privi_President = 1023,
    // 1023 less Appointment (64), DisMiss (128) and HeadPortrait (256), which leaves 575.
    // Invatation (512) is kept, so this is not simply a run of the low bits.
    G_Privi_VicePresident = 575,
    // Chat, Donation and Approval: 1 + 2 + 4.
    G_Privi_Officer = 7,
    // Chat and Donation: 1 + 2.
    G_Privi_Member = 3,
  };
  // Travels as a single byte in GuildDonationInfo and is widened to this type there.
  enum class GuildRewardStatus : int32_t { GAS_INVALID = 0, GAS_CANCLAIM = 1, GAS_CLAIMED = 2 };
  enum class GuildAssistanceType : int32_t {
    GAT_Unknown = -1,
    GAT_AssistanceTicket = 0,
    GAT_Gems = 1,
    // Number of real kinds, 0 and 1; Unknown lies outside the range at -1.
    GAT_Count = 2,
  };

  // One guild in a list.
  struct GuildSimpleInfo {
    GuildJoinType GuildType = GuildJoinType::GT_Nomal;
    int32_t GuildHeadID = 0;
    // The level, the level limit and both member counts are int16 in the body and are widened
    // here.
    int32_t GuildLevel = 0;
    int32_t GuildLimitLevel = 0;
    int32_t GuildMemNum = 0;
    int32_t GuildMemMaxNum = 0;
    bool IsApply = false;
    std::string GuildName;
    std::string GuildUUID;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildType),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildHeadID),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildLevel),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildLimitLevel),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildMemNum),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildMemMaxNum),
        ENGINE_LUA_FIELD(GuildSimpleInfo, IsApply),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildName),
        ENGINE_LUA_FIELD(GuildSimpleInfo, GuildUUID));
  };
  // One member (30 bytes and the two texts).
  struct GuildMember {
    // The position's title; none for a position without one (0, 5 and any other).
    [[nodiscard]] std::optional<std::string> PostionName() const;
    int32_t Level = 0;
    int32_t HeadID = 0;
    // Read from the body on its own, not worked out from Postion, so the two need not match the
    // table in GuildPrivilege. As a scoped enumeration it must be cast to an integer before a
    // GuildPriviType bit can be tested.
    GuildPrivilege Privilege = GuildPrivilege::G_Privi_Member;
    // Starts as an ordinary member, matching the default Privilege, so a record that was never
    // filled claims no higher rank.
    GuildPosition Postion = GuildPosition::G_Posi_Member;
    int32_t CurContribution = 0;
    int32_t TodayContribution = 0;
    int32_t LastDonationTime = 0;
    int32_t LastLoginTime = 0;
    bool IsOnline = false;
    std::string UUID;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildMember, Level),
        ENGINE_LUA_FIELD(GuildMember, HeadID),
        ENGINE_LUA_FIELD(GuildMember, Privilege),
        ENGINE_LUA_FIELD(GuildMember, Postion),
        ENGINE_LUA_FIELD(GuildMember, CurContribution),
        ENGINE_LUA_FIELD(GuildMember, TodayContribution),
        ENGINE_LUA_FIELD(GuildMember, LastDonationTime),
        ENGINE_LUA_FIELD(GuildMember, LastLoginTime),
        ENGINE_LUA_FIELD(GuildMember, IsOnline),
        ENGINE_LUA_FIELD(GuildMember, UUID),
        ENGINE_LUA_FIELD(GuildMember, Name));
  };
  // One guild in full (29 bytes, three texts and the members).
  struct GuildInfo {
    GuildJoinType GuildType = GuildJoinType::GT_Nomal;
    int32_t GuildHeadID = 0;
    int32_t GuildLevel = 0;
    int32_t GuildLimitLevel = 0;
    int32_t GuildTodayExp = 0;
    int32_t GuildExp = 0;
    int32_t GuildMaxExp = 0;
    bool NeedNotifyApply = false;
    // Here it follows the flag, but in the body it comes after the three text lengths. The layout
    // decides the reading order, not the order of these declarations.
    int32_t GuildMemMaxNum = 0;
    std::string GuildName;
    std::string GuildUUID;
    std::string GuildNotice;
    std::vector<GuildMember> Members;  // body order; a count below 1 reads none
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildInfo, GuildType),
        ENGINE_LUA_FIELD(GuildInfo, GuildHeadID),
        ENGINE_LUA_FIELD(GuildInfo, GuildLevel),
        ENGINE_LUA_FIELD(GuildInfo, GuildLimitLevel),
        ENGINE_LUA_FIELD(GuildInfo, GuildTodayExp),
        ENGINE_LUA_FIELD(GuildInfo, GuildExp),
        ENGINE_LUA_FIELD(GuildInfo, GuildMaxExp),
        ENGINE_LUA_FIELD(GuildInfo, NeedNotifyApply),
        ENGINE_LUA_FIELD(GuildInfo, GuildMemMaxNum),
        ENGINE_LUA_FIELD(GuildInfo, GuildName),
        ENGINE_LUA_FIELD(GuildInfo, GuildUUID),
        ENGINE_LUA_FIELD(GuildInfo, GuildNotice),
        ENGINE_LUA_FIELD(GuildInfo, Members));
  };
  // One player asking to join.
  struct GuildRequestInfo {
    int32_t HeadID = 0;
    // An int16 in the body, unlike GuildRankInfo's level, which is a single byte.
    int32_t Level = 0;
    std::string UUID;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildRequestInfo, HeadID),
        ENGINE_LUA_FIELD(GuildRequestInfo, Level),
        ENGINE_LUA_FIELD(GuildRequestInfo, UUID),
        ENGINE_LUA_FIELD(GuildRequestInfo, Name));
  };
  // One row of the guild ranking.
  struct GuildRankInfo {
    // Rank and level are one byte each in the body, so neither can carry more than 256 different
    // values.
    int32_t Rank = 0;
    int32_t GuildLevel = 0;
    int32_t GuildContribution = 0;
    int32_t GuildHeadID = 0;
    std::string GuildName;
    std::string PresidentName;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildRankInfo, Rank),
        ENGINE_LUA_FIELD(GuildRankInfo, GuildLevel),
        ENGINE_LUA_FIELD(GuildRankInfo, GuildContribution),
        ENGINE_LUA_FIELD(GuildRankInfo, GuildHeadID),
        ENGINE_LUA_FIELD(GuildRankInfo, GuildName),
        ENGINE_LUA_FIELD(GuildRankInfo, PresidentName));
  };
  // One way to donate (18 bytes).
  struct GuildDonationDetail {
    int32_t Index = 0;
    // Sent as one byte; the AT_Gold default only matters for a record that has not been read.
    AttributeType PriceType = AttributeType::AT_Gold;
    int32_t PriceValue = 0;
    int32_t AddGuildContribution = 0;
    int32_t AddPlayerContribution = 0;
    int32_t AssistanceTicketNum = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDonationDetail, Index),
        ENGINE_LUA_FIELD(GuildDonationDetail, PriceType),
        ENGINE_LUA_FIELD(GuildDonationDetail, PriceValue),
        ENGINE_LUA_FIELD(GuildDonationDetail, AddGuildContribution),
        ENGINE_LUA_FIELD(GuildDonationDetail, AddPlayerContribution),
        ENGINE_LUA_FIELD(GuildDonationDetail, AssistanceTicketNum));
  };
  // One reward tier of the day's donations (6 bytes; the last is not used). Rewards stays empty.
  struct GuildDonationdRewardDetail {
    int32_t Index = 0;
    int32_t NeedContribution = 0;
    std::vector<Reward> Rewards;
    // Rewards is left out of this list, in line with the layout, which never fills it.
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDonationdRewardDetail, Index),
        ENGINE_LUA_FIELD(GuildDonationdRewardDetail, NeedContribution));
  };
  // The day's donation state: 8 bytes, one per state, 18 per option, 6 per tier.
  struct GuildDonationInfo {
    int32_t TodayContribution = 0;
    int32_t UserDonationIndex = 0;
    // The three lists have separate counts in the body, so an index that is valid in one need not
    // be valid in another.
    std::vector<GuildRewardStatus> RewardStatus;
    std::vector<GuildDonationDetail> DonatinDetail;
    std::vector<GuildDonationdRewardDetail> DonationRewardDetail;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDonationInfo, TodayContribution),
        ENGINE_LUA_FIELD(GuildDonationInfo, UserDonationIndex),
        ENGINE_LUA_FIELD(GuildDonationInfo, RewardStatus),
        ENGINE_LUA_FIELD(GuildDonationInfo, DonatinDetail),
        ENGINE_LUA_FIELD(GuildDonationInfo, DonationRewardDetail));
  };
};

namespace layout {

// 16 fixed bytes: one for the join type, four for the head, eight for the four int16 values, one
// for the flag and two text lengths. The name and then the UUID follow, in the same order as their
// lengths.
template <>
struct Of<GuildSystem::GuildSimpleInfo> {
  using R = GuildSystem::GuildSimpleInfo;
  static constexpr std::string_view kName = "GuildSystem.GuildSimpleInfo";
  using Fields = Seq<Byte<&R::GuildType>, Int32<&R::GuildHeadID>, Int16<&R::GuildLevel>, Int16<&R::GuildLimitLevel>,
                     Int16<&R::GuildMemNum>, Int16<&R::GuildMemMaxNum>, FlagNonZero<&R::IsApply>, Byte<S0>, Byte<S1>,
                     Str<&R::GuildName, S0>, Str<&R::GuildUUID, S1>>;
};
// The UUID's length and text come before the name's, the reverse of GuildSimpleInfo and GuildInfo.
// Swapping the slots would cut both texts at the wrong place and misplace every later member of a
// guild's list.
template <>
struct Of<GuildSystem::GuildMember> {
  using R = GuildSystem::GuildMember;
  static constexpr std::string_view kName = "GuildSystem.GuildMember";
  using Fields = Seq<Int16<&R::Level>, Int32<&R::HeadID>, Int32<&R::Privilege>, Byte<&R::Postion>,
                     Int32<&R::CurContribution>, Int32<&R::TodayContribution>, Int32<&R::LastDonationTime>,
                     Int32<&R::LastLoginTime>, FlagNonZero<&R::IsOnline>, Byte<S0>, Byte<S1>, Str<&R::UUID, S0>,
                     Str<&R::Name, S1>>;
};
// The member count (S3) is an int16, while the text lengths are single bytes. All four are read
// before any text, because the members start only where the notice ends: with texts of 4, 32 and 0
// bytes, the first member is at 29 + 36 = 65 from the start of the record.
template <>
struct Of<GuildSystem::GuildInfo> {
  using R = GuildSystem::GuildInfo;
  static constexpr std::string_view kName = "GuildSystem.GuildInfo";
  using Fields = Seq<Byte<&R::GuildType>, Int32<&R::GuildHeadID>, Int16<&R::GuildLevel>, Int16<&R::GuildLimitLevel>,
                     Int32<&R::GuildTodayExp>, Int32<&R::GuildExp>, Int32<&R::GuildMaxExp>,
                     FlagNonZero<&R::NeedNotifyApply>, Byte<S0>, Byte<S1>, Byte<S2>, Int16<&R::GuildMemMaxNum>,
                     Int16<S3>, Str<&R::GuildName, S0>, Str<&R::GuildUUID, S1>, Str<&R::GuildNotice, S2>,
                     List<&R::Members, S3>>;
};
// Eight fixed bytes, then the UUID and the name.
template <>
struct Of<GuildSystem::GuildRequestInfo> {
  using R = GuildSystem::GuildRequestInfo;
  static constexpr std::string_view kName = "GuildSystem.GuildRequestInfo";
  using Fields = Seq<Int32<&R::HeadID>, Int16<&R::Level>, Byte<S0>, Byte<S1>, Str<&R::UUID, S0>, Str<&R::Name, S1>>;
};
// 12 fixed bytes, then the guild's name and its president's.
template <>
struct Of<GuildSystem::GuildRankInfo> {
  using R = GuildSystem::GuildRankInfo;
  static constexpr std::string_view kName = "GuildSystem.GuildRankInfo";
  using Fields = Seq<Byte<&R::Rank>, Byte<&R::GuildLevel>, Int32<&R::GuildContribution>, Int32<&R::GuildHeadID>,
                     Byte<S0>, Byte<S1>, Str<&R::GuildName, S0>, Str<&R::PresidentName, S1>>;
};
// A fixed 18 bytes, two single bytes and four int32 values, with no texts, so options in a list
// lie at an even stride.
template <>
struct Of<GuildSystem::GuildDonationDetail> {
  using R = GuildSystem::GuildDonationDetail;
  static constexpr std::string_view kName = "GuildSystem.GuildDonationDetail";
  using Fields = Seq<Byte<&R::Index>, Byte<&R::PriceType>, Int32<&R::PriceValue>, Int32<&R::AddGuildContribution>,
                     Int32<&R::AddPlayerContribution>, Int32<&R::AssistanceTicketNum>>;
};
// The skipped byte must stay: without it each tier would take 5 bytes instead of 6, and the second
// tier would begin one byte early.
template <>
struct Of<GuildSystem::GuildDonationdRewardDetail> {
  using R = GuildSystem::GuildDonationdRewardDetail;
  static constexpr std::string_view kName = "GuildSystem.GuildDonationdRewardDetail";
  using Fields = Seq<Byte<&R::Index>, Int32<&R::NeedContribution>, Skip<1>>;
};
// The three counts precede all three lists, and the lists follow in the order of their counts.
// With 3 states, 3 options and 3 tiers the record takes 8 + 3 + 54 + 18 = 83 bytes. Bytes reads
// one byte per state, where List uses the element's own layout.
template <>
struct Of<GuildSystem::GuildDonationInfo> {
  using R = GuildSystem::GuildDonationInfo;
  static constexpr std::string_view kName = "GuildSystem.GuildDonationInfo";
  using Fields = Seq<Int32<&R::TodayContribution>, Byte<&R::UserDonationIndex>, Byte<S0>, Byte<S1>, Byte<S2>,
                     Bytes<&R::RewardStatus, S0>, List<&R::DonatinDetail, S1>,
                     List<&R::DonationRewardDetail, S2>>;
};

}  // namespace layout

namespace LegacyClient {

using namespace layout;

// An empty Seq is still a layout that completes, so the event is raised without arguments. That
// differs from Empty, which the two assistance handlers below use and which never raises theirs.
struct PNotifyClaimDonationReward : LegacyHandler<"onNotifyClaimDonationReward"> {
  using Fields = Seq<>;  // reads nothing, raises OnNotifyClaimDonationReward()
};
// result, costGem.
struct PGetCreateGuildDetail : LegacyHandler<"onGetCreateGuildDetail", GuildSystem::Result, int32_t> {
  using Fields = Seq<Byte<A0>, Int16<A1>>;
};
// friendName, guildName, guildUUID (its event is OnNotifyhasGuildInvitation).
struct PNotifyHasGuildInvitation
    : LegacyHandler<"onNotifyHasGuildInvitation", std::string, std::string, std::string> {
  using Fields = Seq<Byte<S0>, Byte<S1>, Byte<S2>, Str<A0, S0>, Str<A1, S1>, Str<A2, S2>>;
};
// result, timediff, guildUUID, guildName: both length bytes read for every result, the texts only
// for R_Ok and the time difference only for R_JoinTimeLimit, both from offset 5.
struct PJoinGuildFromInvitation
    : LegacyHandler<"onJoinGuildFromInvitation", GuildSystem::Result, int32_t, std::string, std::string> {
  using Fields = Seq<Byte<A0>, Byte<S0>, Byte<S1>, When<Eq<A0, 1>, Str<A2, S0>, Str<A3, S1>>,
                     When<Eq<A0, 38>, Int32<A1>>>;
};
// ticketNum, gemCost, ticketRewards, gemRewards: never raised.
struct PGetGuildAssistanceInfo
    : LegacyHandler<"onGetGuildAssistanceInfo", int32_t, int32_t, std::vector<Reward>, std::vector<Reward>> {
  using Fields = Empty;
};
// result, rewards: never raised.
struct PGuildAssistance : LegacyHandler<"onGuildAssistance", GuildSystem::Result, std::vector<Reward>> {
  using Fields = Empty;
};

// The rows of the six guild-notice handlers.
std::span<const LegacyHandlerRow> GuildHandlers();

}  // namespace LegacyClient
}  // namespace yarv

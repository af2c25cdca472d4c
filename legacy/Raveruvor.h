#pragma once
// The duel ladder and its knockout tournament with bets, of the older binary bodies: the records
// of Raveruvor, their layouts, the ten ladder handlers and the seven tournament handlers. The
// client sends no request of either; scripts do, and enter these handlers under their message
// ids (legacy/LegacyHandlers.h).
//
// Results are enumRaveruvorErr bytes handed on as int, 1 (Err_OK) being success: a reply that
// carries more than its result reads the rest only for 1, and otherwise hands null records and
// null lists (std::shared_ptr left empty); for 1 every list exists, empty for a count of 0.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "legacy/ArenaSystem.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "session/Reward.h"

namespace yarv {

// Holder of the ladder and tournament records; no state of its own.
class Raveruvor {
 public:
  static constexpr std::string_view kTypeName = "Raveruvor";

  enum class enumChallengeState : int32_t { CS_Lose = 0, CS_Win = 1, CS_Un = 2 };
  enum class enumRewardState : int32_t { RS_UNGET = 0, RS_GET = 1, RS_GETTED = 2 };
  enum class enumRaveruvorErr : int32_t {
    Err_Unknow = 0,
    Err_OK = 1,
    Err_LevelLimit = 2,
    Err_RushTimeNotEnought = 3,
    Err_HostileUUIDErr = 4,
    Err_FightingNumNotEnouth = 5,
    Err_AlreadyFighting = 6,
    Err_CardNotExist = 7,
    Err_CardNotInTeam = 8,
    Err_ScoreRewardNotExist = 9,
    Err_ScoreNotEnough = 10,
    Err_AlreadGetted = 11,
    Err_GroupIDErr = 12,
    Err_GroupIDNotOpen = 13,
    Err_GuessingTypeErr = 14,
    Err_AlreadyBet = 15,
    Err_BetPlayerIsNotExist = 16,
    Err_BetPeriodErr = 17,
    Err_KnockoutMatchPlayerNotBet = 18,
    Err_BetRewardNotEnough = 19,
    Err_NotEnouthActorInEmbattle = 20,
  };
  enum class RaveruvorPeriod : int32_t {
    Unknow = 0,
    SixteenToEightPrepare = 1,
    SixteenToEigthCombat = 2,
    EightToFourPrepare = 3,
    EightToFourCombat = 4,
    FourToTwoPrepare = 5,
    FourToTwoCombat = 6,
    TwoToOnePrepare = 7,
    TwoToOneCombat = 8,
  };
  enum class enumKnockmatchRewardType : int32_t {
    KRT_Unknow = 0,
    KRT_Sixteen = 1,
    KRT_Eight = 2,
    KRT_Four = 3,
    KRT_Two = 4,
    KRT_One = 5,
  };

  // One hero of a team (20 bytes).
  struct TeamMemBaseInfo {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t Star = 0;
    int32_t Quality = 0;
    int32_t Level = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(TeamMemBaseInfo, ID),
        ENGINE_LUA_FIELD(TeamMemBaseInfo, Type),
        ENGINE_LUA_FIELD(TeamMemBaseInfo, Star),
        ENGINE_LUA_FIELD(TeamMemBaseInfo, Quality),
        ENGINE_LUA_FIELD(TeamMemBaseInfo, Level));
  };
  // The player's ladder state (13 bytes).
  struct RaveruvorInfo {
    int32_t Rank = 0;
    int32_t CurTimes = 0;
    int32_t MaxTimes = 0;
    int32_t mIsKnockoutMatch = 0;  // kept as read; nothing reads it
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(RaveruvorInfo, Rank),
        ENGINE_LUA_FIELD(RaveruvorInfo, CurTimes),
        ENGINE_LUA_FIELD(RaveruvorInfo, MaxTimes));
  };
  // One opponent on offer (19 bytes, the UUID and the name).
  struct RaveruvorChallengeTeamInfo {
    enumChallengeState ChallengeState = enumChallengeState::CS_Lose;
    int32_t HeadID = 0;
    int32_t Level = 0;
    int32_t Power = 0;
    int32_t ServerID = 0;
    std::string UUID;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, ChallengeState),
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, HeadID),
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, Level),
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, Power),
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, ServerID),
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, UUID),
        ENGINE_LUA_FIELD(RaveruvorChallengeTeamInfo, Name));
  };
  // The end of a duel (9 bytes).
  struct MsgFinishFighting {
    enumChallengeState Result = enumChallengeState::CS_Lose;
    int32_t LastScore = 0;
    int32_t AdditionScore = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(MsgFinishFighting, Result),
        ENGINE_LUA_FIELD(MsgFinishFighting, LastScore),
        ENGINE_LUA_FIELD(MsgFinishFighting, AdditionScore));
  };
  // One score reward (6 bytes); Rewards stays empty.
  struct MsgRaveruvorRewardInfo {
    int32_t Para = 0;
    enumRewardState State = enumRewardState::RS_UNGET;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(MsgRaveruvorRewardInfo, Para),
        ENGINE_LUA_FIELD(MsgRaveruvorRewardInfo, State));
  };
  // One rank-list row (26 bytes, the UUID and the name).
  struct RaveruvorRank {
    int32_t Rank = 0;
    int32_t Score = 0;
    int32_t HeadID = 0;
    int32_t Level = 0;
    int32_t Power = 0;
    int32_t SeverID = 0;
    std::string UUID;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(RaveruvorRank, Rank),
        ENGINE_LUA_FIELD(RaveruvorRank, Score),
        ENGINE_LUA_FIELD(RaveruvorRank, HeadID),
        ENGINE_LUA_FIELD(RaveruvorRank, Level),
        ENGINE_LUA_FIELD(RaveruvorRank, Power),
        ENGINE_LUA_FIELD(RaveruvorRank, SeverID),
        ENGINE_LUA_FIELD(RaveruvorRank, UUID),
        ENGINE_LUA_FIELD(RaveruvorRank, Name));
  };

  // The tournament state seen by the player.
  struct MsgKnockmatchBaseInfo {
    // True only when the stored byte is 1.
    [[nodiscard]] bool IsPlayer() const;

    int32_t mIsPlayer = 0;
    RaveruvorPeriod Period = RaveruvorPeriod::Unknow;
    int32_t OffsetTime = 0;
    std::vector<int32_t> MarkList;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(MsgKnockmatchBaseInfo, Period),
        ENGINE_LUA_FIELD(MsgKnockmatchBaseInfo, OffsetTime),
        ENGINE_LUA_FIELD(MsgKnockmatchBaseInfo, MarkList));
  };
  // One place of a bracket: one byte when empty (IsPlayer false: null texts and team, zero
  // numbers), a player otherwise.
  struct KnockmatchPlayerInfo {
    bool IsPlayer = false;
    int32_t Result = 0;
    int32_t HeadID = 0;
    int32_t Level = 0;
    int32_t Power = 0;
    int32_t ServerID = 0;
    std::optional<std::string> UUID;
    std::optional<std::string> Name;
    std::shared_ptr<std::vector<TeamMemBaseInfo>> TeamMems;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, IsPlayer),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, Result),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, HeadID),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, Level),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, Power),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, ServerID),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, UUID),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, Name),
        ENGINE_LUA_FIELD(KnockmatchPlayerInfo, TeamMems));
  };
  // A whole bracket: one count byte, then at most 30 places, the first 16 to SixteenToEight, the
  // next 8 to EightToFour, 4 to FourToTwo and 2 to TwoToOne; places past the thirtieth stay unread.
  struct KnockMatchPlayerInfos {
    std::vector<KnockmatchPlayerInfo> SixteenToEight;
    std::vector<KnockmatchPlayerInfo> EightToFour;
    std::vector<KnockmatchPlayerInfo> FourToTwo;
    std::vector<KnockmatchPlayerInfo> TwoToOne;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(KnockMatchPlayerInfos, SixteenToEight),
        ENGINE_LUA_FIELD(KnockMatchPlayerInfos, EightToFour),
        ENGINE_LUA_FIELD(KnockMatchPlayerInfos, FourToTwo),
        ENGINE_LUA_FIELD(KnockMatchPlayerInfos, TwoToOne));
  };
  // One line of the player's bet log (17 bytes, the UUID and the name).
  struct KnockoutMatchLotteryLog {
    enumChallengeState ChallengeState = enumChallengeState::CS_Lose;
    int32_t Type = 0;
    int32_t GroupID = 0;
    int32_t LogTime = 0;
    int32_t Level = 0;
    int32_t HeadID = 0;
    std::string UUID;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, ChallengeState),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, Type),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, GroupID),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, LogTime),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, Level),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, HeadID),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, UUID),
        ENGINE_LUA_FIELD(KnockoutMatchLotteryLog, Name));
  };
  // One bet type on offer (5 bytes); Rewards stays empty.
  struct GuessingConfig {
    int32_t Type = 0;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuessingConfig, Type));
  };
};

}  // namespace yarv


namespace yarv {

// One entry of the tournament's reward reply: an int32 key and a byte that is not used.
struct RaveruvorRewardKeyEntry {
  int32_t Key = 0;
};

namespace layout {

template <>
struct Of<Raveruvor::TeamMemBaseInfo> {
  using R = Raveruvor::TeamMemBaseInfo;
  static constexpr std::string_view kName = "Raveruvor.TeamMemBaseInfo";
  using Fields = Seq<Int32<&R::ID>, Int32<&R::Type>, Int32<&R::Star>, Int32<&R::Quality>, Int32<&R::Level>>;
};
template <>
struct Of<Raveruvor::RaveruvorInfo> {
  using R = Raveruvor::RaveruvorInfo;
  static constexpr std::string_view kName = "Raveruvor.RaveruvorInfo";
  using Fields = Seq<Int32<&R::Rank>, Int32<&R::CurTimes>, Int32<&R::MaxTimes>, Byte<&R::mIsKnockoutMatch>>;
};
template <>
struct Of<Raveruvor::RaveruvorChallengeTeamInfo> {
  using R = Raveruvor::RaveruvorChallengeTeamInfo;
  static constexpr std::string_view kName = "Raveruvor.RaveruvorChallengeTeamInfo";
  using Fields = Seq<Byte<S0>, Byte<S1>, Byte<&R::ChallengeState>, Int32<&R::HeadID>, Int32<&R::Level>,
                     Int32<&R::Power>, Int32<&R::ServerID>, Str<&R::UUID, S0>, Str<&R::Name, S1>>;
};
template <>
struct Of<Raveruvor::MsgFinishFighting> {
  using R = Raveruvor::MsgFinishFighting;
  static constexpr std::string_view kName = "Raveruvor.MsgFinishFighting";
  using Fields = Seq<Byte<&R::Result>, Int32<&R::LastScore>, Int32<&R::AdditionScore>>;
};
template <>
struct Of<Raveruvor::MsgRaveruvorRewardInfo> {
  using R = Raveruvor::MsgRaveruvorRewardInfo;
  static constexpr std::string_view kName = "Raveruvor.MsgRaveruvorRewardInfo";
  using Fields = Seq<Int32<&R::Para>, Byte<&R::State>, Skip<1>>;
};
template <>
struct Of<Raveruvor::RaveruvorRank> {
  using R = Raveruvor::RaveruvorRank;
  static constexpr std::string_view kName = "Raveruvor.RaveruvorRank";
  using Fields = Seq<Byte<S0>, Byte<S1>, Int32<&R::Rank>, Int32<&R::Score>, Int32<&R::HeadID>, Int32<&R::Level>,
                     Int32<&R::Power>, Int32<&R::SeverID>, Str<&R::UUID, S0>, Str<&R::Name, S1>>;
};
template <>
struct Of<Raveruvor::MsgKnockmatchBaseInfo> {
  using R = Raveruvor::MsgKnockmatchBaseInfo;
  static constexpr std::string_view kName = "Raveruvor.MsgKnockmatchBaseInfo";
  using Fields = Seq<Byte<&R::mIsPlayer>, Byte<&R::Period>, Int32<&R::OffsetTime>, Byte<S0>, Bytes<&R::MarkList, S0>>;
};
template <>
struct Of<Raveruvor::KnockmatchPlayerInfo> {
  using R = Raveruvor::KnockmatchPlayerInfo;
  static constexpr std::string_view kName = "Raveruvor.KnockmatchPlayerInfo";
  using Fields = Seq<FlagNonZero<&R::IsPlayer>,
                     When<Ne<&R::IsPlayer, 0>, Byte<S0>, Byte<S1>, Byte<&R::Result>, Int32<&R::HeadID>,
                          Int32<&R::Level>, Int32<&R::Power>, Int32<&R::ServerID>, Byte<S2>, Str<&R::UUID, S0>,
                          Str<&R::Name, S1>, ListNew<&R::TeamMems, S2>>>;
};
template <>
struct Of<Raveruvor::KnockMatchPlayerInfos> {
  using R = Raveruvor::KnockMatchPlayerInfos;
  static constexpr std::string_view kName = "Raveruvor.KnockMatchPlayerInfos";
  using Fields = Seq<Byte<S0>, Spread<S0, Into<&R::SixteenToEight, 16>, Into<&R::EightToFour, 8>,
                                      Into<&R::FourToTwo, 4>, Into<&R::TwoToOne, 2>>>;
};
template <>
struct Of<Raveruvor::KnockoutMatchLotteryLog> {
  using R = Raveruvor::KnockoutMatchLotteryLog;
  static constexpr std::string_view kName = "Raveruvor.KnockoutMatchLotteryLog";
  using Fields = Seq<Byte<S0>, Byte<S1>, Byte<&R::ChallengeState>, Byte<&R::Type>, Byte<&R::GroupID>,
                     Int32<&R::LogTime>, Int32<&R::Level>, Int32<&R::HeadID>, Str<&R::UUID, S0>, Str<&R::Name, S1>>;
};
template <>
struct Of<Raveruvor::GuessingConfig> {
  using R = Raveruvor::GuessingConfig;
  static constexpr std::string_view kName = "Raveruvor.GuessingConfig";
  using Fields = Seq<Int32<&R::Type>, Skip<1>>;
};
template <>
struct Of<RaveruvorRewardKeyEntry> {
  using R = RaveruvorRewardKeyEntry;
  static constexpr std::string_view kName = "Raveruvor.KnockoutMatchRewardEntry";
  using Fields = Seq<Int32<&R::Key>, Skip<1>>;
};

}  // namespace layout

// The ladder and tournament handlers, named after their callback types (P and the event name).
namespace LegacyClient {

using RV = Raveruvor;
using namespace layout;
template <class T>
using RVList = std::shared_ptr<std::vector<T>>;

// result, info, team, challengeList: the last three null unless the result is 1.
struct POnGetRaveruvorInfo
    : LegacyHandler<"onGetRaveruvorInfo", int32_t, std::shared_ptr<RV::RaveruvorInfo>, RVList<RV::TeamMemBaseInfo>,
                    RVList<RV::RaveruvorChallengeTeamInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>, ListNew8<A2>, ListNew8<A3>>>;
};
// result, challengeList (null unless 1).
struct POnRushRaveruvorChallengeTeams
    : LegacyHandler<"onRushRaveruvorChallengeTeams", int32_t, RVList<RV::RaveruvorChallengeTeamInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, ListNew8<A1>>>;
};
// result, hostileUUID, battleData: both null unless 1.
struct POnStartRaveruvorFighting
    : LegacyHandler<"onStartRaveruvorFighting", int32_t, std::optional<std::string>, std::shared_ptr<PVPBattleData>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Byte<S0>, Str<A1, S0>, Rec<A2>>>;
};
struct POnFinishRaveruvorFighting
    : LegacyHandler<"onFinishRaveruvorFighting", int32_t, std::shared_ptr<RV::MsgFinishFighting>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
};
struct POnSetRaveruvorDefenseTeam : LegacyHandler<"onSetRaveruvorDefenseTeam", int32_t> {
  using Fields = Seq<Byte<A0>>;
};
// Reads nothing; no event is declared for it.
struct POnGetRaveruvorFightingLog : LegacyHandler<"onGetRaveruvorFightingLog"> {
  using Fields = Empty;
};
struct POnUpdateRaveruvorRankPos : LegacyHandler<"onUpdateRaveruvorRankPos", int32_t> {
  using Fields = Seq<Int32<A0>>;
};
// score, list.
struct POnGetRaveruvorScoreRewardInfos
    : LegacyHandler<"onGetRaveruvorScoreRewardInfos", int32_t, std::vector<RV::MsgRaveruvorRewardInfo>> {
  using Fields = Seq<Int32<A0>, List8<A1>>;
};
struct POnGetRaveruvorScoreReward
    : LegacyHandler<"onGetRaveruvorScoreReward", int32_t, std::shared_ptr<RV::MsgRaveruvorRewardInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
};
struct POnGetRaveruvorRank : LegacyHandler<"onGetRaveruvorRank", std::vector<RV::RaveruvorRank>> {
  using Fields = Seq<List8<A0>>;
};

// result, baseInfo (null unless 1).
struct POnGetRaveruvorKnockoutMatchInfo
    : LegacyHandler<"onGetRaveruvorKnockoutMatchInfo", int32_t, std::shared_ptr<RV::MsgKnockmatchBaseInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
};
// Reads nothing; no event is declared for it.
struct POnSetRaveruvorKnockoutMatchTeam : LegacyHandler<"onSetRaveruvorKnockoutMatchTeam"> {
  using Fields = Empty;
};
struct POnGetRaveruvorKnockoutMatchLotteryLog
    : LegacyHandler<"onGetRaveruvorKnockoutMatchLotteryLog", std::vector<RV::KnockoutMatchLotteryLog>> {
  using Fields = Seq<List8<A0>>;
};
struct POnBetRaveruvorKnockoutMatch : LegacyHandler<"onBetRaveruvorKnockoutMatch", int32_t> {
  using Fields = Seq<Byte<A0>>;
};
// result, groupID, listPlayer (null unless 1): the group id stands before the result in the body.
struct POnGetRaveruvorKnockoutMatchGroupInfo
    : LegacyHandler<"onGetRaveruvorKnockoutMatchGroupInfo", int32_t, int32_t, RVList<RV::KnockmatchPlayerInfo>> {
  using Fields = Seq<Byte<A1>, Byte<A0>, When<Eq<A0, 1>, ListNew8<A2>>>;
};
struct POnGetRaveruvorKnockoutMatchBetConfig
    : LegacyHandler<"onGetRaveruvorKnockoutMatchBetConfig", std::vector<RV::GuessingConfig>> {
  using Fields = Seq<List8<A0>>;
};
// dic: every key of the entries at 3 + 5 x i mapped to a new empty list, a repeated key once.
struct POnGetRaveruvorKnockoutMatchRewards
    : LegacyHandler<"onGetRaveruvorKnockoutMatchRewards", std::map<int32_t, std::vector<Reward>>> {
  using Fields = Seq<Byte<S0>, Keys<A0, S0, RaveruvorRewardKeyEntry, &RaveruvorRewardKeyEntry::Key>>;
};

// The rows of the ten ladder and seven tournament handlers.
std::span<const LegacyHandlerRow> RaveruvorHandlers();

}  // namespace LegacyClient
}  // namespace yarv

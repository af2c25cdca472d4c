#pragma once
// The guild battle of the older guild protocol: its records (the battle by period, the players
// of both sides strongest first, the opposing guild, a player's defence teams and best fights,
// an attack's outcome, the ranking and the point rewards), their layouts and its eleven handlers.
// Results are GuildSystem::Result; records follow a result only when it is R_Ok (1).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "legacy/ArenaSystem.h"
#include "legacy/GuildSystem.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "session/Reward.h"

namespace yarv {

// Holder of the guild-battle records; no state of its own.
class GuildBattle {
 public:
  static constexpr std::string_view kTypeName = "GuildBattle";

  // The phase of the battle.
  enum class PERIOD : int32_t { ST_NONE = 0, ST_SIGNUP = 1, ST_MATCHING = 2, ST_PREPARE = 3, ST_FIGHTING = 4 };
  // Bits of the battle mark.
  enum class GuildBattleMarkType : int32_t {
    GBMT_ATTACK = 1,
    GBMT_PersonReward = 2,
    GBMT_GuildReward = 4,
    GBMT_GuildRewardRank = 8,
  };
  enum class GuildBattleRewardState : int32_t { GBMT_UNGET = 0, GBMT_GET = 1, GBMT_GOT = 2 };

  // One player in the battle (33 bytes and the two texts).
  struct GuildPlayerBaseInfo {
    // -1 when left is stronger than right, 1 when weaker, 0 for equal power.
    [[nodiscard]] static int32_t sort(const GuildPlayerBaseInfo& left, const GuildPlayerBaseInfo& right);
    int32_t Power = 0;
    int32_t HeadIconID = 0;
    int32_t Title = 0;
    int32_t Point = 0;
    int32_t AttackNum = 0;
    int32_t WinNum = 0;
    int32_t Level = 0;
    int32_t Position = 0;
    int32_t Combat = 0;
    bool IsFight = false;
    std::string UUID;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Power),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, HeadIconID),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Title),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Point),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, AttackNum),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, WinNum),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Level),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Position),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Combat),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, IsFight),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, UUID),
        ENGINE_LUA_FIELD(GuildPlayerBaseInfo, Name));
  };
  // The opposing guild (11 bytes and the three texts).
  struct HostileGuildBaseInfo {
    int32_t ServerID = 0;
    int32_t GuildBattlePoint = 0;
    std::string UUID;
    std::string Name;
    std::string ServerName;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(HostileGuildBaseInfo, ServerID),
        ENGINE_LUA_FIELD(HostileGuildBaseInfo, GuildBattlePoint),
        ENGINE_LUA_FIELD(HostileGuildBaseInfo, UUID),
        ENGINE_LUA_FIELD(HostileGuildBaseInfo, Name),
        ENGINE_LUA_FIELD(HostileGuildBaseInfo, ServerName));
  };
  // The battle as a whole, from packet offset 2. Periods 3 and 4 carry the two sides (each list
  // strongest first, equal powers in body order), period 1 the sign-up flag; other periods end
  // after NextPeriodTime.
  struct GuildBattleInfo {
    PERIOD Period = PERIOD::ST_NONE;
    int32_t NextPeriodTime = 0;
    int32_t MyselfPoint = 0;
    std::vector<GuildPlayerBaseInfo> MyselfPlayerList;
    bool ISHostileGuild = false;
    std::shared_ptr<HostileGuildBaseInfo> HostileGuild;  // null unless ISHostileGuild
    std::vector<GuildPlayerBaseInfo> HostilePlayerList;
    bool SignedUp = false;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildBattleInfo, Period),
        ENGINE_LUA_FIELD(GuildBattleInfo, NextPeriodTime),
        ENGINE_LUA_FIELD(GuildBattleInfo, MyselfPoint),
        ENGINE_LUA_FIELD(GuildBattleInfo, MyselfPlayerList),
        ENGINE_LUA_FIELD(GuildBattleInfo, ISHostileGuild),
        ENGINE_LUA_FIELD(GuildBattleInfo, HostileGuild),
        ENGINE_LUA_FIELD(GuildBattleInfo, HostilePlayerList),
        ENGINE_LUA_FIELD(GuildBattleInfo, SignedUp));
  };
  // One hero of a team (20 bytes).
  struct GuildBattleTeamMember {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t Star = 0;
    int32_t Quality = 0;
    int32_t Level = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildBattleTeamMember, ID),
        ENGINE_LUA_FIELD(GuildBattleTeamMember, Type),
        ENGINE_LUA_FIELD(GuildBattleTeamMember, Star),
        ENGINE_LUA_FIELD(GuildBattleTeamMember, Quality),
        ENGINE_LUA_FIELD(GuildBattleTeamMember, Level));
  };
  // The best fight so far against one defence team.
  struct BestCombat {
    int32_t UseTime = 0;
    int32_t KillNum = 0;
    std::string Name;
    std::vector<GuildBattleTeamMember> ListMem;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(BestCombat, UseTime),
        ENGINE_LUA_FIELD(BestCombat, KillNum),
        ENGINE_LUA_FIELD(BestCombat, Name),
        ENGINE_LUA_FIELD(BestCombat, ListMem));
  };
  // One player looked at, with two defence teams; a best fight follows a team only when its
  // byte is not 0.
  struct GuildBattlePlayerDetailInfo {
    int32_t Camp = 0;
    int32_t CombatTimes = 0;
    int32_t CanAttackNum = 0;
    int32_t CombatOne = 0;
    int32_t TeamPowerOne = 0;
    int32_t TeamPowerTwo = 0;
    std::string UUID;
    std::string Name;
    std::vector<GuildBattleTeamMember> DefenseTeamOne;
    std::shared_ptr<BestCombat> BestCombatOne;
    std::vector<GuildBattleTeamMember> DefenseTeamTwo;
    std::shared_ptr<BestCombat> BestCombatTwo;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, Camp),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, CombatTimes),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, CanAttackNum),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, CombatOne),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, TeamPowerOne),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, TeamPowerTwo),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, UUID),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, Name),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, DefenseTeamOne),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, BestCombatOne),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, DefenseTeamTwo),
        ENGINE_LUA_FIELD(GuildBattlePlayerDetailInfo, BestCombatTwo));
  };
  // One guild of the battle ranking (20 bytes and the four texts).
  struct GuildBattleRankInfo {
    int32_t Rank = 0;
    int32_t GuildPoint = 0;
    int32_t GuildLevel = 0;
    int32_t GuildHeadID = 0;
    std::string GuildUUID;  // kept as read; nothing uses it
    std::string GuildName;
    std::string ServerName;
    std::string PresidentName;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildBattleRankInfo, Rank),
        ENGINE_LUA_FIELD(GuildBattleRankInfo, GuildPoint),
        ENGINE_LUA_FIELD(GuildBattleRankInfo, GuildLevel),
        ENGINE_LUA_FIELD(GuildBattleRankInfo, GuildHeadID),
        ENGINE_LUA_FIELD(GuildBattleRankInfo, GuildName),
        ENGINE_LUA_FIELD(GuildBattleRankInfo, ServerName),
        ENGINE_LUA_FIELD(GuildBattleRankInfo, PresidentName));
  };
  // One point reward (7 bytes; the last is not used). Rewards stays empty.
  struct GuildBattleRewadInfo {
    int32_t Type = 0;
    int32_t NeedScore = 0;
    GuildBattleRewardState IsGot = GuildBattleRewardState::GBMT_UNGET;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildBattleRewadInfo, Type),
        ENGINE_LUA_FIELD(GuildBattleRewadInfo, NeedScore),
        ENGINE_LUA_FIELD(GuildBattleRewadInfo, IsGot));
  };
  // The outcome of one attack (17 bytes).
  struct GuildBattleFightResult {
    int32_t WinningStreak = 0;
    int32_t OldPoint = 0;
    int32_t NewPoint = 0;
    int32_t ExtraPoint = 0;
    int32_t OldTitle = 0;
    int32_t NewTitle = 0;
    int32_t NextTitle = 0;
    int32_t OffsetCount = 0;  // a signed byte
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildBattleFightResult, WinningStreak),
        ENGINE_LUA_FIELD(GuildBattleFightResult, OldPoint),
        ENGINE_LUA_FIELD(GuildBattleFightResult, NewPoint),
        ENGINE_LUA_FIELD(GuildBattleFightResult, ExtraPoint),
        ENGINE_LUA_FIELD(GuildBattleFightResult, OldTitle),
        ENGINE_LUA_FIELD(GuildBattleFightResult, NewTitle),
        ENGINE_LUA_FIELD(GuildBattleFightResult, NextTitle),
        ENGINE_LUA_FIELD(GuildBattleFightResult, OffsetCount));
  };
};

namespace layout {

template <>
struct Of<GuildBattle::GuildPlayerBaseInfo> {
  using R = GuildBattle::GuildPlayerBaseInfo;
  static constexpr std::string_view kName = "GuildBattle.GuildPlayerBaseInfo";
  using Fields = Seq<Int32<&R::Power>, Int32<&R::HeadIconID>, Int32<&R::Title>, Int32<&R::Point>,
                     Int32<&R::AttackNum>, Int32<&R::WinNum>, Int32<&R::Level>, Byte<&R::Position>, Byte<&R::Combat>,
                     Byte<S0>, Byte<S1>, FlagNonZero<&R::IsFight>, Str<&R::UUID, S0>, Str<&R::Name, S1>>;
};
template <>
struct Of<GuildBattle::HostileGuildBaseInfo> {
  using R = GuildBattle::HostileGuildBaseInfo;
  static constexpr std::string_view kName = "GuildBattle.HostileGuildBaseInfo";
  using Fields = Seq<Int32<&R::ServerID>, Int32<&R::GuildBattlePoint>, Byte<S0>, Byte<S1>, Byte<S2>,
                     Str<&R::UUID, S0>, Str<&R::Name, S1>, Str<&R::ServerName, S2>>;
};
template <>
struct Of<GuildBattle::GuildBattleInfo> {
  using R = GuildBattle::GuildBattleInfo;
  using P = GuildBattle::GuildPlayerBaseInfo;
  static constexpr std::string_view kName = "GuildBattle.GuildBattleInfo";
  using Fields =
      Seq<Byte<&R::Period>, Int32<&R::NextPeriodTime>,
          When<In<&R::Period, 3, 4>, Int32<&R::MyselfPoint>, Byte<S0>, List<&R::MyselfPlayerList, S0>,
               Sorted<&R::MyselfPlayerList, &P::sort>, FlagNonZero<&R::ISHostileGuild>,
               When<Eq<&R::ISHostileGuild, 1>, Rec<&R::HostileGuild>, Byte<S1>, List<&R::HostilePlayerList, S1>,
                    Sorted<&R::HostilePlayerList, &P::sort>>>,
          When<Eq<&R::Period, 1>, Flag<&R::SignedUp>>>;
};
template <>
struct Of<GuildBattle::GuildBattleTeamMember> {
  using R = GuildBattle::GuildBattleTeamMember;
  static constexpr std::string_view kName = "GuildBattle.GuildBattleTeamMember";
  using Fields = Seq<Int32<&R::ID>, Int32<&R::Type>, Int32<&R::Star>, Int32<&R::Quality>, Int32<&R::Level>>;
};
template <>
struct Of<GuildBattle::BestCombat> {
  using R = GuildBattle::BestCombat;
  static constexpr std::string_view kName = "GuildBattle.BestCombat";
  using Fields = Seq<Int32<&R::UseTime>, Byte<&R::KillNum>, Str8<&R::Name>, List8<&R::ListMem>>;
};
template <>
struct Of<GuildBattle::GuildBattlePlayerDetailInfo> {
  using R = GuildBattle::GuildBattlePlayerDetailInfo;
  static constexpr std::string_view kName = "GuildBattle.GuildBattlePlayerDetailInfo";
  using Fields = Seq<Byte<S0>, Byte<S1>, Byte<&R::Camp>, Byte<&R::CombatTimes>, Byte<&R::CanAttackNum>, Byte<S2>,
                     Byte<&R::CombatOne>, Byte<S3>, Byte<S4>, Int32<&R::TeamPowerOne>, Int32<&R::TeamPowerTwo>,
                     Str<&R::UUID, S0>, Str<&R::Name, S1>, List<&R::DefenseTeamOne, S2>,
                     When<Ne<&R::CombatOne, 0>, Rec<&R::BestCombatOne>>, List<&R::DefenseTeamTwo, S3>,
                     When<Ne<S4, 0>, Rec<&R::BestCombatTwo>>>;
};
template <>
struct Of<GuildBattle::GuildBattleRankInfo> {
  using R = GuildBattle::GuildBattleRankInfo;
  static constexpr std::string_view kName = "GuildBattle.GuildBattleRankInfo";
  using Fields = Seq<Int32<&R::Rank>, Int32<&R::GuildPoint>, Int32<&R::GuildLevel>, Int32<&R::GuildHeadID>, Byte<S0>,
                     Byte<S1>, Byte<S2>, Byte<S3>, Str<&R::GuildUUID, S0>, Str<&R::GuildName, S1>,
                     Str<&R::ServerName, S2>, Str<&R::PresidentName, S3>>;
};
template <>
struct Of<GuildBattle::GuildBattleRewadInfo> {
  using R = GuildBattle::GuildBattleRewadInfo;
  static constexpr std::string_view kName = "GuildBattle.GuildBattleRewadInfo";
  using Fields = Seq<Byte<&R::Type>, Int32<&R::NeedScore>, Byte<&R::IsGot>, Skip<1>>;
};
template <>
struct Of<GuildBattle::GuildBattleFightResult> {
  using R = GuildBattle::GuildBattleFightResult;
  static constexpr std::string_view kName = "GuildBattle.GuildBattleFightResult";
  using Fields = Seq<Int32<&R::WinningStreak>, Int32<&R::OldPoint>, Int32<&R::NewPoint>, Byte<&R::ExtraPoint>,
                     Byte<&R::OldTitle>, Byte<&R::NewTitle>, Byte<&R::NextTitle>, SByte<&R::OffsetCount>>;
};

}  // namespace layout

namespace LegacyClient {

using namespace layout;

struct PGetGuildBattleBaseInfo
    : LegacyHandler<"onGetGuildBattleBaseInfo", std::shared_ptr<GuildBattle::GuildBattleInfo>> {
  using Fields = Seq<Rec<A0>>;
};
struct PGuildBattleSignUp : LegacyHandler<"onGuildBattleSignUp", GuildSystem::Result> {
  using Fields = Seq<Byte<A0>>;
};
// result, playerDetailInfo: raised only for R_Ok.
struct PGuildBattleLookPlayerDetailInfo
    : LegacyHandler<"onGuildBattleLookPlayerDetailInfo", GuildSystem::Result,
                    std::shared_ptr<GuildBattle::GuildBattlePlayerDetailInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
  static void Raise(Client& client, const Args& args);
};
struct PGuildBattleSetDefenseTeam : LegacyHandler<"onGuildBattleSetDefenseTeam", GuildSystem::Result> {
  using Fields = Seq<Byte<A0>>;
};
// result, team, battleData: for R_Ok the text length (offset 3), the team (offset 4), the text
// (not passed on) and the battle data at 5 + length; otherwise team 0 and no battle data.
struct PStartGuildBattleFighting
    : LegacyHandler<"onStartGuildBattleFighting", GuildSystem::Result, int32_t, std::shared_ptr<PVPBattleData>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Byte<S0>, Byte<A1>, SkipBy<S0>, Rec<A2>>>;
};
// result, fightresult (null unless R_Ok).
struct PFinishGuildBattleFighting
    : LegacyHandler<"onFinishGuildBattleFighting", GuildSystem::Result,
                    std::shared_ptr<GuildBattle::GuildBattleFightResult>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
};
// pageNo, guildRank, guildRankFlag (its event is OnGuildBattleRankInfo): the flag is read before
// the rows.
struct PGetGuildBattleRank
    : LegacyHandler<"onGetGuildBattleRank", int32_t, std::vector<GuildBattle::GuildBattleRankInfo>, int32_t> {
  using Fields = Seq<Byte<A0>, Byte<A2>, List8<A1>>;
};
// point, GuildPoint, list (count at offset 10).
struct PGetGuildBattleRewardInfos
    : LegacyHandler<"onGetGuildBattleRewardInfos", int32_t, int32_t, std::vector<GuildBattle::GuildBattleRewadInfo>> {
  using Fields = Seq<Int32<A0>, Int32<A1>, List8<A2>>;
};
// result, reward (null unless R_Ok).
struct PGetGuildBattleReward
    : LegacyHandler<"onGetGuildBattleReward", GuildSystem::Result, std::shared_ptr<GuildBattle::GuildBattleRewadInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
};
struct PGetGuildBattleExplain : LegacyHandler<"onGetGuildBattleExplain", std::string> {
  using Fields = Seq<Str32<A0>>;
};
struct PGetGuildBattleMark : LegacyHandler<"onGetGuildBattleMark", int32_t> {
  using Fields = Seq<Int32<A0>>;
};

// The rows of the eleven guild-battle handlers.
std::span<const LegacyHandlerRow> GuildBattleHandlers();

}  // namespace LegacyClient
}  // namespace yarv

/*
 * Describes each world-boss reply in two halves: plain records that hold the values, and layouts
 * that say in which order the bytes fill them. A handler's Fields list runs front to back; A0, A1
 * and so on are the arguments of its event, while S0 and S1 keep a length or count for a later
 * entry of the same list. Rec and the list entries lead on to the layout::Of of the nested record.
 * Scripts then see a record through its kLuaFields or through hand-made properties, so a new wire
 * field usually means a change to the struct, to its layout and to its script side.
 */
#pragma once
// The world boss of the older binary bodies: its records and enumerations, their layouts and its
// 15 reply handlers. The client sends no world-boss request; scripts do, and enter these
// handlers under their message ids (legacy/LegacyHandlers.h).

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "fight/BattleData.h"
#include "heroes/Card.h"
#include "heroes/Skill.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "session/Reward.h"

namespace yarv {

// Holder of the world-boss records; no state of its own.
class WorldBossSystem {
 public:
  // The same text is the script class name and the prefix of each record's kName. These are
  // separate literals, so a rename has to touch them all.
  static constexpr std::string_view kTypeName = "WorldBossSystem";

  // The numbers are wire values, read from one byte. R_Ok has to stay 0, because the start, finish
  // and inspire handlers compare the result with a literal 0 to decide whether more data follows.
  // The fixed int32_t type lets the enum hold a number that has no enumerator.
  enum class Result : int32_t {
    R_Unknown = -1,
    R_Ok = 0,
    R_NoEnoughGolds = 1,
    R_NoEnoughGems = 2,
    R_NoEnoughChallengeNum = 3,
    R_ColdDown = 4,
    R_BossDied = 5,
    R_ActivityFinish = 6,
    R_ActivityInactive = 7,
    R_RewardGot = 8,
    R_NoEnoughWBIntegral = 9,
    R_NotInRankList = 10,
    R_InspireMax = 11,
    R_MemberError = 12,
    R_NotInCD = 13,
  };
  // Read from one byte in two places: inside WorldBossInfo and as the first argument of
  // PUpdateWorldBossCountDown.
  enum class bossStatus : int32_t { BS_Inactive = 0, BS_activate = 1, BS_Died = 2 };
  enum class activityStatus : int32_t { AS_Inactive = 0, AS_activate = 1 };
  // The values do not rise in order of progress: HRS_Got is 1 and HRS_CanGet is 2. Test for the
  // exact value; a check such as "greater than 0" would lump the two together.
  enum class hurtRewardStatus : int32_t { HRS_Cannot = 0, HRS_Got = 1, HRS_CanGet = 2 };
  // First byte of the PNotifyWorldBossGameOver reply, which carries this in place of a Result.
  enum class gameOverType : int32_t { GOT_BossDead = 0, GOT_GameOver = 1 };
  // IT_Count is the number of kinds before it, so a new kind goes in front of it and moves it up.
  // No layout in this header reads this type; it is here for scripts.
  enum class inspireType : int32_t { IT_Gold = 0, IT_Gem = 1, IT_Count = 2 };

  // One row of a damage ranking (10 bytes and the name).
  struct HurtRankPlayerInfo {
    int32_t Level = 0;
    int32_t Hurt = 0;
    // One byte on the wire although the member is an int32_t, so a rank above 255 cannot arrive in
    // a row. The player's own rank in PGetWorldBossHurtRanking is a full Int32.
    int32_t Rank = 0;
    std::string Name;
    // The members scripts can reach. It is independent of the layout below: a member added to only
    // one of the two is either read but hidden from scripts, or visible but never filled from a
    // reply.
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(HurtRankPlayerInfo, Level), ENGINE_LUA_FIELD(HurtRankPlayerInfo, Hurt),
                            ENGINE_LUA_FIELD(HurtRankPlayerInfo, Rank), ENGINE_LUA_FIELD(HurtRankPlayerInfo, Name));
  };
  // The inspiration state (32 bytes).
  struct WorldBossInspireInfo {
    int32_t GuildPromotePercent = 0;
    int32_t GoldInspireTotalPercent = 0;
    int32_t GemInspireTotalPercent = 0;
    // This and the next three counts take one byte each, while the other seven members take four:
    // 7 * 4 + 4 = 32 bytes.
    int32_t GoldInspireNum = 0;
    int32_t GoldInspireMaxNum = 0;
    int32_t GemInspireNum = 0;
    int32_t GemInspireMaxNum = 0;
    int32_t GoldInspirePercent = 0;
    int32_t GoldInspireCost = 0;
    int32_t GemInspirePercent = 0;
    int32_t GemInspireCost = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GuildPromotePercent),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GoldInspireTotalPercent),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GemInspireTotalPercent),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GoldInspireNum),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GoldInspireMaxNum),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GemInspireNum), ENGINE_LUA_FIELD(WorldBossInspireInfo, GemInspireMaxNum),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GoldInspirePercent),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GoldInspireCost),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GemInspirePercent),
        ENGINE_LUA_FIELD(WorldBossInspireInfo, GemInspireCost));
  };
  // The player's view of the current boss (44 bytes, the rank rows, the inspiration record).
  struct WorldBossInfo {
    int32_t BossID = 0;
    int32_t BossLevel = 0;
    int32_t Integral = 0;
    int32_t CurHP = 0;
    int32_t MaxHP = 0;
    int32_t ColddownTime = 0;
    int32_t NextCountdown = 0;
    int32_t ChallengeNum = 0;
    int32_t ClearCount = 0;
    int32_t ClearPrice = 0;
    // The three status members differ from their type names only in the first letter's case. Their
    // defaults are the enumerators with value 0, in line with the zeroed numbers above.
    hurtRewardStatus HurtRewardStatus = hurtRewardStatus::HRS_Cannot;
    bossStatus BossStatus = bossStatus::BS_Inactive;
    activityStatus ActivityStatus = activityStatus::AS_Inactive;
    // Its row count is the last of the 44 leading bytes, so one reply brings at most 255 rows.
    std::vector<HurtRankPlayerInfo> HurtRank;
    WorldBossInspireInfo InspireInfo;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(WorldBossInfo, BossID), ENGINE_LUA_FIELD(WorldBossInfo, BossLevel),
        ENGINE_LUA_FIELD(WorldBossInfo, Integral), ENGINE_LUA_FIELD(WorldBossInfo, CurHP),
        ENGINE_LUA_FIELD(WorldBossInfo, MaxHP), ENGINE_LUA_FIELD(WorldBossInfo, ColddownTime),
        ENGINE_LUA_FIELD(WorldBossInfo, NextCountdown), ENGINE_LUA_FIELD(WorldBossInfo, ChallengeNum),
        ENGINE_LUA_FIELD(WorldBossInfo, ClearCount), ENGINE_LUA_FIELD(WorldBossInfo, ClearPrice),
        ENGINE_LUA_FIELD(WorldBossInfo, HurtRewardStatus), ENGINE_LUA_FIELD(WorldBossInfo, BossStatus),
        ENGINE_LUA_FIELD(WorldBossInfo, ActivityStatus), ENGINE_LUA_FIELD(WorldBossInfo, HurtRank),
        ENGINE_LUA_FIELD(WorldBossInfo, InspireInfo));
  };
  // The result of one fight (16 bytes).
  struct WorldBossSettlement {
    int32_t TotalKilledHP = 0;
    float BossHurtRatio = 0;
    float BossHPRatio = 0;
    int32_t RewardIntegral = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(WorldBossSettlement, TotalKilledHP), ENGINE_LUA_FIELD(WorldBossSettlement, BossHurtRatio),
        ENGINE_LUA_FIELD(WorldBossSettlement, BossHPRatio), ENGINE_LUA_FIELD(WorldBossSettlement, RewardIntegral));
  };
  // A robot taking part in the fight; Team stays empty. It reaches scripts as an object (its skills
  // have no table form).
  struct WorldBossRobotData {
    std::string Name;
    // Because equal ids collapse, the map can end up smaller than the count on the wire: three
    // skills with the ids 5, 7 and 7 leave two entries.
    std::map<int32_t, Skill> Skills;  // by skill id, a later skill of an id replacing the earlier
    std::vector<std::shared_ptr<Card>> Team;
  };
  // A lucky-hit player; RewardSet stays empty.
  struct LuckyHurtPlayerInfo {
    int32_t LuckyBossHP = 0;
    std::string Name;
    std::vector<Reward> RewardSet;
    // RewardSet is not listed, so a script that reads this record finds no such field.
    static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(LuckyHurtPlayerInfo, LuckyBossHP),
                                                           ENGINE_LUA_FIELD(LuckyHurtPlayerInfo, Name));
  };
  // One entry of the points exchange (10 bytes); Rewards stays empty.
  struct IntegralExchangeInfo {
    int32_t Index = 0;
    int32_t NeedIntegral = 0;
    // Filled through FlagNonZero, so a byte of 2 gives true just as 1 does.
    bool IsGot = false;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(IntegralExchangeInfo, Index),
                                                           ENGINE_LUA_FIELD(IntegralExchangeInfo, NeedIntegral),
                                                           ENGINE_LUA_FIELD(IntegralExchangeInfo, IsGot));
  };
  // One reward bracket of the damage ranking (9 bytes); Rewards stays empty.
  struct WorldbossHurtRankRewardsInfo {
    int32_t BeginRank = 0;
    int32_t EndRank = 0;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(WorldbossHurtRankRewardsInfo, BeginRank),
                                                           ENGINE_LUA_FIELD(WorldbossHurtRankRewardsInfo, EndRank));
  };
};

namespace layout {

// Entries follow the wire order, which need not match the struct. The fixed part is 4 + 4 + 1 + 1
// = 10 bytes; its last byte goes to S0 as the name's length, so it must be read before Str uses
// it.
template <>
struct Of<WorldBossSystem::HurtRankPlayerInfo> {
  using R = WorldBossSystem::HurtRankPlayerInfo;
  static constexpr std::string_view kName = "WorldBossSystem.HurtRankPlayerInfo";
  using Fields = Seq<Int32<&R::Level>, Int32<&R::Hurt>, Byte<&R::Rank>, Byte<S0>, Str<&R::Name, S0>>;
};

// Fixed size with no length or count, so it can be embedded in WorldBossInfo or follow a result
// byte as it is.
template <>
struct Of<WorldBossSystem::WorldBossInspireInfo> {
  using R = WorldBossSystem::WorldBossInspireInfo;
  static constexpr std::string_view kName = "WorldBossSystem.WorldBossInspireInfo";
  using Fields = Seq<Int32<&R::GuildPromotePercent>, Int32<&R::GoldInspireTotalPercent>,
                     Int32<&R::GemInspireTotalPercent>, Byte<&R::GoldInspireNum>, Byte<&R::GoldInspireMaxNum>,
                     Byte<&R::GemInspireNum>, Byte<&R::GemInspireMaxNum>, Int32<&R::GoldInspirePercent>,
                     Int32<&R::GoldInspireCost>, Int32<&R::GemInspirePercent>, Int32<&R::GemInspireCost>>;
};

// Ten Int32 and four single bytes make the 44 leading bytes. S0 counts the rank rows here, whereas
// in a row's own layout S0 is the name length. InspireInfo has no fixed offset: it starts after
// the last row, so a wrongly sized row would corrupt it too.
template <>
struct Of<WorldBossSystem::WorldBossInfo> {
  using R = WorldBossSystem::WorldBossInfo;
  static constexpr std::string_view kName = "WorldBossSystem.WorldBossInfo";
  using Fields = Seq<Int32<&R::BossID>, Int32<&R::BossLevel>, Int32<&R::Integral>, Int32<&R::CurHP>,
                     Int32<&R::MaxHP>, Int32<&R::ColddownTime>, Int32<&R::NextCountdown>, Int32<&R::ChallengeNum>,
                     Int32<&R::ClearCount>, Int32<&R::ClearPrice>, Byte<&R::HurtRewardStatus>,
                     Byte<&R::BossStatus>, Byte<&R::ActivityStatus>, Byte<S0>, List<&R::HurtRank, S0>,
                     Rec<&R::InspireInfo>>;
};

// Four fields of four bytes each; the two ratios are floats, so swapping one with an Int32 entry
// keeps the size right but garbles the values.
template <>
struct Of<WorldBossSystem::WorldBossSettlement> {
  using R = WorldBossSystem::WorldBossSettlement;
  static constexpr std::string_view kName = "WorldBossSystem.WorldBossSettlement";
  using Fields = Seq<Int32<&R::TotalKilledHP>, Float<&R::BossHurtRatio>, Float<&R::BossHPRatio>,
                     Int32<&R::RewardIntegral>>;
};

// Both sizes come before the data they describe: name length at offset 0, one skipped byte, skill
// count at offset 2, then the name from offset 6 and the skills after it. Dict takes each key from
// the skill's own ID, so no separate key is on the wire.
template <>
struct Of<WorldBossSystem::WorldBossRobotData> {
  using R = WorldBossSystem::WorldBossRobotData;
  static constexpr std::string_view kName = "WorldBossSystem.WorldBossRobotData";
  using Fields = Seq<Byte<S0>, Skip<1>, Int32<S1>, Str<&R::Name, S0>, Dict<&R::Skills, S1, &Skill::ID>>;
};

// The skipped byte keeps the name at offset 6 (4 + 1 + 1). Nothing here fills RewardSet.
template <>
struct Of<WorldBossSystem::LuckyHurtPlayerInfo> {
  using R = WorldBossSystem::LuckyHurtPlayerInfo;
  static constexpr std::string_view kName = "WorldBossSystem.LuckyHurtPlayerInfo";
  using Fields = Seq<Int32<&R::LuckyBossHP>, Byte<S0>, Skip<1>, Str<&R::Name, S0>>;
};

// The closing Skip<1> matters because entries lie back to back: the second one starts at offset 10
// from the first, and without the skip it would be read from offset 9.
template <>
struct Of<WorldBossSystem::IntegralExchangeInfo> {
  using R = WorldBossSystem::IntegralExchangeInfo;
  static constexpr std::string_view kName = "WorldBossSystem.IntegralExchangeInfo";
  using Fields = Seq<Int32<&R::Index>, Int32<&R::NeedIntegral>, FlagNonZero<&R::IsGot>, Skip<1>>;
};

// Entries are 4 + 4 + 1 = 9 bytes, so successive brackets start at 0, 9 and 18; the ninth byte is
// stepped over and not stored.
template <>
struct Of<WorldBossSystem::WorldbossHurtRankRewardsInfo> {
  using R = WorldBossSystem::WorldbossHurtRankRewardsInfo;
  static constexpr std::string_view kName = "WorldBossSystem.WorldbossHurtRankRewardsInfo";
  using Fields = Seq<Int32<&R::BeginRank>, Int32<&R::EndRank>, Skip<1>>;
};

}  // namespace layout

// The world-boss handlers, named after their callback types (every result a
// WorldBossSystem::Result).
namespace LegacyClient {

using WB = WorldBossSystem;
using namespace layout;

// No result byte comes first, so the record starts at the first byte of the body. With no rank
// rows the reply is 44 + 32 = 76 bytes.
struct PGetWorldBossInfo : LegacyHandler<"onGetWorldBossInfo", std::shared_ptr<WB::WorldBossInfo>> {
  using Fields = Seq<Rec<A0>>;
};
// result, fightTimes, mapID, startPoint, battleData, robots: the battle data and the robots only
// for result 0 (the battle data reads nothing); the robot count is read for every result.
struct PStartWorldBossFighting
    : LegacyHandler<"onStartWorldBossFighting", WB::Result, int32_t, int32_t, int32_t,
                    std::shared_ptr<ClientCore::BattleData>, std::vector<WB::WorldBossRobotData>> {
  using Fields = Seq<Byte<A0>, Int32<A1>, Int32<A2>, Int32<A3>, Byte<S0>, When<Eq<A0, 0>, New<A4>, List<A5, S0>>>;
};
// The settlement is read only after result 0: 1 + 16 = 17 bytes then, and a single byte for any
// other result. Event listeners should check the result before they use the settlement.
struct PFinishWorldBossFighting
    : LegacyHandler<"onFinishWorldBossFighting", WB::Result, std::shared_ptr<WB::WorldBossSettlement>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 0>, Rec<A1>>>;
};
// Unlike the finish reply there is no condition: the settlement is read for both ways the game can
// end.
struct PNotifyWorldBossGameOver
    : LegacyHandler<"onNotifyWorldBossGameOver", WB::gameOverType, std::shared_ptr<WB::WorldBossSettlement>> {
  using Fields = Seq<Byte<A0>, Rec<A1>>;
};
// Fills just the event's argument; a WorldBossInfo that a script already holds keeps its old
// CurHP.
struct PSyncWorldBossHP : LegacyHandler<"onSyncWorldBossHP", int32_t> {
  using Fields = Seq<Int32<A0>>;
};
// On result 0 the full 32-byte inspiration state follows, not a difference, so it can replace the
// previous one. Other results end after the first byte.
struct PWorldBossInspire
    : LegacyHandler<"onWorldBossInspire", WB::Result, std::shared_ptr<WB::WorldBossInspireInfo>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 0>, Rec<A1>>>;
};
// result, clearCount (read for every result).
struct PWorldBossClearColdDown : LegacyHandler<"onWorldBossClearColdDown", WB::Result, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
// List32 takes no S slot, unlike the List entries above, where an earlier byte supplies the count.
struct PGetLuckyHurtPlayersInfo
    : LegacyHandler<"onGetLuckyHurtPlayersInfo", std::vector<WB::LuckyHurtPlayerInfo>> {
  using Fields = Seq<List32<A0>>;
};
// hurt, rank, hurtRankPlayers.
struct PGetWorldBossHurtRanking
    : LegacyHandler<"onGetWorldBossHurtRanking", int32_t, int32_t, std::vector<WB::HurtRankPlayerInfo>> {
  using Fields = Seq<Int32<A0>, Int32<A1>, List32<A2>>;
};
// result, hurt, rank, rewards: never raised.
struct PGetWorldBossHurtRankingReward
    : LegacyHandler<"onGetWorldBossHurtRankingReward", WB::Result, int32_t, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// integral, integralExchangeInfo.
struct PGetWorldBossIntegralInfo
    : LegacyHandler<"onGetWorldBossIntegralInfo", int32_t, std::vector<WB::IntegralExchangeInfo>> {
  using Fields = Seq<Int32<A0>, List32<A1>>;
};
// result, index, rewards: never raised.
struct PGetWorldBossIntegralReward
    : LegacyHandler<"onGetWorldBossIntegralReward", WB::Result, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// The text is the whole body; Str32 is likewise used without a length slot, in contrast to the Str
// entries of the records.
struct PSendBarrage : LegacyHandler<"onSendBarrage", std::string> {
  using Fields = Seq<Str32<A0>>;
};
// status, countDownTime.
struct PUpdateWorldBossCountDown : LegacyHandler<"onUpdateWorldBossCountDown", WB::bossStatus, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
// bossID, mRewardsdInfo.
struct PGetWorldBossHurtRankRewardsInfo
    : LegacyHandler<"onGetWorldBossHurtRankRewardsInfo", int32_t, std::vector<WB::WorldbossHurtRankRewardsInfo>> {
  using Fields = Seq<Int32<A0>, List32<A1>>;
};

// The rows of the 15 handlers.
std::span<const LegacyHandlerRow> WorldBossHandlers();

}  // namespace LegacyClient
}  // namespace yarv

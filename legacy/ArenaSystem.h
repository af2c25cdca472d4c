/*
 * Declares the data of player fights, arena, rankings and dungeon sweeps, with the columns scripts
 * see and the layouts that read two of the records from binary bodies. PVPBattleData and
 * DungeonRaids::Info are filled by their layout::Of specialisations, field by field in body order.
 * The arena and ranking records are plain holders that scripts create and fill. Requests are
 * static functions taking the Client, and the matching events live in one ArenaEvents object
 * obtained from that client. Pointers in the holders start null, so check them before use.
 */
#pragma once
// Player-against-player records of the older binary bodies: the fight data read from a body
// (PVPBattleData), the arena's plain holders and requests, the ranking holder with its sort of
// the world ranking, the packed battle record and the dungeon-sweep result.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/Card.h"
#include "heroes/Skill.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "modes/DungeonRecords.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "session/Reward.h"

namespace yarv {

// The data of one player-against-player fight: 72 bytes and 90 per skill. The card lists stay
// empty.
struct PVPBattleData {
  static constexpr std::string_view kTypeName = "PVPBattleData";
  std::string UUID;
  // Keyed by the skill's own ID, so the map holds one entry for an ID however often the body
  // repeats it. It is missing from kLuaFields below and reaches scripts as a separate property.
  std::map<int32_t, Skill> Skills;
  // The layout names neither this list, Defenders nor Summoned, so reading a body leaves all three
  // empty. They are still columns, which scripts can reach.
  std::vector<std::shared_ptr<Card>> Attackers;
  std::vector<std::shared_ptr<Card>> Defenders;
  std::map<int32_t, std::shared_ptr<Card>> Summoned;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(PVPBattleData, UUID), ENGINE_LUA_FIELD(PVPBattleData, Attackers),
                          ENGINE_LUA_FIELD(PVPBattleData, Defenders), ENGINE_LUA_FIELD(PVPBattleData, Summoned));
};

// The entries follow the order of the bytes, so moving one shifts everything read after it. The
// int32 ahead of the dictionary is the number of skills and has to be read first. The three
// skipped bytes belong to no member.
template <>
struct layout::Of<PVPBattleData> {
  using R = PVPBattleData;
  static constexpr std::string_view kName = "PVPBattleData";
  using Fields = Seq<Uuid<&R::UUID>, Skip<3>, Int32<S0>, Dict<&R::Skills, S0, &Skill::ID>>;
};

// The arena's holders, which scripts fill; a new record has every value 0, false or null.
class Arena {
 public:
  static constexpr std::string_view kTypeName = "Arena";
  // The values are written out because scripts get them under these names and as numbers. Add new
  // results at the end: inserting one in the middle would change what an already stored number
  // means.
  enum class AttackResult : int32_t {
    AR_Failed = 0,
    AR_Ok = 1,
    AR_NoPoint = 2,
    AR_NotChallenger = 3,
    AR_Challenged = 4,
    AR_AttackColddown = 5,
    AR_DefenseColddown = 6,
    AAR_MemberError = 7,
    AAR_NotInTeam = 8,
  };
  // The numbering is separate from AttackResult: 2 is CCR_NoEnoughGems here and AR_NoPoint there,
  // so a bare number needs its enumeration to be read correctly.
  enum class ClearColddownResult : int32_t { CCR_Failed = 0, CCR_Ok = 1, CCR_NoEnoughGems = 2, CCR_NotColddown = 3 };

  struct ArenaInfoData {
    int32_t CurRankId = 0, TotalStar = 0, CurStar = 0, CurMaxStar = 0, MaxStar = 0, CurCombo = 0;
    int32_t WeekMaxStar = 0, Stage = 0, ChallengeCount = 0, ChallengeMaxCount = 0;
    // Scripts see just the members named in this list. A member added above has to be added here
    // as well.
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(ArenaInfoData, CurRankId), ENGINE_LUA_FIELD(ArenaInfoData, TotalStar),
        ENGINE_LUA_FIELD(ArenaInfoData, CurStar), ENGINE_LUA_FIELD(ArenaInfoData, CurMaxStar),
        ENGINE_LUA_FIELD(ArenaInfoData, MaxStar), ENGINE_LUA_FIELD(ArenaInfoData, CurCombo),
        ENGINE_LUA_FIELD(ArenaInfoData, WeekMaxStar), ENGINE_LUA_FIELD(ArenaInfoData, Stage),
        ENGINE_LUA_FIELD(ArenaInfoData, ChallengeCount), ENGINE_LUA_FIELD(ArenaInfoData, ChallengeMaxCount));
  };
  struct ArenaRecordData {
    struct CardInfo {
      int32_t ID = 0;
      int32_t Level = 0;
      static constexpr auto kLuaFields =
          engine::lua::Fields(ENGINE_LUA_FIELD(CardInfo, ID), ENGINE_LUA_FIELD(CardInfo, Level));
    };
    std::string Uuid;
    std::string Name;
    int32_t Level = 0;
    int32_t Avatar = 0;
    int32_t Score = 0;
    bool IsWin = false;
    // The cards are held by value, so copying a record copies its cards too, and an empty vector
    // is the only form of "no cards".
    std::vector<CardInfo> CardInfos;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(ArenaRecordData, Uuid), ENGINE_LUA_FIELD(ArenaRecordData, Name),
                            ENGINE_LUA_FIELD(ArenaRecordData, Level), ENGINE_LUA_FIELD(ArenaRecordData, Avatar),
                            ENGINE_LUA_FIELD(ArenaRecordData, Score), ENGINE_LUA_FIELD(ArenaRecordData, IsWin),
                            ENGINE_LUA_FIELD(ArenaRecordData, CardInfos));
  };
  struct ArenaChallengeData {
    bool IsRobot = false;
    std::vector<int32_t> GorunsId;
    std::string ActionScripts;
    static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(ArenaChallengeData, IsRobot),
                                                           ENGINE_LUA_FIELD(ArenaChallengeData, GorunsId),
                                                           ENGINE_LUA_FIELD(ArenaChallengeData, ActionScripts));
  };
  // The six numbers also appear in ArenaInfoData under the same names. They are separate copies:
  // nothing here carries a value from one record to the other, so whoever fills them has to keep
  // them in step.
  struct ArenaSubmitData {
    bool IsWin = false;
    int32_t CurRankId = 0, TotalStar = 0, CurStar = 0, CurMaxStar = 0, CurCombo = 0, Stage = 0;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(ArenaSubmitData, IsWin), ENGINE_LUA_FIELD(ArenaSubmitData, CurRankId),
                            ENGINE_LUA_FIELD(ArenaSubmitData, TotalStar), ENGINE_LUA_FIELD(ArenaSubmitData, CurStar),
                            ENGINE_LUA_FIELD(ArenaSubmitData, CurMaxStar), ENGINE_LUA_FIELD(ArenaSubmitData, CurCombo),
                            ENGINE_LUA_FIELD(ArenaSubmitData, Stage));
  };
  // Three of the parts are shared pointers and null until set, while RecordDatas is held by value
  // and starts as an empty list. Copying an ArenaData copies the records but shares the other
  // three parts with the original.
  struct ArenaData {
    std::shared_ptr<ArenaInfoData> InfoData;
    std::vector<ArenaRecordData> RecordDatas;
    std::shared_ptr<ArenaChallengeData> ChallengeData;
    std::shared_ptr<ArenaSubmitData> SubmitData;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(ArenaData, InfoData), ENGINE_LUA_FIELD(ArenaData, RecordDatas),
                            ENGINE_LUA_FIELD(ArenaData, ChallengeData), ENGINE_LUA_FIELD(ArenaData, SubmitData));
  };

  // The arena requests send nothing and answer false; a script may replace them through the
  // hot-fix slots ("Client.arenaMatch" ...).
  [[nodiscard]] static bool arenaMatch(Client& client, int32_t diffRank, const std::vector<int32_t>& buffIds);
  [[nodiscard]] static bool arenaCancel(Client& client);
  [[nodiscard]] static bool getArenaInfo(Client& client);
  // The details arrive as a vector, also for the hot-fix slot. The script side holds them as a
  // byte view and converts before calling.
  [[nodiscard]] static bool arenaFinishAttack(Client& client, bool isFinish, int32_t times, int32_t score,
                                              const std::vector<uint8_t>& details);
  [[nodiscard]] static bool getArenaTeam(Client& client);
  // The list is passed to the slot unchanged: its length, range and duplicates are not checked
  // here.
  [[nodiscard]] static bool setArenaTeam(Client& client, const std::vector<int32_t>& cardIndexList);
  [[nodiscard]] static bool getArenaTopTeams(Client& client);
};

// The ranking holders.
class Ranking {
 public:
  static constexpr std::string_view kTypeName = "Ranking";
  // A row of the level ranking. mUUID and mScore exist both in the row and in its PlayerInfo, and
  // nothing here makes the two agree.
  struct LevelRankData {
    struct PlayerInfo {
      int32_t mLevel = 0, mVipLevel = 0;
      std::string mName, mUUID, mGuildName;
      int32_t mScore = 0, mAvatar = 0;
      static constexpr auto kLuaFields =
          engine::lua::Fields(ENGINE_LUA_FIELD(PlayerInfo, mLevel), ENGINE_LUA_FIELD(PlayerInfo, mVipLevel),
                              ENGINE_LUA_FIELD(PlayerInfo, mName), ENGINE_LUA_FIELD(PlayerInfo, mUUID),
                              ENGINE_LUA_FIELD(PlayerInfo, mGuildName), ENGINE_LUA_FIELD(PlayerInfo, mScore),
                              ENGINE_LUA_FIELD(PlayerInfo, mAvatar));
    };
    // A plain column holding what was put there. SortRankData numbers the rows of WorldRanks and
    // not these.
    int32_t mRanking = 0;
    std::string mUUID;
    int32_t mScore = 0;
    // Null in a new row. Copies of the row share the same PlayerInfo, so a change made through one
    // copy shows in the others.
    std::shared_ptr<PlayerInfo> mPlayerInfo;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(LevelRankData, mRanking), ENGINE_LUA_FIELD(LevelRankData, mUUID),
                            ENGINE_LUA_FIELD(LevelRankData, mScore), ENGINE_LUA_FIELD(LevelRankData, mPlayerInfo));
  };
  // Built like LevelRankData with mRank in place of mScore, in the row and in PlayerInfo alike.
  // mRanking and mRank are two independent columns, so setting one leaves the other as it was.
  struct ParkourRankData {
    struct PlayerInfo {
      int32_t mLevel = 0, mVipLevel = 0;
      std::string mName, mUUID, mGuildName;
      int32_t mRank = 0, mAvatar = 0;
      static constexpr auto kLuaFields =
          engine::lua::Fields(ENGINE_LUA_FIELD(PlayerInfo, mLevel), ENGINE_LUA_FIELD(PlayerInfo, mVipLevel),
                              ENGINE_LUA_FIELD(PlayerInfo, mName), ENGINE_LUA_FIELD(PlayerInfo, mUUID),
                              ENGINE_LUA_FIELD(PlayerInfo, mGuildName), ENGINE_LUA_FIELD(PlayerInfo, mRank),
                              ENGINE_LUA_FIELD(PlayerInfo, mAvatar));
    };
    int32_t mRanking = 0;
    std::string mUUID;
    int32_t mRank = 0;
    std::shared_ptr<PlayerInfo> mPlayerInfo;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(ParkourRankData, mRanking), ENGINE_LUA_FIELD(ParkourRankData, mUUID),
                            ENGINE_LUA_FIELD(ParkourRankData, mRank), ENGINE_LUA_FIELD(ParkourRankData, mPlayerInfo));
  };
  struct GuildRankData {
    struct GuildInfo {
      std::string mName;
      int32_t mLevel = 0, mAvatar = 0;
      std::string mGuildName;
      int32_t mCurMember = 0, mMaxMember = 0;
      static constexpr auto kLuaFields =
          engine::lua::Fields(ENGINE_LUA_FIELD(GuildInfo, mName), ENGINE_LUA_FIELD(GuildInfo, mLevel),
                              ENGINE_LUA_FIELD(GuildInfo, mAvatar), ENGINE_LUA_FIELD(GuildInfo, mGuildName),
                              ENGINE_LUA_FIELD(GuildInfo, mCurMember), ENGINE_LUA_FIELD(GuildInfo, mMaxMember));
    };
    int32_t mRanking = 0;
    // Spelled mUuid in the two guild rows but mUUID in the level and parkour rows. The columns are
    // declared from the member names, so scripts must use the matching spelling.
    std::string mUuid;
    std::shared_ptr<GuildInfo> mGuildInfo;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(GuildRankData, mRanking), ENGINE_LUA_FIELD(GuildRankData, mUuid),
                            ENGINE_LUA_FIELD(GuildRankData, mGuildInfo));
  };
  struct GuildWarRankData {
    struct WarInfo {
      std::string mName;
      int32_t mLevel = 0, mAvatar = 0, mPower = 0, mWarStar = 0;
      static constexpr auto kLuaFields = engine::lua::Fields(
          ENGINE_LUA_FIELD(WarInfo, mName), ENGINE_LUA_FIELD(WarInfo, mLevel), ENGINE_LUA_FIELD(WarInfo, mAvatar),
          ENGINE_LUA_FIELD(WarInfo, mPower), ENGINE_LUA_FIELD(WarInfo, mWarStar));
    };
    int32_t mRanking = 0;
    std::string mUuid;
    // Null until set, like the info pointers of the other rows.
    std::shared_ptr<WarInfo> mWarInfo;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(GuildWarRankData, mRanking), ENGINE_LUA_FIELD(GuildWarRankData, mUuid),
                            ENGINE_LUA_FIELD(GuildWarRankData, mWarInfo));
  };
  // A row without data: a list of these tells only how many there are. The empty kLuaFields is
  // still needed, since the shared registration of script records reads it from each type.
  struct EndlessTowerRankData {
    static constexpr auto kLuaFields = engine::lua::Fields();
  };

  // Holds six separate rankings, all null in a new object. There is no kLuaFields, because the
  // five lists reach scripts through accessors that copy, and only WorldRanks is exposed as a
  // plain field.
  class AllRankingData {
   public:
    // SortRankData reorders and renumbers this message itself, so every holder of the same pointer
    // sees the new order and ranks.
    std::shared_ptr<gorun::protobuf::GSS2CGetRankData> WorldRanks;
    // Null means the list was never set or was cleared, while a vector without rows is a list that
    // was set empty. The same holds for the four lists below.
    std::shared_ptr<std::vector<LevelRankData>> LevelRankDatas;
    std::shared_ptr<std::vector<GuildRankData>> GuildRankDatas;
    std::shared_ptr<std::vector<EndlessTowerRankData>> EndlessTowerRankDatas;
    std::shared_ptr<std::vector<ParkourRankData>> ParkourRankDatas;
    std::shared_ptr<std::vector<GuildWarRankData>> GuildWarRankDatas;

    // Sorts the world ranking's rows in place, descending by their first value and stable, then
    // numbers their rank from 1. Rows without a value sort last (logged); without WorldRanks it
    // logs and does nothing.
    void SortRankData();
  };
};

// A fight's summary that packs into bytes.
struct BattleRecord {
  // toBytes writes these five members one by one. A member added here stays out of the bytes until
  // toBytes writes it, and the size of 20 per actor then changes for every reader of the format.
  struct ActorInfo {
    int32_t mCardID = 0;
    int32_t mAttack = 0;
    int32_t mPhysicsDefense = 0;
    int32_t mMagicDefense = 0;
    int32_t mLife = 0;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(ActorInfo, mCardID), ENGINE_LUA_FIELD(ActorInfo, mAttack),
                            ENGINE_LUA_FIELD(ActorInfo, mPhysicsDefense), ENGINE_LUA_FIELD(ActorInfo, mMagicDefense),
                            ENGINE_LUA_FIELD(ActorInfo, mLife));
  };
  BattleRecord() = default;
  // Sets EndTime to the same value as StartTime, so a new record spans no time until EndTime is
  // moved on. It is explicit so that a bare number does not turn into a record unnoticed.
  explicit BattleRecord(int32_t startTime);
  // 16 + 20 x actors bytes, little-endian: StartTime, EndTime, DeltaTime, the actor count, then
  // each actor's card id, attack, physical and magic defence, life.
  [[nodiscard]] std::vector<uint8_t> toBytes() const;

  int32_t StartTime = 0;
  int32_t EndTime = 0;
  float DeltaTime = 0;
  // In the packed form the actor at index i starts at byte 16 + 20 x i. With two actors the total
  // is 56 bytes: the second begins at 36 and its mLife lies at 52.
  std::vector<ActorInfo> Actors;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(BattleRecord, StartTime), ENGINE_LUA_FIELD(BattleRecord, EndTime),
                          ENGINE_LUA_FIELD(BattleRecord, DeltaTime), ENGINE_LUA_FIELD(BattleRecord, Actors));
};

// The dungeon-sweep result.
class DungeonRaids {
 public:
  static constexpr std::string_view kTypeName = "DungeonRaids";
  // R_Ok has to stay 1, because the layout of Info compares the result byte with the literal 1 and
  // not with the enumerator.
  enum class Result : int32_t {
    R_Unknown = 0,
    R_Ok = 1,
    R_Not3Star = 2,
    R_NoVitality = 3,
    R_Colddown = 4,
    R_NoChallengeNum = 5,
    R_NoItem = 6,
    R_NoGems = 7,
  };
  // The result byte, and the sweep's settlement only for R_Ok.
  struct Info {
    // The type is written in full because the member bears the same name as the enumeration.
    DungeonRaids::Result Result = DungeonRaids::Result::R_Unknown;
    // Stays null for every result other than R_Ok, so test the result or the pointer before using
    // it.
    std::shared_ptr<Dungeon::Settlement> Settlement;
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(Info, Result), ENGINE_LUA_FIELD(Info, Settlement));
  };
};

// The result byte has to come first, as it decides whether a settlement follows. A byte of 1 reads
// the settlement; a byte of 3, R_NoVitality, reads nothing more and leaves Settlement null.
template <>
struct layout::Of<DungeonRaids::Info> {
  using R = DungeonRaids::Info;
  static constexpr std::string_view kName = "DungeonRaids.Info";
  using Fields = Seq<Byte<&R::Result>, When<Eq<&R::Result, 1>, Rec<&R::Settlement>>>;
};

namespace LegacyClient {

using namespace layout;

// result, rewards: never raised.
struct PArenaRaids : LegacyHandler<"onArenaRaids", SysError, std::vector<Reward>> {
  using Fields = Empty;
};

// The arena and sweep events, declared for the scripts and raised by nothing in the client.
struct ArenaEvents {
  // The arguments are a flag, the rewards as protobuf messages and two byte arrays. The two arrays
  // have the same type, so swapping them would still compile.
  engine::Event<const bool&, const std::vector<gorun::protobuf::RewardInfo>&, const std::vector<uint8_t>&,
                const std::vector<uint8_t>&>
      OnArenaResult;
  engine::Event<const SysError&> OnArenaMatch;
  engine::Event<const SysError&> OnArenaCancel;
  engine::Event<const SysError&> OnArenaFinishAttack;
  engine::Event<const SysError&> OnSetArenaTeam;
  // Carries a shared pointer, as OnRaidsDungeon does, where the four events above carry a
  // SysError.
  engine::Event<const std::shared_ptr<Team>&> OnGetArenaTeam;
  engine::Event<const std::shared_ptr<DungeonRaids::Info>&> OnRaidsDungeon;
};
// The one way to the events: the script exposure goes through it for each of the seven. The event
// of PArenaRaids is not among them.
inline ArenaEvents& ArenaEventsOf(Client& client) { return client.Extension<ArenaEvents>(); }

std::span<const LegacyHandlerRow> ArenaHandlers();

}  // namespace LegacyClient
}  // namespace yarv

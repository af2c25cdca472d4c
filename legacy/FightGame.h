#pragma once
// Multi-player rooms of the older binary bodies: the room records of FightGame, their layouts and
// the 21 reply handlers. The client sends no room request; scripts do, and enter these handlers
// under their message ids (legacy/LegacyHandlers.h).
//
// Records that carry setters or change through their methods (GameInfo, TeamInfo, FighterInfo,
// CardInfo) travel as std::shared_ptr, so a subscriber works on the object the handler built; the
// others are values.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "net/SysError.h"
#include "session/Reward.h"

namespace yarv {

// Holder of the room records; no state of its own.
class FightGame {
 public:
  static constexpr std::string_view kTypeName = "FightGame";

  enum class QueuingStatus : int32_t { QS_Start = 0, QS_Finished = 1, QS_Failed = 2 };

  // One hero of a fighter (20 bytes). A record made without a body is an empty slot: CardID -1.
  struct CardInfo {
    int32_t CardID = -1;
    int32_t Quality = 0;
    int32_t Star = 0;
    int32_t Level = 0;
    int32_t BattlePoint = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(CardInfo, CardID),
        ENGINE_LUA_FIELD(CardInfo, Quality),
        ENGINE_LUA_FIELD(CardInfo, Star),
        ENGINE_LUA_FIELD(CardInfo, Level),
        ENGINE_LUA_FIELD(CardInfo, BattlePoint));
  };
  // One player in a room.
  struct FighterInfo {
    int32_t Level = 0;  // a signed 16-bit value
    int32_t BattlePoint = 0;
    std::string UUID;
    std::string Name;
    std::vector<CardInfo> Cards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(FighterInfo, Level),
        ENGINE_LUA_FIELD(FighterInfo, BattlePoint),
        ENGINE_LUA_FIELD(FighterInfo, UUID),
        ENGINE_LUA_FIELD(FighterInfo, Name),
        ENGINE_LUA_FIELD(FighterInfo, Cards));
  };
  // One room. Fighters keeps body order; FightersByUUID holds one fighter per UUID, the later.
  struct TeamInfo {
    // Appends `fighter` and makes it the fighter of its UUID. A null fighter is logged and ignored.
    void addFighter(const std::shared_ptr<FighterInfo>& fighter);
    // Takes the fighter of `uuid` out of both; a UUID the room does not hold changes nothing.
    void removeFighter(const std::string& uuid);
    // "游戏{GameID} 房间{TeamIndex} 人数{fighters}/{MaxFighterPerSide}".
    [[nodiscard]] std::string ToString() const;

    int32_t TeamIndex = 0;
    int32_t GameID = 0;
    int32_t MapID = 0;
    int32_t Hostport = 0;
    int32_t GameIndex = 0;
    int32_t MaxFighterPerSide = 0;
    int32_t MaxHeroPerFigther = 0;
    std::string MasterUUID;
    std::string Hostname;
    std::vector<std::shared_ptr<FighterInfo>> Fighters;
    std::map<std::string, std::shared_ptr<FighterInfo>> FightersByUUID;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(TeamInfo, TeamIndex),
        ENGINE_LUA_FIELD(TeamInfo, GameID),
        ENGINE_LUA_FIELD(TeamInfo, MapID),
        ENGINE_LUA_FIELD(TeamInfo, Hostport),
        ENGINE_LUA_FIELD(TeamInfo, GameIndex),
        ENGINE_LUA_FIELD(TeamInfo, MaxFighterPerSide),
        ENGINE_LUA_FIELD(TeamInfo, MaxHeroPerFigther),
        ENGINE_LUA_FIELD(TeamInfo, MasterUUID),
        ENGINE_LUA_FIELD(TeamInfo, Hostname),
        ENGINE_LUA_FIELD(TeamInfo, Fighters),
        ENGINE_LUA_FIELD(TeamInfo, FightersByUUID));
  };
  // One game on offer (28 bytes); Rewards stays empty.
  struct GameInfo {
    // The player's PvP points: a negative stored value reads, and is stored, as 0.
    [[nodiscard]] int32_t PvPPoint();
    void SetPvPPoint(int32_t value);
    // "游戏{GameID} 每阵营{MaxFighterPerSide}人 每人{MaxHeroPerFighter}个英雄 共{MaxSide}个阵营 使用地图{MapID}".
    [[nodiscard]] std::string ToString() const;

    int32_t GameID = 0;
    int32_t MapID = 0;
    int32_t LevelLimitation = 0;
    int32_t PvPPointCost = 0;
    int32_t mPvPPoint = 0;  // as read; through PvPPoint()
    int32_t MaxPvPPoint = 0;
    int32_t MaxFighterPerSide = 0;
    int32_t MaxHeroPerFighter = 0;
    int32_t MaxSide = 0;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GameInfo, GameID),
        ENGINE_LUA_FIELD(GameInfo, MapID),
        ENGINE_LUA_FIELD(GameInfo, LevelLimitation),
        ENGINE_LUA_FIELD(GameInfo, PvPPointCost),
        ENGINE_LUA_FIELD(GameInfo, MaxPvPPoint),
        ENGINE_LUA_FIELD(GameInfo, MaxFighterPerSide),
        ENGINE_LUA_FIELD(GameInfo, MaxHeroPerFighter),
        ENGINE_LUA_FIELD(GameInfo, MaxSide));
  };
  // An opening period of the games.
  struct OpenTime {
    int32_t StartTime = 0;
    int32_t EndTime = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(OpenTime, StartTime),
        ENGINE_LUA_FIELD(OpenTime, EndTime));
  };
  // The player's season standing (12 bytes).
  struct PersonInfo {
    int32_t PvPSeasonPoint = 0;
    int32_t PvPSeasonTitle = 0;
    int32_t PointToNextGroup = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(PersonInfo, PvPSeasonPoint),
        ENGINE_LUA_FIELD(PersonInfo, PvPSeasonTitle),
        ENGINE_LUA_FIELD(PersonInfo, PointToNextGroup));
  };
  // One ranking row (20 bytes and the name).
  struct RankInfo {
    int32_t Rank = 0;
    int32_t Point = 0;
    int32_t WinCount = 0;
    int32_t PlayCount = 0;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(RankInfo, Rank),
        ENGINE_LUA_FIELD(RankInfo, Point),
        ENGINE_LUA_FIELD(RankInfo, WinCount),
        ENGINE_LUA_FIELD(RankInfo, PlayCount),
        ENGINE_LUA_FIELD(RankInfo, Name));
  };
  // One player's line of a game result (13 bytes and the UUID).
  struct PlayerRecord {
    int32_t CampID = 0;
    int32_t Kills = 0;
    int32_t Death = 0;
    std::string UUID;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(PlayerRecord, CampID),
        ENGINE_LUA_FIELD(PlayerRecord, Kills),
        ENGINE_LUA_FIELD(PlayerRecord, Death),
        ENGINE_LUA_FIELD(PlayerRecord, UUID));
  };
  // The end of a game (19 bytes and the player records); Rewards stays empty.
  struct GameResult {
    bool Win = false;
    int32_t CurSeasonPoint = 0;
    int32_t CurSeasonPointChange = 0;
    int32_t CurGroup = 0;
    int32_t PointToNextGroup = 0;
    std::vector<PlayerRecord> PlayerRecords;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GameResult, Win),
        ENGINE_LUA_FIELD(GameResult, CurSeasonPoint),
        ENGINE_LUA_FIELD(GameResult, CurSeasonPointChange),
        ENGINE_LUA_FIELD(GameResult, CurGroup),
        ENGINE_LUA_FIELD(GameResult, PointToNextGroup),
        ENGINE_LUA_FIELD(GameResult, PlayerRecords));
  };
};

namespace layout {

template <>
struct Of<FightGame::CardInfo> {
  using R = FightGame::CardInfo;
  static constexpr std::string_view kName = "FightGame.CardInfo";
  using Fields = Seq<Int32<&R::CardID>, Int32<&R::Quality>, Int32<&R::Star>, Int32<&R::Level>, Int32<&R::BattlePoint>>;
};
template <>
struct Of<FightGame::FighterInfo> {
  using R = FightGame::FighterInfo;
  static constexpr std::string_view kName = "FightGame.FighterInfo";
  using Fields = Seq<Byte<S0>, Byte<S1>, Int16<&R::Level>, Int32<&R::BattlePoint>, Byte<S2>, Str<&R::UUID, S0>,
                     Str<&R::Name, S1>, List<&R::Cards, S2>>;
};
template <>
struct Of<FightGame::TeamInfo> {
  using R = FightGame::TeamInfo;
  static constexpr std::string_view kName = "FightGame.TeamInfo";
  using Fields = Seq<Int32<&R::TeamIndex>, Int32<&R::GameID>, Int32<&R::MapID>, Int32<&R::Hostport>,
                     Int32<&R::GameIndex>, Byte<&R::MaxFighterPerSide>, Byte<&R::MaxHeroPerFigther>, Byte<S0>,
                     Byte<S1>, Byte<S2>, Str<&R::MasterUUID, S1>, Str<&R::Hostname, S2>,
                     ListKeyed<&R::Fighters, S0, &R::FightersByUUID, &FightGame::FighterInfo::UUID>>;
};
template <>
struct Of<FightGame::GameInfo> {
  using R = FightGame::GameInfo;
  static constexpr std::string_view kName = "FightGame.GameInfo";
  using Fields = Seq<Int32<&R::GameID>, Int32<&R::MapID>, Int32<&R::LevelLimitation>, Int32<&R::PvPPointCost>,
                     Int32<&R::mPvPPoint>, Int32<&R::MaxPvPPoint>, Byte<&R::MaxFighterPerSide>,
                     Byte<&R::MaxHeroPerFighter>, Byte<&R::MaxSide>, Skip<1>>;
};
template <>
struct Of<FightGame::OpenTime> {
  using R = FightGame::OpenTime;
  static constexpr std::string_view kName = "FightGame.OpenTime";
  using Fields = Seq<Int32<&R::StartTime>, Int32<&R::EndTime>>;
};
template <>
struct Of<FightGame::PersonInfo> {
  using R = FightGame::PersonInfo;
  static constexpr std::string_view kName = "FightGame.PersonInfo";
  using Fields = Seq<Int32<&R::PvPSeasonPoint>, Int32<&R::PvPSeasonTitle>, Int32<&R::PointToNextGroup>>;
};
template <>
struct Of<FightGame::RankInfo> {
  using R = FightGame::RankInfo;
  static constexpr std::string_view kName = "FightGame.RankInfo";
  using Fields = Seq<Int32<S0>, Int32<&R::Rank>, Int32<&R::Point>, Int32<&R::WinCount>, Int32<&R::PlayCount>,
                     Str<&R::Name, S0>>;
};
template <>
struct Of<FightGame::PlayerRecord> {
  using R = FightGame::PlayerRecord;
  static constexpr std::string_view kName = "FightGame.PlayerRecord";
  using Fields = Seq<Int32<&R::CampID>, Int32<&R::Kills>, Int32<&R::Death>, Str8<&R::UUID>>;
};
template <>
struct Of<FightGame::GameResult> {
  using R = FightGame::GameResult;
  static constexpr std::string_view kName = "FightGame.GameResult";
  using Fields = Seq<Flag<&R::Win>, Skip<1>, Byte<S0>, Int32<&R::CurSeasonPoint>, Int32<&R::CurSeasonPointChange>,
                     Int32<&R::CurGroup>, Int32<&R::PointToNextGroup>, List<&R::PlayerRecords, S0>>;
};

}  // namespace layout

// The room handlers, named after their callback types (result bytes widen to SysError).
namespace LegacyClient {

using FG = FightGame;
using namespace layout;
using FGTeamList = std::vector<std::shared_ptr<FG::TeamInfo>>;

// open, personInfo, times, games: the open-time and game counts come first, the games are read
// before the times.
struct PFGGetGames : LegacyHandler<"onFGGetGames", bool, std::shared_ptr<FG::PersonInfo>, std::vector<FG::OpenTime>,
                                   std::vector<std::shared_ptr<FG::GameInfo>>> {
  using Fields = Seq<Flag<A0>, Int32<S0>, Int32<S1>, Rec<A1>, List<A3, S1>, List<A2, S0>>;
};
// game: null unless the present flag is 1.
struct PFGGetGame : LegacyHandler<"onFGGetGame", std::shared_ptr<FG::GameInfo>> {
  using Fields = Seq<Flag<S0>, When<Eq<S0, 1>, Rec<A0>>>;
};
// curIndex, maxNum (the third int32), teams.
struct PFGGetTeams : LegacyHandler<"onFGGetTeams", int32_t, int32_t, FGTeamList> {
  using Fields = Seq<Int32<A0>, Int32<S0>, Int32<A1>, List<A2, S0>>;
};
struct PFGGetTeam : LegacyHandler<"onFGGetTeam", std::shared_ptr<FG::TeamInfo>> {
  using Fields = Seq<Flag<S0>, When<Eq<S0, 1>, Rec<A0>>>;
};
// The player's own room.
struct PFGGetCurTeam : LegacyHandler<"onFGGetCurTeam", std::shared_ptr<FG::TeamInfo>> {
  using Fields = Seq<Flag<S0>, When<Eq<S0, 1>, Rec<A0>>>;
};
// result, teamIndex.
struct PFGCreateTeam : LegacyHandler<"onFGCreateTeam", SysError, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
struct PFGJoinTeam : LegacyHandler<"onFGJoinTeam", SysError, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
struct PFGLeaveTeam : LegacyHandler<"onFGLeaveTeam", SysError> {
  using Fields = Seq<Byte<A0>>;
};
struct PFGKickTeamMember : LegacyHandler<"onFGKickTeamMember", SysError> {
  using Fields = Seq<Byte<A0>>;
};
struct PFGSetCard : LegacyHandler<"onFGSetCard", SysError> {
  using Fields = Seq<Byte<A0>>;
};
struct PFGStartQueuing : LegacyHandler<"onFGStartQueuing", SysError> {
  using Fields = Seq<Byte<A0>>;
};
struct PFGStopQueuing : LegacyHandler<"onFGStopQueuing", SysError> {
  using Fields = Seq<Byte<A0>>;
};
// startIndex, maxNum (the row count), rankInfos; the third int32 of the header is not used.
struct PFGGetRankInfo : LegacyHandler<"onFGGetRankInfo", int32_t, int32_t, std::vector<FG::RankInfo>> {
  using Fields = Seq<Int32<A0>, Int32<A1>, Skip<4>, List<A2, A1>>;
};
struct PFGQuickJoin : LegacyHandler<"onFGQuickJoin", bool> {
  using Fields = Seq<Flag<A0>>;
};
// A player joined the room.
struct PFGNotifyJoinTeam : LegacyHandler<"onFGNotifyJoinTeam", std::shared_ptr<FG::FighterInfo>> {
  using Fields = Seq<Rec<A0>>;
};
struct PFGNotifyLeaveTeam : LegacyHandler<"onFGNotifyLeaveTeam", std::string> {
  using Fields = Seq<Str8<A0>>;
};
// The new master's UUID.
struct PFGNotifyTeamMasterChanged : LegacyHandler<"onFGNotifyTeamMasterChanged", std::string> {
  using Fields = Seq<Str8<A0>>;
};
// uuid, slotIndex, card: the UUID's length and the slot stand before the UUID.
struct PFGNotifyCardChanged
    : LegacyHandler<"onFGNotifyCardChanged", std::string, int32_t, std::shared_ptr<FG::CardInfo>> {
  using Fields = Seq<Byte<S0>, Byte<A1>, Str<A0, S0>, Rec<A2>>;
};
struct PFGNotifyQueuing : LegacyHandler<"onFGNotifyQueuing", FG::QueuingStatus> {
  using Fields = Seq<Byte<A0>>;
};
// ok, gameIndex, hostname, hostport: the body has the port before the game index.
struct PFGNotifyQueuingFinished
    : LegacyHandler<"onFGNotifyQueuingFinished", bool, int32_t, std::string, int32_t> {
  using Fields = Seq<Flag<A0>, Byte<S0>, Int32<A3>, Int32<A1>, Str<A2, S0>>;
};
struct PFGNotifyGameFinished : LegacyHandler<"onFGNotifyGameFinished", std::shared_ptr<FG::GameResult>> {
  using Fields = Seq<Rec<A0>>;
};

// The rows of the 21 handlers.
std::span<const LegacyHandlerRow> FightGameHandlers();

}  // namespace LegacyClient
}  // namespace yarv

// Script exposure of the arena's holders, requests and events, the player-against-player fight
// data, the ranking holders, the packed battle record and the dungeon-sweep result. Scripts fill
// the arena and ranking records (New() makes one with every value 0, false or null); the records
// read from bodies have New(data, offset), the running-offset reader.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/ArenaSystem.h"
#include "legacy/LegacyScriptRead.h"

namespace yarv {
namespace {

// make_shared value-initialises R, so the zeros, falses and nulls come from the member
// initialisers in R. A member added without an initialiser would still start at zero here, but not
// where R is created as a plain local. Each call makes its own object.
template <class R>
std::shared_ptr<R> NewArenaRecord() {
  return std::make_shared<R>();
}

// A record scripts fill: its columns and New().
template <class R>
void ArenaRecord(const char* name) {
  // R must have a kLuaFields member and a default constructor, or this does not compile.
  // AllRankingData has no kLuaFields, because its lists need accessors, so it is registered by
  // hand further down.
  lua::Class<R>(name).template Fields<R::kLuaFields>().template Static<&NewArenaRecord<R>>("New");
}

// The ranking lists are shared lists, null until set: a script reads a copy (nil while unset)
// and sets a whole list (nil clears it).
template <class Row, std::shared_ptr<std::vector<Row>> Ranking::AllRankingData::*M>
std::optional<std::vector<Row>> RankList(Ranking::AllRankingData& data) {
  // An unset list and an empty one stay distinct: null gives nil, while a list that was set with
  // no rows gives an empty list.
  if (!(data.*M)) return std::nullopt;
  // The vector is copied row by row, so changing the result leaves the record as it was until the
  // list is assigned back. The rows' shared pointers, such as mPlayerInfo, are copied as pointers
  // and still lead to the same objects.
  return *(data.*M);
}
template <class Row, std::shared_ptr<std::vector<Row>> Ranking::AllRankingData::*M>
void SetRankList(Ranking::AllRankingData& data, std::optional<std::vector<Row>> rows) {
  // Setting makes a new vector instead of writing into the old one, so other holders of the old
  // pointer keep the rows they had. An empty list is stored as a non-null vector with no rows;
  // only nil resets the pointer.
  data.*M = rows ? std::make_shared<std::vector<Row>>(std::move(*rows)) : nullptr;
}

// The details travel as a byte string.
bool ArenaFinishAttack(Client& client, bool isFinish, int32_t times, int32_t score, std::span<const uint8_t> details) {
  // The braces copy the borrowed bytes into a temporary vector, the type that the request and its
  // hot-fix slot take. The temporary lives until the call returns. An empty span gives an empty
  // vector.
  return Arena::arenaFinishAttack(client, isFinish, times, score, {details.begin(), details.end()});
}

// The arena and sweep events, declared for the scripts and raised by nothing in the client.
template <auto M>
auto& ArenaEvent(Client& client) {
  // M picks one member of ArenaEvents at compile time. The auto& return type matters: it hands out
  // the event held by the client, where plain auto would try to return a separate copy.
  return LegacyClient::ArenaEventsOf(client).*M;
}
// This event belongs to the PArenaRaids handler type and is not a member of ArenaEvents, so it
// needs its own accessor. Its arguments follow the handler's type list: the result, then the
// rewards.
engine::Event<const SysError&, const std::vector<Reward>&>& ArenaRaidsEvent(Client& client) {
  return LegacyEvent<LegacyClient::PArenaRaids>(client);
}

// This goes through toBytes, so a script that replaces "BattleRecord.toBytes" changes what this
// method answers as well.
engine::lua::ByteString BattleRecordBytes(BattleRecord& record) { return {record.toBytes()}; }

// One New serves both constructors. New(100) gives StartTime 100 and EndTime 100; New() leaves
// both 0, the same as New(0).
std::shared_ptr<BattleRecord> NewBattleRecord(std::optional<int32_t> startTime) {
  return startTime ? std::make_shared<BattleRecord>(*startTime) : std::make_shared<BattleRecord>();
}

// The lambda holds the whole exposure and is passed to an object at namespace scope, so no other
// code has to name it.
const engine::lua::Registration kArenaExposed([] {
  // Skills is not among the columns in kLuaFields and is added as a property. New reads the record
  // from a body instead of making a blank one.
  lua::Class<PVPBattleData>("PVPBattleData")
      .Fields<PVPBattleData::kLuaFields>()
      .Property<&PVPBattleData::Skills>("Skills")
      .Static<&legacyscript::ReadRecord<PVPBattleData>>("New");

  // Arena gets no members of its own: its requests take a Client as first argument and are
  // registered on Client below. The name stands as the prefix of the nested records and
  // enumerations.
  lua::Class<Arena>("Arena");
  // The requests and events are the client's; a script replaces a request through its hot-fix
  // slot.
  using Events = LegacyClient::ArenaEvents;
  // The static functions of Arena become methods here, their leading Client& being the object the
  // script calls on. Only arenaFinishAttack goes through a wrapper, for its byte argument.
  lua::Class<Client>("Client")
      .Method<&Arena::arenaMatch>("arenaMatch")
      .Method<&Arena::arenaCancel>("arenaCancel")
      .Method<&Arena::getArenaInfo>("getArenaInfo")
      .Method<&ArenaFinishAttack>("arenaFinishAttack")
      .Method<&Arena::getArenaTeam>("getArenaTeam")
      .Method<&Arena::setArenaTeam>("setArenaTeam")
      .Method<&Arena::getArenaTopTeams>("getArenaTopTeams")
      .Event<&ArenaEvent<&Events::OnArenaResult>>("OnArenaResult")
      .Event<&ArenaEvent<&Events::OnArenaMatch>>("OnArenaMatch")
      .Event<&ArenaEvent<&Events::OnArenaCancel>>("OnArenaCancel")
      .Event<&ArenaEvent<&Events::OnArenaFinishAttack>>("OnArenaFinishAttack")
      .Event<&ArenaEvent<&Events::OnSetArenaTeam>>("OnSetArenaTeam")
      .Event<&ArenaEvent<&Events::OnGetArenaTeam>>("OnGetArenaTeam")
      .Event<&ArenaEvent<&Events::OnRaidsDungeon>>("OnRaidsDungeon")
      .Event<&ArenaRaidsEvent>("OnArenaRaids");
  ArenaRecord<Arena::ArenaInfoData>("Arena.ArenaInfoData");
  ArenaRecord<Arena::ArenaRecordData::CardInfo>("Arena.ArenaRecordData.CardInfo");
  ArenaRecord<Arena::ArenaRecordData>("Arena.ArenaRecordData");
  ArenaRecord<Arena::ArenaChallengeData>("Arena.ArenaChallengeData");
  ArenaRecord<Arena::ArenaSubmitData>("Arena.ArenaSubmitData");
  ArenaRecord<Arena::ArenaData>("Arena.ArenaData");
  using AR = Arena::AttackResult;
  // The names are listed by hand, so an enumerator added to AttackResult stays unknown to scripts
  // until it is added here too.
  lua::Enumeration<AR>("Arena.AttackResult", {{"AR_Failed", AR::AR_Failed},
                                       {"AR_Ok", AR::AR_Ok},
                                       {"AR_NoPoint", AR::AR_NoPoint},
                                       {"AR_NotChallenger", AR::AR_NotChallenger},
                                       {"AR_Challenged", AR::AR_Challenged},
                                       {"AR_AttackColddown", AR::AR_AttackColddown},
                                       {"AR_DefenseColddown", AR::AR_DefenseColddown},
                                       {"AAR_MemberError", AR::AAR_MemberError},
                                       {"AAR_NotInTeam", AR::AAR_NotInTeam}});
  using CR = Arena::ClearColddownResult;
  lua::Enumeration<CR>("Arena.ClearColddownResult", {{"CCR_Failed", CR::CCR_Failed},
                                              {"CCR_Ok", CR::CCR_Ok},
                                              {"CCR_NoEnoughGems", CR::CCR_NoEnoughGems},
                                              {"CCR_NotColddown", CR::CCR_NotColddown}});

  using RK = Ranking;
  using All = RK::AllRankingData;
  lua::Class<RK>("Ranking");
  ArenaRecord<RK::LevelRankData::PlayerInfo>("Ranking.LevelRankData.PlayerInfo");
  ArenaRecord<RK::LevelRankData>("Ranking.LevelRankData");
  ArenaRecord<RK::ParkourRankData::PlayerInfo>("Ranking.ParkourRankData.PlayerInfo");
  ArenaRecord<RK::ParkourRankData>("Ranking.ParkourRankData");
  ArenaRecord<RK::GuildRankData::GuildInfo>("Ranking.GuildRankData.GuildInfo");
  ArenaRecord<RK::GuildRankData>("Ranking.GuildRankData");
  ArenaRecord<RK::GuildWarRankData::WarInfo>("Ranking.GuildWarRankData.WarInfo");
  ArenaRecord<RK::GuildWarRankData>("Ranking.GuildWarRankData");
  // A row of this type has no columns, so a script can only create rows and count them.
  ArenaRecord<RK::EndlessTowerRankData>("Ranking.EndlessTowerRankData");
  // A script changes one of the five lists in three steps: read it, edit the copy, assign it back.
  // Appending to data.LevelRankDatas directly alters only the copy. SortRankData works on
  // WorldRanks alone and leaves the order of these lists untouched.
  lua::Class<All>("Ranking.AllRankingData")
      .Static<&NewArenaRecord<All>>("New")
      .Field<&All::WorldRanks>("WorldRanks")
      .Property<&RankList<RK::LevelRankData, &All::LevelRankDatas>,
                &SetRankList<RK::LevelRankData, &All::LevelRankDatas>>("LevelRankDatas")
      .Property<&RankList<RK::GuildRankData, &All::GuildRankDatas>,
                &SetRankList<RK::GuildRankData, &All::GuildRankDatas>>("GuildRankDatas")
      .Property<&RankList<RK::EndlessTowerRankData, &All::EndlessTowerRankDatas>,
                &SetRankList<RK::EndlessTowerRankData, &All::EndlessTowerRankDatas>>("EndlessTowerRankDatas")
      .Property<&RankList<RK::ParkourRankData, &All::ParkourRankDatas>,
                &SetRankList<RK::ParkourRankData, &All::ParkourRankDatas>>("ParkourRankDatas")
      .Property<&RankList<RK::GuildWarRankData, &All::GuildWarRankDatas>,
                &SetRankList<RK::GuildWarRankData, &All::GuildWarRankDatas>>("GuildWarRankDatas")
      .Method<&All::SortRankData>("SortRankData");

  lua::Class<BattleRecord>("BattleRecord")
      .Fields<BattleRecord::kLuaFields>()
      .Static<&NewBattleRecord>("New")
      .Method<&BattleRecordBytes>("toBytes");
  ArenaRecord<BattleRecord::ActorInfo>("BattleRecord.ActorInfo");

  lua::Class<DungeonRaids>("DungeonRaids");
  // New here reads a body through the record's layout, unlike the blank New of the arena records,
  // so Settlement is set only when the result byte is 1.
  lua::Class<DungeonRaids::Info>("DungeonRaids.Info")
      .Fields<DungeonRaids::Info::kLuaFields>()
      .Static<&legacyscript::ReadRecord<DungeonRaids::Info>>("New");
  using DR = DungeonRaids::Result;
  lua::Enumeration<DR>("DungeonRaids.Result", {{"R_Unknown", DR::R_Unknown},
                                        {"R_Ok", DR::R_Ok},
                                        {"R_Not3Star", DR::R_Not3Star},
                                        {"R_NoVitality", DR::R_NoVitality},
                                        {"R_Colddown", DR::R_Colddown},
                                        {"R_NoChallengeNum", DR::R_NoChallengeNum},
                                        {"R_NoItem", DR::R_NoItem},
                                        {"R_NoGems", DR::R_NoGems}});
});

}  // namespace
}  // namespace yarv

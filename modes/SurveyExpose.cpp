// Script exposure of the search map's models and of the survey cache's state and queries (the
// panels are scripts).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientSurveyData.h"
#include "modes/ModeCacheExpose.h"
#include "modes/Survey.h"

namespace yarv::survey_expose {
namespace {

// The cool-down ends as seconds since 1970 (local time), by hero template id.
std::map<int32_t, int64_t> CoolDowns(const ClientSurveyData& c) {
  // Builds a fresh map, so a script that edits the result changes nothing in the cache until it
  // assigns the whole map back through SetCoolDowns.
  std::map<int32_t, int64_t> out;
  for (const auto& [id, at] : c.AttackCoolDownCards) out[id] = at.seconds;
  return out;
}
// Replaces the whole set and does not merge. With heroes 5 and 8 cooling down, assigning a map
// that holds only 8 drops 5; assigning an empty map ends every cool-down. The clear must come
// first, as the loop only adds or overwrites.
void SetCoolDowns(ClientSurveyData& c, const std::map<int32_t, int64_t>& cards) {
  c.AttackCoolDownCards.clear();
  for (const auto& [id, at] : cards) c.AttackCoolDownCards[id] = DateTime::FromUnix(at);
}
// The vector is a copy but its pointers are not: adding or removing entries leaves the cache
// alone, while changing a stronghold reached through it changes the cached model.
std::vector<std::shared_ptr<Survey::GetStrongholdInfo>> AllStrongholds(ClientSurveyData& c) {
  return c.AllStrongholdInfoData();
}
// Enumerations cross to scripts as plain int32_t values through these getter and setter pairs.
int32_t AttackType(const ClientSurveyData& c) { return static_cast<int32_t>(c.SurveyAttackType); }
// The number is cast as it stands, so a script must pass the value of one of the enumerators. With
// any other value onFinishAttackStronghold takes its default branch and sends nothing.
void SetAttackType(ClientSurveyData& c, int32_t v) { c.SurveyAttackType = static_cast<EnumCenter::SurveyAttackType>(v); }
int32_t EventType(const ClientSurveyData& c) { return static_cast<int32_t>(c.FinishEventPointType); }
// SurveyService reads this when the answer to a completed event point arrives and does not set it
// itself. The script therefore has to assign it before that answer comes in, or the previous event
// point's kind decides how the result is shown.
void SetEventType(ClientSurveyData& c, int32_t v) { c.FinishEventPointType = static_cast<Survey::FinishEventType>(v); }
const std::vector<Reward>& AttackReward(Survey::GetStrongholdInfo& s, int32_t rate) { return s.GetAttackReward(rate); }
// Returns a copy, so changes to the list do not reach the cached team.
std::vector<Team::PosTeamInfo> GorunTeamInfos(const StrongholdGorunTeam& t) { return t.infos; }
// Runs the same query as AttackReward with the same rate and returns only its size, narrowed to
// int32_t for scripts.
int32_t AttackRewardCount(Survey::GetStrongholdInfo& s, int32_t rate) {
  return static_cast<int32_t>(s.GetAttackReward(rate).size());
}

// Registers the enumerations first, then the models, then the cache that holds them. The strings
// are the names scripts use, so changing one breaks the panels without a compile error. A Property
// row with two functions names the getter, then the setter.
const engine::lua::Registration kSurveyExposed([] {
  lua::Enumeration<Survey::EnumSearchLogType>("Survey.EnumSearchLogType",
                                              {{"ESLT_Attack", Survey::EnumSearchLogType::ESLT_Attack},
                                               {"ESLT_Receive", Survey::EnumSearchLogType::ESLT_Receive},
                                               {"ESLT_Count", Survey::EnumSearchLogType::ESLT_Count}});
  // The value chosen here decides what follows a completed event point: Fight ends in
  // BattleOverData, while Buff and Reward end in OnSearchCompleteEventPointResult with the word
  // Buff or Reward as its last value. Invalid raises neither.
  lua::Enumeration<Survey::FinishEventType>("Survey.FinishEventType", {{"Invalid", Survey::FinishEventType::Invalid},
                                                                       {"Reward", Survey::FinishEventType::Reward},
                                                                       {"Buff", Survey::FinishEventType::Buff},
                                                                       {"Fight", Survey::FinishEventType::Fight}});
  // Records which kind of attack is under way. Stronghold makes the end of a fight go to the
  // server as a stronghold result, EventPoint as an event point result, and INVALID makes it be
  // ignored.
  lua::Enumeration<EnumCenter::SurveyAttackType>("EnumCenter.SurveyAttackType",
                                                 {{"INVALID", EnumCenter::SurveyAttackType::INVALID},
                                                  {"Stronghold", EnumCenter::SurveyAttackType::Stronghold},
                                                  {"EventPoint", EnumCenter::SurveyAttackType::EventPoint}});
  // SearchBuff grows in place when a buff event point completes; the model as a whole is replaced
  // when new search information arrives.
  lua::Class<Survey::GetSearchInfo>("Survey.GetSearchInfo")
      .Field<&Survey::GetSearchInfo::Room>("Room")
      .Field<&Survey::GetSearchInfo::UnlockFogs>("UnlockFogs")
      .Property<&Survey::GetSearchInfo::PublicStrongholdInfos>("PublicStrongholdInfos")
      .Property<&Survey::GetSearchInfo::EventPoints>("EventPoints")
      .Field<&Survey::GetSearchInfo::SearchBuff>("SearchBuff")
      .Field<&Survey::GetSearchInfo::CurNeedUnlockFogId>("CurNeedUnlockFogId")
      .Field<&Survey::GetSearchInfo::CurUnlockToFogId>("CurUnlockToFogId");
  // The two reward methods go through the wrappers above, while the other rows bind the model's
  // members directly.
  lua::Class<Survey::GetStrongholdInfo>("Survey.GetStrongholdInfo")
      .Field<&Survey::GetStrongholdInfo::StrongholdId>("StrongholdId")
      .Field<&Survey::GetStrongholdInfo::IsOccupied>("IsOccupied")
      .Field<&Survey::GetStrongholdInfo::OccupiedAvatar>("OccupiedAvatar")
      .Field<&Survey::GetStrongholdInfo::OccupiedLevel>("OccupiedLevel")
      .Field<&Survey::GetStrongholdInfo::OccupiedName>("OccupiedName")
      .Field<&Survey::GetStrongholdInfo::OccupiedUuid>("OccupiedUuid")
      .Field<&Survey::GetStrongholdInfo::OccupiedTime>("OccupiedTime")
      .Field<&Survey::GetStrongholdInfo::OutputTime>("OutputTime")
      .Field<&Survey::GetStrongholdInfo::ProtectTime>("ProtectTime")
      .Field<&Survey::GetStrongholdInfo::Buffs>("Buffs")
      .Property<&Survey::GetStrongholdInfo::CardInfos>("CardInfos")
      .Property<&Survey::GetStrongholdInfo::Output>("Output")
      .Method<&AttackReward>("GetAttackReward")
      .Method<&AttackRewardCount>("GetAttackRewardCount");
  // Serves fights over event points too. For those both sides are empty and the event point's id
  // is given where a stronghold's would be.
  lua::Class<Survey::StartAttackStronghold>("Survey.StartAttackStronghold")
      .Property<&Survey::StartAttackStronghold::StrongholdId>("StrongholdId")
      .Property<&Survey::StartAttackStronghold::DungeonId>("DungeonId")
      .Property<&Survey::StartAttackStronghold::OffensiveSide>("OffensiveSide")
      .Property<&Survey::StartAttackStronghold::DefensiveSide>("DefensiveSide")
      .Property<&Survey::StartAttackStronghold::IsOccupied>("IsOccupied")
      .Property<&Survey::StartAttackStronghold::AttackRewards>("AttackRewards");
  // By the time OnSearchGetOccupiedTimeInfosResult is sent, the player's own entry has moved from
  // PointOccupiedTimeInfos to FirstOccupiedTimeInfo and the remaining entries run from the longest
  // time to the shortest.
  lua::Class<Survey::GetOccupiedTimeInfo>("Survey.GetOccupiedTimeInfo")
      .Field<&Survey::GetOccupiedTimeInfo::IsReceiveReward>("IsReceiveReward")
      .Property<&Survey::GetOccupiedTimeInfo::PointOccupiedTimeInfos>("PointOccupiedTimeInfos")
      .Field<&Survey::GetOccupiedTimeInfo::FirstOccupiedTimeInfo>("FirstOccupiedTimeInfo")
      .Method<&Survey::GetOccupiedTimeInfo::getChestState>("getChestState");
  lua::Class<StrongholdGorunTeam>("StrongholdGorunTeam").Property<&GorunTeamInfos>("infos");
  auto cache = lua::Class<ClientSurveyData>("ClientSurveyData");
  // ModuleMembers adds its rows to the cache's class first and returns an object on which the
  // survey's own rows are chained. The three converted properties, AttackCoolDownCards,
  // SurveyAttackType and FinishEventPointType, have setters, so scripts can write them; the
  // service acts on the last two.
  mode_expose::ModuleMembers(cache)
      .Field<&ClientSurveyData::id>("id")
      .Field<&ClientSurveyData::IsWinAttackEventPoint>("IsWinAttackEventPoint")
      .Field<&ClientSurveyData::SearchInfoData>("SearchInfoData")
      .Field<&ClientSurveyData::StrongholdInfoData>("StrongholdInfoData")
      .Property<&AllStrongholds>("AllStrongholdInfoData")
      .Field<&ClientSurveyData::ReceiveStrongholds>("ReceiveStrongholds")
      .Field<&ClientSurveyData::StartAttackStrongholdData>("StartAttackStrongholdData")
      .Property<&ClientSurveyData::FinishAttackStrongholdRewards>("FinishAttackStrongholdRewards")
      .Property<&CoolDowns, &SetCoolDowns>("AttackCoolDownCards")
      .Field<&ClientSurveyData::SearchLogs>("SearchLogs")
      .Property<&ClientSurveyData::StrongholdGorunTeams>("StrongholdGorunTeams")
      .Field<&ClientSurveyData::GetSurveyOccupiedTimeInfo>("GetSurveyOccupiedTimeInfo")
      .Property<&AttackType, &SetAttackType>("SurveyAttackType")
      .Property<&EventType, &SetEventType>("FinishEventPointType")
      .Method<&ClientSurveyData::GetSpecialFirstReward>("GetSpecialFirstReward")
      .Method<&ClientSurveyData::GetSpecialPropsByStrongholdId>("GetSpecialPropsByStrongholdId")
      .Method<&ClientSurveyData::GetAllGorunCountInStrongholds>("GetAllGorunCountInStrongholds")
      .Method<&ClientSurveyData::GetCurStrongholdGoRunNum>("GetCurStrongholdGoRunNum")
      .Method<&ClientSurveyData::CheckStrongholdEventPoint>("CheckStrongholdEventPoint");
});

}  // namespace
}  // namespace yarv::survey_expose

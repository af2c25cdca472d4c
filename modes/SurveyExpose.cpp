// Script exposure of the search map's models and of the survey cache's scalar state and queries
// (the panels are scripts).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "modes/ClientSurveyData.h"
#include "modes/Survey.h"

namespace yarv {
namespace {

ClientSurveyData* SurveyData() { return ClientSurveyData::Instance(); }
std::shared_ptr<Survey::GetSearchInfo> SearchInfo(const ClientSurveyData& c) { return c.SearchInfoData; }
std::shared_ptr<Survey::GetStrongholdInfo> StrongholdInfo(const ClientSurveyData& c) { return c.StrongholdInfoData; }
std::shared_ptr<Survey::GetOccupiedTimeInfo> OccupiedTimeInfo(const ClientSurveyData& c) {
  return c.GetSurveyOccupiedTimeInfo;
}
int32_t AttackType(const ClientSurveyData& c) { return static_cast<int32_t>(c.SurveyAttackType); }
void SetAttackType(ClientSurveyData& c, int32_t v) { c.SurveyAttackType = static_cast<EnumCenter::SurveyAttackType>(v); }
int32_t EventType(const ClientSurveyData& c) { return static_cast<int32_t>(c.FinishEventPointType); }
void SetEventType(ClientSurveyData& c, int32_t v) { c.FinishEventPointType = static_cast<Survey::FinishEventType>(v); }
int32_t AttackRewardCount(Survey::GetStrongholdInfo& s, int32_t rate) {
  return static_cast<int32_t>(s.GetAttackReward(rate).size());
}

[[maybe_unused]] const bool kSurveyExposed = [] {
  lua::Class<Survey::GetSearchInfo>("Survey.GetSearchInfo")
      .Field<&Survey::GetSearchInfo::Room>("Room")
      .Field<&Survey::GetSearchInfo::UnlockFogs>("UnlockFogs")
      .Field<&Survey::GetSearchInfo::CurNeedUnlockFogId>("CurNeedUnlockFogId")
      .Field<&Survey::GetSearchInfo::CurUnlockToFogId>("CurUnlockToFogId");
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
      .Method<&AttackRewardCount>("GetAttackRewardCount");
  lua::Class<Survey::GetOccupiedTimeInfo>("Survey.GetOccupiedTimeInfo")
      .Method<&Survey::GetOccupiedTimeInfo::getChestState>("getChestState");
  lua::Class<ClientSurveyData>("ClientSurveyData")
      .Static<&SurveyData>("Instance")
      .Field<&ClientSurveyData::id>("id")
      .Field<&ClientSurveyData::IsWinAttackEventPoint>("IsWinAttackEventPoint")
      .Property<&SearchInfo>("SearchInfoData")
      .Property<&StrongholdInfo>("StrongholdInfoData")
      .Property<&OccupiedTimeInfo>("GetSurveyOccupiedTimeInfo")
      .Property<&AttackType, &SetAttackType>("SurveyAttackType")
      .Property<&EventType, &SetEventType>("FinishEventPointType")
      .Method<&ClientSurveyData::GetSpecialFirstReward>("GetSpecialFirstReward")
      .Method<&ClientSurveyData::GetAllGorunCountInStrongholds>("GetAllGorunCountInStrongholds")
      .Method<&ClientSurveyData::GetCurStrongholdGoRunNum>("GetCurStrongholdGoRunNum")
      .Method<&ClientSurveyData::CheckStrongholdEventPoint>("CheckStrongholdEventPoint");
  return true;
}();

}  // namespace
}  // namespace yarv

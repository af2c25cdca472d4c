/*
 * Answers questions about the player's strongholds from the last search reply and hands the
 * answers to the badges and the team store through slots. The queries about one stronghold go
 * through OwnStronghold, which also covers the case of no search reply. The special-prop queries
 * read the tables instead, and an account change puts the cache back to its state at creation.
 */
#include "modes/ClientSurveyData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightModeSlots.h"
#include "frame/LiveInstance.h"
#include "heroes/RedDotCheckManager.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSurveyData);

namespace {

// Returned in place of a count. A 0 would mean a stronghold the player does hold, with nothing
// placed in it.
constexpr int32_t kNotOwn = 6;

std::string PlayerId() {
  auto* players = ClientPlayerData::Instance();
  return players ? players->PlayerUUID() : std::string();
}

[[maybe_unused]] const bool kSurveySourcesFilled = [] {
  // The lambda returns the list by value, so the reader gets a copy and cannot change the cache
  // through it.
  TeamLocalData::TeamSources().StrongholdGorunTeams = [] { return ClientSurveyData::Instance()->StrongholdGorunTeams; };
  auto& badges = RedDotCheckManager::GetSlots();
  badges.CheckStrongholdEventPoint = [](int32_t id) { return ClientSurveyData::Instance()->CheckStrongholdEventPoint(id); };
  badges.GetCurStrongholdGoRunNum = [](int32_t id) { return ClientSurveyData::Instance()->GetCurStrongholdGoRunNum(id); };
  badges.GetAllGorunCountInStrongholds = [] { return ClientSurveyData::Instance()->GetAllGorunCountInStrongholds(); };
  // What the cache keeps over a logout belongs to one account.
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (auto* cache = LiveInstance<ClientSurveyData>()) cache->ClearDataOfAccount();
  }));
  return true;
}();

}  // namespace

void ClientSurveyData::Initialize() {
  YARV_HOTFIX_VOID("ClientSurveyData.Initialize", this);
  // The slot can be called at any time, so the lambda looks the cache up on each call instead of
  // capturing this, and answers Stronghold once the cache is destroyed.
  FightModeSlots::SurveyAttackType() = [] {
    auto* survey = ClientSurveyData::Destroyed() ? nullptr : ClientSurveyData::Instance();
    return survey ? survey->SurveyAttackType : EnumCenter::SurveyAttackType::Stronghold;
  };
}

std::string ClientSurveyData::GetSpecialFirstReward(int32_t StrongholdId) {
  YARV_HOTFIX("ClientSurveyData.GetSpecialFirstReward", this, StrongholdId);
  auto* table = DataBase::specialprops::Instance();
  const auto row = table ? table->GetFirstLocalDataTableByStrongholdId(StrongholdId) : nullptr;
  if (!row) {
    LogUtils::LogError("GetSpecialFirstReward string is null");
    return {};
  }
  return row->reward;
}

std::shared_ptr<DataBase::specialprops::RowList> ClientSurveyData::GetSpecialPropsByStrongholdId(int32_t StrongholdId) {
  YARV_HOTFIX("ClientSurveyData.GetSpecialPropsByStrongholdId", this, StrongholdId);
  auto* table = DataBase::specialprops::Instance();
  auto list = table ? table->GetLocalDataTableByStrongholdId(StrongholdId) : nullptr;
  if (!list) {
    LogUtils::LogError("GetSpecialPropsByStrongholdId-->data is null!!!");
    return nullptr;
  }
  // Rows with equal times keep their order. A null row counts as times 0, so the comparison never
  // follows a null pointer.
  std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
    return (a ? a->times : 0) < (b ? b->times : 0);
  });
  return list;
}

ClientSurveyData::GetStrongholdInfoList& ClientSurveyData::AllStrongholdInfoData() {
  YARV_HOTFIX_AS(GetStrongholdInfoList&, "ClientSurveyData.AllStrongholdInfoData", this);
  // Sorting moves entries, so an index or iterator kept from an earlier call may name another
  // stronghold after this one. Take what is needed from one call before making the next.
  std::stable_sort(mAllStrongholdInfoData.begin(), mAllStrongholdInfoData.end(), [](const auto& a, const auto& b) {
    return (a ? a->StrongholdId : 0) < (b ? b->StrongholdId : 0);
  });
  return mAllStrongholdInfoData;
}

void ClientSurveyData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientSurveyData.ClearDataOfAccount", this);
  // Each value goes back to what it is at creation. A new field that holds account data needs its
  // line here too, or the next account would see the former one's value.
  id = 0;
  SearchInfoData = nullptr;
  StrongholdInfoData = nullptr;
  mAllStrongholdInfoData.clear();
  ReceiveStrongholds.clear();
  StartAttackStrongholdData = nullptr;
  FinishAttackStrongholdRewards.clear();
  AttackCoolDownCards.clear();
  SearchLogs.clear();
  StrongholdGorunTeams.clear();
  GetSurveyOccupiedTimeInfo = nullptr;
  SurveyAttackType = EnumCenter::SurveyAttackType::Stronghold;
  FinishEventPointType = static_cast<Survey::FinishEventType>(0);
  IsWinAttackEventPoint = false;
}

int32_t ClientSurveyData::GetAllGorunCountInStrongholds() {
  YARV_HOTFIX("ClientSurveyData.GetAllGorunCountInStrongholds", this);
  if (!SearchInfoData) return 0;
  const std::string me = PlayerId();
  int32_t count = 0;
  // Adds up the cards of the strongholds whose holder is the player: two own strongholds with 2
  // and 3 cards give 5, whatever the others hold.
  for (const auto& stronghold : SearchInfoData->PublicStrongholdInfos)
    if (stronghold.uuid() == me) count += stronghold.card_infos_size();
  return count;
}

int32_t ClientSurveyData::GetCurStrongholdGoRunNum(int32_t id) {
  YARV_HOTFIX("ClientSurveyData.GetCurStrongholdGoRunNum", this, id);
  const auto* stronghold = OwnStronghold(id);
  return stronghold ? stronghold->card_infos_size() : kNotOwn;
}

bool ClientSurveyData::CheckStrongholdEventPoint(int32_t id) {
  YARV_HOTFIX("ClientSurveyData.CheckStrongholdEventPoint", this, id);
  // A stronghold found here also proves that SearchInfoData is set, so the loop below can use it
  // unchecked.
  if (!OwnStronghold(id)) return false;
  // Computed in 64 bits because three times a large id would overflow 32. For id 4, last is 12 and
  // the points 10, 11 and 12 belong to the stronghold.
  const int64_t last = int64_t{3} * id;
  for (const auto& point : SearchInfoData->EventPoints)
    if (last - 3 < point.id() && point.id() <= last && point.state() == 0) return true;
  return false;
}

const gorun::protobuf::StrongholdInfo* ClientSurveyData::OwnStronghold(int32_t id) {
  YARV_HOTFIX_AS(const gorun::protobuf::StrongholdInfo*, "ClientSurveyData.OwnStronghold", this, id);
  if (!SearchInfoData) return nullptr;
  // The first entry with the id decides, even when someone else holds it; a later entry with the
  // same id is not looked at. The result points into the search reply, so use it at once and do
  // not keep it past the next reply.
  for (const auto& stronghold : SearchInfoData->PublicStrongholdInfos)
    if (stronghold.id() == id) return stronghold.uuid() == PlayerId() ? &stronghold : nullptr;
  return nullptr;
}

}  // namespace yarv

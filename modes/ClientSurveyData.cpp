#include "modes/ClientSurveyData.h"

#include "core/HotFix.h"
#include "fight/FightModeSlots.h"
#include "heroes/RedDotCheckManager.h"
#include "session/ClientPlayerData.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSurveyData);

namespace {

constexpr int32_t kNotOwn = 6;

std::string PlayerId() {
  auto* players = ClientPlayerData::Instance();
  return players ? players->PlayerUUID() : std::string();
}

[[maybe_unused]] const bool kSourcesFilled = [] {
  TeamLocalData::TeamSources().StrongholdGorunTeams = [] { return ClientSurveyData::Instance()->StrongholdGorunTeams; };
  auto& badges = RedDotCheckManager::GetSlots();
  badges.CheckStrongholdEventPoint = [](int32_t id) { return ClientSurveyData::Instance()->CheckStrongholdEventPoint(id); };
  badges.GetCurStrongholdGoRunNum = [](int32_t id) { return ClientSurveyData::Instance()->GetCurStrongholdGoRunNum(id); };
  badges.GetAllGorunCountInStrongholds = [] { return ClientSurveyData::Instance()->GetAllGorunCountInStrongholds(); };
  return true;
}();

}  // namespace

void ClientSurveyData::Initialize() {
  YARV_HOTFIX_VOID("ClientSurveyData.Initialize", this);
  FightModeSlots::SurveyAttackType() = [] {
    auto* survey = ClientSurveyData::Destroyed() ? nullptr : ClientSurveyData::Instance();
    return survey ? survey->SurveyAttackType : EnumCenter::SurveyAttackType::Stronghold;
  };
}

int32_t ClientSurveyData::GetAllGorunCountInStrongholds() {
  YARV_HOTFIX("ClientSurveyData.GetAllGorunCountInStrongholds", this);
  if (!SearchInfoData) return 0;
  const std::string me = PlayerId();
  int32_t count = 0;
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
  if (!OwnStronghold(id)) return false;
  const int64_t last = int64_t{3} * id;
  for (const auto& point : SearchInfoData->EventPoints)
    if (last - 3 < point.id() && point.id() <= last && point.state() == 0) return true;
  return false;
}

const gorun::protobuf::StrongholdInfo* ClientSurveyData::OwnStronghold(int32_t id) {
  YARV_HOTFIX_AS(const gorun::protobuf::StrongholdInfo*, "ClientSurveyData.OwnStronghold", this, id);
  if (!SearchInfoData) return nullptr;
  for (const auto& stronghold : SearchInfoData->PublicStrongholdInfos)
    if (stronghold.id() == id) return stronghold.uuid() == PlayerId() ? &stronghold : nullptr;
  return nullptr;
}

}  // namespace yarv

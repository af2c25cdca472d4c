#include "survival/ClientSurvivalTrainingData.h"

#include <algorithm>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "states/modes/MainCitySlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSurvivalTrainingData);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.SurvivalRequireRankData = [](int32_t type) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->RequireRankData(type);
  };
  slots.SurvivalRankRewardInfo = [](const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->SetRankRewardInfo(info);
  };
  MainCitySlots::Get().SurvivalFinishToShow = [] {
    return ClientSurvivalTrainingData::Inited() && !ClientSurvivalTrainingData::Destroyed() &&
           ClientSurvivalTrainingData::Instance()->m_NeedToShowFinish;
  };
  auto& sources = TeamLocalData::TeamSources();
  sources.cards[TeamType::STDungeonTeam] = [] { return ClientSurvivalTrainingData::Instance()->StTeamCards; };
  sources.cards[TeamType::STDungeonTeamPrepare] = [] { return ClientSurvivalTrainingData::Instance()->StTeamPrepareCards; };
  sources.pos[TeamType::STDungeonTeam] = [] { return ClientSurvivalTrainingData::Instance()->STTeamPosInfo; };
  sources.pos[TeamType::STDungeonTeamPrepare] = [] { return ClientSurvivalTrainingData::Instance()->STTeamPreparePosInfo; };
  sources.STChangePosIndex = [](int32_t cardIndex, int32_t pos) {
    ClientSurvivalTrainingData::Instance()->ChangePosIndex(cardIndex, pos);
  };
  sources.STChangePreparePosIndex = [](int32_t cardIndex, int32_t pos) {
    ClientSurvivalTrainingData::Instance()->ChangePreparePosIndex(cardIndex, pos);
  };
  sources.STResetTeamByPosInfo = [] { ClientSurvivalTrainingData::Instance()->ResetTeamByPosInfo(); };
  slots.SurvivalSetAttributeChange = [](int32_t type, int32_t value) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->SetAttributeChange(type, value);
  };
  return true;
}();

// The held heroes of the slots' unique indexes, in slot order.
ClientSurvivalTrainingData::CardList TeamOf(const ClientSurvivalTrainingData::PosList& slots) {
  ClientSurvivalTrainingData::CardList team;
  auto* cards = ClientCardsData::Instance();
  for (const auto& slot : slots)
    if (auto card = cards->GetCardByIndex(slot.index)) team.push_back(std::move(card));
  return team;
}
}  // namespace

void ClientSurvivalTrainingData::Initialize() { YARV_HOTFIX_VOID("ClientSurvivalTrainingData.Initialize", this); }

void ClientSurvivalTrainingData::RequireRankData(int32_t type) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.RequireRankData", this, type);
}

void ClientSurvivalTrainingData::SetRankRewardInfo(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetRankRewardInfo", this);
  RankRewardInfo = info;
}

void ClientSurvivalTrainingData::ChangePosIndex(int32_t cardIndex, int32_t formationpos) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ChangePosIndex", this, cardIndex, formationpos);
  auto& slots = *STTeamPosInfo;
  auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.pos == formationpos; });
  if (it != slots.end()) it->index = cardIndex;
  else slots.push_back(Team::PosTeamInfo{formationpos, cardIndex});
  ResetTeamByPosInfo();
}

void ClientSurvivalTrainingData::ChangePreparePosIndex(int32_t cardIndex, int32_t formationpos) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ChangePreparePosIndex", this, cardIndex, formationpos);
  auto& slots = *STTeamPreparePosInfo;
  if (slots.empty())
    for (int32_t i = 0; i < kPrepareSlots; ++i) slots.push_back(Team::PosTeamInfo{i, -1});
  auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.pos == formationpos; });
  if (it == slots.end()) {
    LogUtils::LogError("ClientSurvivalTrainingData", Format("ChangePreparePosIndex: no prepare slot {0}", formationpos));
    return;
  }
  it->index = cardIndex;
  *StTeamPrepareCards = TeamOf(slots);
  auto* cards = ClientCardsData::Instance();
  std::string text;
  for (const auto& slot : slots) {
    const auto card = cards->GetCardByIndex(slot.index);
    text += std::to_string(card ? card->ID : -1) + ";";
  }
  engine::Engine::Current().Prefs().SetString(TeamLocalData::PrepareKey(ClientPlayerData::Instance()->PlayerUUID()),
                                              text);
}

void ClientSurvivalTrainingData::ResetTeamByPosInfo() {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ResetTeamByPosInfo", this);
  *StTeamCards = TeamOf(*STTeamPosInfo);
}

void ClientSurvivalTrainingData::SetAttributeChange(int32_t attributeType, int32_t value) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetAttributeChange", this, attributeType, value);
}

}  // namespace yarv

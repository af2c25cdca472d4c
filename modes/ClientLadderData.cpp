/*
 * Builds the other player's team for display from a ladder record or a challenge entry, and offers
 * it to the local team store through two hooks filled during static initialization. Both builders
 * put new lists in place of the old ones, so a list that a caller still holds keeps its content.
 * An account change resets the cache through a third hook.
 */
#include "modes/ClientLadderData.h"

#include "core/HotFix.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientDataManager.h"
#include "tables/HeroTables.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientLadderData);

namespace {
[[maybe_unused]] const bool kSourcesFilled = [] {
  auto& sources = TeamLocalData::TeamSources();
  sources.cards[TeamType::OtherPlayer] = [] { return ClientLadderData::Instance()->UiOtherTeam; };
  sources.pos[TeamType::OtherPlayer] = [] { return ClientLadderData::Instance()->UiOtherTeamPos; };
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    // An account change that comes before the cache exists or after its destruction has nothing to
    // clear and is passed over.
    if (ClientLadderData::Inited() && !ClientLadderData::Destroyed()) ClientLadderData::Instance()->ClearDataOfAccount();
  }));
  return true;
}();
}  // namespace

void ClientLadderData::Initialize() { YARV_HOTFIX_VOID("ClientLadderData.Initialize", this); }

void ClientLadderData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientLadderData.ClearDataOfAccount", this);
  LaddereInfoData.reset();
  LadderRankData.reset();
  LadderRecordDatas.reset();
  LadderAttackData.reset();
  LadderFinishData.reset();
  LadderMemInfos.reset();
  LadderFightType = EnumCenter::LadderFightType::Challenge;
  // New empty lists rather than null, as at creation, so the hooks above still hand out a list
  // when there is no opponent.
  UiOtherTeam = std::make_shared<CardList>();
  UiOtherTeamPos = std::make_shared<PosList>();
}

std::shared_ptr<ClientLadderData::CardList> ClientLadderData::CreateCardsListForUI_DataFromLadderRecord(
    const gorun::protobuf::LadderRecord& record) {
  YARV_HOTFIX("ClientLadderData.CreateCardsListForUI_DataFromLadderRecord", this, &record);
  UiOtherTeam = std::make_shared<CardList>();
  UiOtherTeamPos = std::make_shared<PosList>();
  int32_t i = 0;
  for (const auto& info : record.cards()) {
    auto card = std::make_shared<Card>(info);
    UiOtherTeam->push_back(card);
    UiOtherTeamPos->emplace_back(i++, card->Index);
  }
  return UiOtherTeam;
}

std::shared_ptr<ClientLadderData::CardList> ClientLadderData::CreateCardsListForUI_DataFromLadderAttack(
    const gorun::protobuf::LadderMemInfo& info) {
  YARV_HOTFIX("ClientLadderData.CreateCardsListForUI_DataFromLadderAttack", this, &info);
  UiOtherTeam = std::make_shared<CardList>();
  UiOtherTeamPos = std::make_shared<PosList>();
  if (info.is_robot() == 1) {
    int32_t index = kOtherIndexBase;
    int32_t pos = 0;
    auto* cards = DataBase::cards::Instance();
    for (int32_t group : info.cards()) {
      const auto rows = cards ? cards->GetLocalDataTableByMonsterGroup(group) : nullptr;
      // The skip comes before either counter moves, so the numbering stays dense: of three groups
      // where the second has no rows, the first gets position 0 and index 1000, the third position
      // 1 and index 1001.
      if (!rows || rows->empty() || !rows->front()) continue;
      UiOtherTeam->push_back(std::make_shared<Card>(*rows->front(), index));
      UiOtherTeamPos->emplace_back(pos++, index++);
    }
    return UiOtherTeam;
  }
  int32_t i = 0;
  for (const auto& battle : info.card_infos()) {
    auto card = std::make_shared<Card>(battle);
    // Must match the index written to the slot below: the third card (i = 2) gets index 1002 at
    // position 2.
    card->Index = kOtherIndexBase + i;
    UiOtherTeam->push_back(std::move(card));
    UiOtherTeamPos->emplace_back(i, kOtherIndexBase + i);
    ++i;
  }
  return UiOtherTeam;
}

}  // namespace yarv

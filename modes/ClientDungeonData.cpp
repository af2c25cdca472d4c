#include "modes/ClientDungeonData.h"

#include "core/HotFix.h"
#include "fightview/FightPerformance.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/FightModeStateSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientDungeonData);

namespace {
// The teams this cache owns, for the hero cache and the local team store.
[[maybe_unused]] const bool kSlotsFilled = [] {
  ClientCardsData::SetDungeonTeamSlot() = [](const ClientCardsData::CardList& cards,
                                             const std::vector<Team::PosTeamInfo>& pos) {
    auto* dungeon = ClientDungeonData::Instance();
    dungeon->SetTeamCards(cards);
    dungeon->PosTeam = std::make_shared<ClientDungeonData::PosList>(pos);
  };
  ClientCardsData::DungeonTeamIndexesSlot() = [](bool gorun) {
    auto* dungeon = ClientDungeonData::Instance();
    const auto& team = gorun ? dungeon->GorunTeam : dungeon->TeamCards();
    std::vector<int32_t> indexes;
    for (const auto& c : *team)
      if (c) indexes.push_back(c->Index);
    return indexes;
  };
  auto& sources = TeamLocalData::TeamSources();
  sources.cards[TeamType::DungeonTeam] = [] { return ClientDungeonData::Instance()->TeamCards(); };
  sources.cards[TeamType::EndlessTower] = [] { return ClientDungeonData::Instance()->ELTeamCards; };
  sources.cards[TeamType::GorunTeam] = [] { return ClientDungeonData::Instance()->GorunTeam; };
  sources.pos[TeamType::DungeonTeam] = [] { return ClientDungeonData::Instance()->PosTeam; };
  sources.pos[TeamType::EndlessTower] = [] { return ClientDungeonData::Instance()->PosELTeam; };
  sources.pos[TeamType::GorunTeam] = [] { return ClientDungeonData::Instance()->GorunTeamPos; };
  // What the dungeon state reads and clears of this cache.
  auto& dungeon = DungeonStateSlots::Get();
  dungeon.DungeonFightType = [] {
    auto* cache = LiveInstance<ClientDungeonData>();
    return cache ? cache->DungeonFightType : EnumCenter::FightEndType::Dungeon;
  };
  dungeon.ActivityDungeonType = [] {
    auto* cache = LiveInstance<ClientDungeonData>();
    return cache ? cache->ActivityDungeonType : Dungeon::Type::T_Normal;
  };
  dungeon.DungeonPassed = [](int32_t dungeonId, bool activity) -> std::optional<bool> {
    auto* cache = LiveInstance<ClientDungeonData>();
    if (!cache) return std::nullopt;
    const auto data = activity ? cache->GetActivityDungeonData(dungeonId) : cache->GetDungeonData(dungeonId);
    if (!data) return std::nullopt;
    return data->IsPassed;
  };
  dungeon.ClearCurDetail = [] {
    if (auto* cache = LiveInstance<ClientDungeonData>()) cache->CurDetail.reset();
  };
  // The fight-mode states read the star count of the last rating.
  FightModeStateSlots::Get().DungeonStarNum = [] {
    auto* cache = LiveInstance<ClientDungeonData>();
    return cache ? cache->DungeonStarNum : 0;
  };
  return true;
}();
}  // namespace

void ClientDungeonData::Initialize() {
  YARV_HOTFIX_VOID("ClientDungeonData.Initialize", this);
  // The fight's result window asks this cache for the dungeon's kinds.
  using FightEndNames = EnumTraits<EnumCenter::FightEndType>;
  FightPerformanceSlots::DungeonFightTypeName() = [] {
    return FightEndNames::ToText(Inited() ? Instance()->DungeonFightType : EnumCenter::FightEndType::Dungeon);
  };
  FightPerformanceSlots::IsActivityDungeon() = [] {
    return Inited() && Instance()->ActivityDungeonType == Dungeon::Type::T_Activity;
  };
}

void ClientDungeonData::StartNetwork() { YARV_HOTFIX_VOID("ClientDungeonData.StartNetwork", this); }

void ClientDungeonData::StopNetwork() { YARV_HOTFIX_VOID("ClientDungeonData.StopNetwork", this); }

void ClientDungeonData::UpdateAllInfo() { YARV_HOTFIX_VOID("ClientDungeonData.UpdateAllInfo", this); }

void ClientDungeonData::FixedUpdate() { YARV_HOTFIX_VOID("ClientDungeonData.FixedUpdate", this); }

void ClientDungeonData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientDungeonData.ClearDataOnLogout", this);
  // Only the teams are cached here yet; they stay until the next team reply replaces them.
}

namespace {
std::shared_ptr<Dungeon::MetaData> FindIn(const std::shared_ptr<ClientDungeonData::MetaDataList>& list, int32_t id) {
  if (!list) return nullptr;
  for (const auto& d : *list)
    if (d && d->ID == id) return d;
  return nullptr;
}
}  // namespace

std::shared_ptr<Dungeon::MetaData> ClientDungeonData::GetDungeonData(int32_t dungeonId) {
  YARV_HOTFIX("ClientDungeonData.GetDungeonData", this, dungeonId);
  return FindIn(CurDungeons, dungeonId);
}

std::shared_ptr<Dungeon::MetaData> ClientDungeonData::GetActivityDungeonData(int32_t dungeonId) {
  YARV_HOTFIX("ClientDungeonData.GetActivityDungeonData", this, dungeonId);
  return FindIn(CurActivityDungeons, dungeonId);
}

void ClientDungeonData::SetTeamCards(const CardList& cards) {
  YARV_HOTFIX_VOID("ClientDungeonData.SetTeamCards", this);
  auto* held = ClientCardsData::Instance();
  auto team = std::make_shared<CardList>();
  for (const auto& c : cards)
    if (c)
      if (auto card = held->GetCardByIndex(c->Index)) team->push_back(std::move(card));
  mTeamCards = std::move(team);
  held->CheckRedDot(1);
  TeamLocalData::Instance()->OnTeamChange();
}

}  // namespace yarv

/*
 * Keeps a six-slot dungeon formation of template ids in the preference store, and separately
 * builds slot-ordered hero arrays for the dungeon and endless-tower teams. The stored ids live in
 * dungeonFormation, while the hero arrays are rebuilt on each call from the position records and
 * cards of TeamLocalData. Initialize has to run before a save or a refresh, since dungeonFormation
 * starts as six times -1 and saving that would overwrite the stored ids.
 */
#include "heroes/ClientFormationData.h"

#include <algorithm>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientFormationData);

namespace {
// Slot 3 gives "DungeonTeamID3". Loading and saving both build their keys here, so another format
// would no longer find formations already stored.
std::string SlotKey(int32_t slot) { return std::string(ClientFormationData::kDungeonTeamKey) + std::to_string(slot); }
}  // namespace

void ClientFormationData::Initialize() {
  YARV_HOTFIX_VOID("ClientFormationData.Initialize", this);
  auto& prefs = engine::Engine::Current().Prefs();
  dungeonFormation.assign(MaxHeroesNumInFormation, -1);
  for (int32_t i = 0; i < MaxHeroesNumInFormation; ++i)
    dungeonFormation[static_cast<size_t>(i)] = prefs.GetInt(SlotKey(i), -1);
}

void ClientFormationData::saveDungeonTeam() {
  YARV_HOTFIX_VOID("ClientFormationData.saveDungeonTeam", this);
  auto& prefs = engine::Engine::Current().Prefs();
  // The vector is public and may have been shortened, hence the second bound; keys past its end
  // keep their earlier values.
  for (int32_t i = 0; i < MaxHeroesNumInFormation && i < static_cast<int32_t>(dungeonFormation.size()); ++i)
    prefs.SetInt(SlotKey(i), dungeonFormation[static_cast<size_t>(i)]);
}

void ClientFormationData::RefreshDungeonTeamCard(int32_t oldID, int32_t newID) {
  YARV_HOTFIX_VOID("ClientFormationData.RefreshDungeonTeamCard", this, oldID, newID);
  // Every match is replaced, so an oldID of -1 would put newID into all the empty slots.
  std::replace(dungeonFormation.begin(), dungeonFormation.end(), oldID, newID);
  saveDungeonTeam();
}

bool ClientFormationData::hasData() {
  YARV_HOTFIX("ClientFormationData.hasData", this);
  return std::any_of(dungeonFormation.begin(), dungeonFormation.end(), [](int32_t id) { return id != -1; });
}

std::vector<int32_t> ClientFormationData::GetDungeunTeam() {
  YARV_HOTFIX_AS(std::vector<int32_t>, "ClientFormationData.GetDungeunTeam", this);
  if (hasData()) return dungeonFormation;
  const auto& roles = ClientCardsData::Instance()->GetRoleCards();
  const size_t n = std::min(roles.size(), dungeonFormation.size());
  // With four owned heroes, slots 0 to 3 get their ids and slots 4 and 5 stay -1. The ids go into
  // the member itself, so later calls return them as the formation and the next save writes them
  // out.
  for (size_t i = 0; i < n; ++i) dungeonFormation[i] = roles[i] ? roles[i]->ID : -1;
  return dungeonFormation;
}

std::vector<std::shared_ptr<Card>> ClientFormationData::GetDungeonFormation() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<Card>>, "ClientFormationData.GetDungeonFormation", this);
  const auto pos = TeamLocalData::SourcePos(TeamType::DungeonTeam);
  const auto cards = TeamLocalData::SourceCards(TeamType::DungeonTeam);
  return Formation(pos.get(), cards.get());
}

std::vector<std::shared_ptr<Card>> ClientFormationData::GetELDungeonFormation() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<Card>>, "ClientFormationData.GetELDungeonFormation", this);
  const auto pos = TeamLocalData::SourcePos(TeamType::EndlessTower);
  const auto cards = TeamLocalData::SourceCards(TeamType::EndlessTower);
  return Formation(pos.get(), cards.get());
}

std::vector<std::shared_ptr<Card>> ClientFormationData::Formation(const std::vector<Team::PosTeamInfo>* pos,
                                                                  const std::vector<std::shared_ptr<Card>>* cards) {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<Card>>, "ClientFormationData.Formation", this);
  std::vector<std::shared_ptr<Card>> slots(static_cast<size_t>(MaxHeroesNumInFormation));
  if (!pos) return slots;
  for (const auto& record : *pos) {
    // Checked before the cast below, which would turn a negative position into a huge index.
    if (record.pos < 0 || record.pos >= MaxHeroesNumInFormation) {
      LogUtils::LogError("ClientFormationData", Format("The pos {0} is illegal in the formation", record.pos));
      continue;
    }
    // Stays null when the team has no card of that index, and the slot is written all the same: a
    // later record for slot 2 with an unknown index empties a slot 2 filled earlier.
    std::shared_ptr<Card> hero;
    if (cards) {
      auto it = std::find_if(cards->begin(), cards->end(), [&](const auto& c) { return c && c->Index == record.index; });
      if (it != cards->end()) hero = *it;
    }
    slots[static_cast<size_t>(record.pos)] = std::move(hero);
  }
  return slots;
}

}  // namespace yarv

#pragma once
// The stored dungeon formation (hero template ids in the persistent store, "DungeonTeamID0" to
// "DungeonTeamID5", -1 for an empty slot) and the fixed-size slot arrays of the dungeon and
// endless-tower teams that the fight loaders read. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Card.h"

namespace yarv {

class ClientFormationData : public Singleton<ClientFormationData> {
 public:
  static constexpr std::string_view kTypeName = "ClientFormationData";
  static constexpr int32_t MaxHeroesNumInFormation = 6;
  static constexpr int32_t ST_MaxHeroesNumInFormation = 8;
  static constexpr std::string_view kDungeonTeamKey = "DungeonTeamID";

  // Loads the stored formation.
  void Initialize() override;
  void saveDungeonTeam();
  // Replaces every oldID by newID, then saves.
  void RefreshDungeonTeamCard(int32_t oldID, int32_t newID);
  // True when any slot holds a hero id.
  [[nodiscard]] bool hasData();
  // The stored formation; without one, the owned heroes' ids in list order fill it (not saved).
  std::vector<int32_t> GetDungeunTeam();
  // Six slots of the dungeon team (null: empty), each the team's hero of the slot's unique index.
  // A slot position outside 0 to 5 is logged and skipped; a later record of a slot wins.
  [[nodiscard]] std::vector<std::shared_ptr<Card>> GetDungeonFormation();
  // The same for the endless-tower team.
  [[nodiscard]] std::vector<std::shared_ptr<Card>> GetELDungeonFormation();

  std::vector<int32_t> dungeonFormation = std::vector<int32_t>(MaxHeroesNumInFormation, -1);

 private:
  std::vector<std::shared_ptr<Card>> Formation(const std::vector<Team::PosTeamInfo>* pos,
                                               const std::vector<std::shared_ptr<Card>>* cards);
};

}  // namespace yarv

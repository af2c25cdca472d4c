#pragma once
// The converters that build the fight input records outside the engine: a hero's ActorData from
// the player's hero model, and a giant's GorunData from a monster group of the `cards` table.
// Both hold no state.

#include <cstdint>
#include <memory>
#include <string_view>

#include "fight/ActorData.h"
#include "heroes/Card.h"
#include "tables/HeroTables.h"

namespace gorun::protobuf {
class S_CardInfoForBattle;
}

namespace yarv {

class CardToActor {
 public:
  static constexpr std::string_view kTypeName = "CardToActor";
  // The hero's final values, its skills sorted by kind, the template ids of its worn special
  // equipment in slot order and its extra skills. serverIndex stays 0: the caller numbers heroes.
  [[nodiscard]] static std::shared_ptr<ActorData> CreateActor(const Card& card);
  // A hero prepared for battle by the server: life cur_life, maximum life life, Spirituality 0,
  // the item ids of its equipped special equipment in record order and its extra skills.
  [[nodiscard]] static std::shared_ptr<ActorData> CreateActor(const gorun::protobuf::S_CardInfoForBattle& info);
};

class LoadActorData {
 public:
  static constexpr std::string_view kTypeName = "LoadActorData";
  // One body part per row of the group, each numbered by the shared counter (incremented first:
  // a counter at 1000 gives the first part 1001). Null for a group id of 0 or less or a group
  // without rows; the counter is then unchanged. A row naming a body part that an earlier row
  // of the group named is logged and skipped.
  [[nodiscard]] static std::shared_ptr<GorunData> GetGorunDataListByMonsterGroup(int32_t groupID, int32_t& index);
  // The row's values with normalAttack, powerSkill and the passive states, serverIndex the
  // counter after its increment. Null (counter unchanged) for a null row.
  [[nodiscard]] static std::shared_ptr<ActorData> LocalDataTable2ActorData(const DataBase::cards::Row& row, int32_t& index);
};

}  // namespace yarv

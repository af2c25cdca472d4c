/*
 * Holds the set-up of one battle and hands it out by reference. The packed constructor ignores its
 * input, so a record built that way starts with an empty uuid, team, action list and monster map.
 */
#include "fight/BattleData.h"

#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv::ClientCore {

YARV_REGISTER_TYPE(BattleData);

BattleData::BattleData(std::span<const uint8_t> data, int32_t& offset) {
  (void)data;
  (void)offset;
}

const std::string& BattleData::UUID() const {
  YARV_HOTFIX_AS(const std::string&, "ClientCore.BattleData.UUID", this);
  return mUUID;
}

const std::vector<std::shared_ptr<ActorData>>& BattleData::Team() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<ActorData>>&, "ClientCore.BattleData.Team", this);
  return mTeam;
}

// Replaces the whole team. References from Team() refer to the member itself, so they show the new
// list, but iterators into the old one are no longer valid.
void BattleData::SetTeam(std::vector<std::shared_ptr<ActorData>> team) {
  YARV_HOTFIX_VOID("ClientCore.BattleData.SetTeam", this, team);
  mTeam = std::move(team);
}

const std::vector<std::shared_ptr<Dungeon::Action>>& BattleData::Actions() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<Dungeon::Action>>&, "ClientCore.BattleData.Actions", this);
  return mActions;
}

const BattleData::MonsterMap& BattleData::Monsters() const {
  YARV_HOTFIX_AS(const MonsterMap&, "ClientCore.BattleData.Monsters", this);
  return mMonsters;
}

}  // namespace yarv::ClientCore

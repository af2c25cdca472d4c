#pragma once
// The battle set-up record passed with a successful dungeon start: the battle's uuid, the team,
// the dungeon actions and the monsters by id. It is built from the reply without reading it.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ActorData.h"

namespace yarv::ClientCore {

class BattleData : public Object {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.BattleData";
  using MonsterMap = std::map<int32_t, std::shared_ptr<ActorData>>;
  BattleData() = default;
  // Reads nothing and leaves the offset where it is.
  BattleData(std::span<const uint8_t> data, int32_t& offset);

  const std::string& UUID() const;
  const std::vector<std::shared_ptr<ActorData>>& Team() const;
  void SetTeam(std::vector<std::shared_ptr<ActorData>> team);
  const std::vector<std::shared_ptr<Dungeon::Action>>& Actions() const;
  const MonsterMap& Monsters() const;

 private:
  std::string mUUID;
  std::vector<std::shared_ptr<ActorData>> mTeam;
  std::vector<std::shared_ptr<Dungeon::Action>> mActions;
  MonsterMap mMonsters;
};

}  // namespace yarv::ClientCore

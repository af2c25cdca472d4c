// Script exposure of the mine and pillage records and of the battle-point capacity table, which
// scripts make and load (getExtraCapacity answers the capacity and the next threshold). The
// handlers' events are the client's; the three empty handlers' events, never raised, are declared
// here, and the products' event is the hero events' (heroes/HeroClientExpose.cpp).
#include <cstdint>
#include <string>
#include <tuple>

#include "frame/LuaValue.h"
#include "legacy/MineSystem.h"

namespace yarv {
namespace {

using MineCapacityTable = MineSystem::BattlePointToExtraCapacity;

void CapacityLoadText(MineCapacityTable& table, const std::string& txt) { table.loadConfig(txt); }

// The extra capacity and the next threshold, as two values.
std::tuple<int32_t, int32_t> CapacityOf(MineCapacityTable& table, int32_t battlePoint) {
  int32_t next = 0;
  const int32_t capacity = table.getExtraCapacity(battlePoint, next);
  return {capacity, next};
}

// The event of an empty handler: declared for scripts, never raised.
template <class H>
typename H::Event& MineEmptyEvent(Client& client) {
  return LegacyEvent<H>(client);
}

const engine::lua::Registration kMineExposed([] {
  using MS = MineSystem;
  using PS = PillageSystem;
  lua::Class<MS>("MineSystem");
  lua::Class<MS::MineInfo>("MineSystem.MineInfo").Fields<MS::MineInfo::kLuaFields>();
  lua::Class<MS::MineScaleInfo>("MineSystem.MineScaleInfo").Fields<MS::MineScaleInfo::kLuaFields>();
  lua::Class<MS::MineStatus>("MineSystem.MineStatus")
      .Constant("MS_Idle", static_cast<int64_t>(MS::MineStatus::MS_Idle))
      .Constant("MS_Mining", static_cast<int64_t>(MS::MineStatus::MS_Mining))
      .Constant("MS_Finished", static_cast<int64_t>(MS::MineStatus::MS_Finished));
  lua::Class<MineCapacityTable>("MineSystem.BattlePointToExtraCapacity")
      .Static<&MineCapacityTable::Create>("Create")
      .Static<&MineCapacityTable::Instance>("Instance")
      .Method<&CapacityLoadText>("loadConfig")
      .Method<&MineCapacityTable::processOneLine>("processOneLine")
      .Method<&CapacityOf>("getExtraCapacity");
  lua::Class<Client>("Client")
      .Event<&MineEmptyEvent<LegacyClient::PFinishMining>>("OnFinishMining")
      .Event<&MineEmptyEvent<LegacyClient::PFinishPillage>>("OnFinishPillage")
      .Event<&MineEmptyEvent<LegacyClient::PQuickPillageRobot>>("OnQuickPillageRobot");

  lua::Class<PS>("PillageSystem");
  lua::Class<PS::PillageInfo>("PillageSystem.PillageInfo").Fields<PS::PillageInfo::kLuaFields>();
  lua::Class<PS::Target>("PillageSystem.Target")
      .Fields<PS::Target::kLuaFields>()
      .Method<&PS::Target::ToString>("ToString");
  lua::Class<PS::ProtectInfo>("PillageSystem.ProtectInfo").Fields<PS::ProtectInfo::kLuaFields>();
  lua::Class<PS::Record>("PillageSystem.Record").Fields<PS::Record::kLuaFields>();
});

}  // namespace
}  // namespace yarv

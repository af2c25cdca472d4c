// Script exposure of the runner, homeland, event and reward tables.
#include "tables/RunnerTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// Registers eleven tables with the script side, each as a pair: the table class, then its row type
// under a dotted "DataBase.<table>.LocalDataTable" name. The calls sit in a lambda handed to a
// namespace-scope Registration object, so no other code has to call this one by name.
const engine::lua::Registration kRunnerTablesExposed([] {
  ExposeTableClass<AIParkour>();
  ExposeRow<AIParkour_LocalDataTable>("DataBase.AIParkour.LocalDataTable");
  ExposeTableClass<parkour>();
  ExposeRow<parkour_LocalDataTable>("DataBase.parkour.LocalDataTable");
  ExposeTableClass<parkour_ui>();
  ExposeRow<parkour_ui_LocalDataTable>("DataBase.parkour_ui.LocalDataTable");
  // GetData is bound explicitly for this table and for homelandmapinfo below; the other table
  // classes in this lambda are registered without a method of their own.
  ExposeTableClass<fog>().Method<&fog::GetData>("GetData");
  ExposeRow<fog_LocalDataTable>("DataBase.fog.LocalDataTable");
  ExposeTableClass<occupiedtimereward>();
  ExposeRow<occupiedtimereward_LocalDataTable>("DataBase.occupiedtimereward.LocalDataTable");
  ExposeTableClass<events>();
  ExposeRow<events_LocalDataTable>("DataBase.events.LocalDataTable");
  ExposeTableClass<gwguildReward>();
  ExposeRow<gwguildReward_LocalDataTable>("DataBase.gwguildReward.LocalDataTable");
  ExposeTableClass<gwpersonreward>();
  ExposeRow<gwpersonreward_LocalDataTable>("DataBase.gwpersonreward.LocalDataTable");
  ExposeTableClass<homelandmapinfo>().Method<&homelandmapinfo::GetData>("GetData");
  ExposeRow<homelandmapinfo_LocalDataTable>("DataBase.homelandmapinfo.LocalDataTable");
  ExposeTableClass<building>();
  ExposeRow<building_LocalDataTable>("DataBase.building.LocalDataTable");
  ExposeTableClass<Feats>();
  ExposeRow<Feats_LocalDataTable>("DataBase.Feats.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase

// Script exposure of the runner, homeland, event and reward tables.
#include "tables/RunnerTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kRunnerTablesExposed = [] {
  ExposeTable<AIParkour>();
  ExposeRow<AIParkour_LocalDataTable>("DataBase.AIParkour.LocalDataTable");
  ExposeTable<parkour>();
  ExposeRow<parkour_LocalDataTable>("DataBase.parkour.LocalDataTable");
  ExposeTable<parkour_ui>();
  ExposeRow<parkour_ui_LocalDataTable>("DataBase.parkour_ui.LocalDataTable");
  ExposeTable<fog>().Method<&fog::GetData>("GetData");
  ExposeRow<fog_LocalDataTable>("DataBase.fog.LocalDataTable");
  ExposeTable<occupiedtimereward>();
  ExposeRow<occupiedtimereward_LocalDataTable>("DataBase.occupiedtimereward.LocalDataTable");
  ExposeTable<events>();
  ExposeRow<events_LocalDataTable>("DataBase.events.LocalDataTable");
  ExposeTable<gwguildReward>();
  ExposeRow<gwguildReward_LocalDataTable>("DataBase.gwguildReward.LocalDataTable");
  ExposeTable<gwpersonreward>();
  ExposeRow<gwpersonreward_LocalDataTable>("DataBase.gwpersonreward.LocalDataTable");
  ExposeTable<homelandmapinfo>().Method<&homelandmapinfo::GetData>("GetData");
  ExposeRow<homelandmapinfo_LocalDataTable>("DataBase.homelandmapinfo.LocalDataTable");
  ExposeTable<building>();
  ExposeRow<building_LocalDataTable>("DataBase.building.LocalDataTable");
  ExposeTable<Feats>();
  ExposeRow<Feats_LocalDataTable>("DataBase.Feats.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase

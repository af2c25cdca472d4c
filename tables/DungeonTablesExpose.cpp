// Script exposure of the dungeon, mode and level tables.
#include "tables/DungeonTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kDungeonTablesExposed = [] {
  ExposeTable<dungeons>().Method<&dungeons::GetData>("GetData");
  ExposeRow<dungeons_LocalDataTable>("DataBase.dungeons.LocalDataTable");
  ExposeTable<activitydungeons>();
  ExposeRow<activitydungeons_LocalDataTable>("DataBase.activitydungeons.LocalDataTable");
  ExposeTable<stdungeons>().Method<&stdungeons::GetData>("GetData");
  ExposeRow<stdungeons_LocalDataTable>("DataBase.stdungeons.LocalDataTable");
  ExposeTable<stitematlas>().Method<&stitematlas::GetData>("GetData");
  ExposeRow<stitematlas_LocalDataTable>("DataBase.stitematlas.LocalDataTable");
  ExposeTable<stuseableitem>().Method<&stuseableitem::GetData>("GetData");
  ExposeTable<strankrewards>();
  ExposeRow<strankrewards_LocalDataTable>("DataBase.strankrewards.LocalDataTable");
  ExposeTable<survivallevelparam>().Method<&survivallevelparam::GetData>("GetData");
  ExposeRow<survivallevelparam_LocalDataTable>("DataBase.survivallevelparam.LocalDataTable");
  ExposeTable<survivalstageparam>().Method<&survivalstageparam::GetData>("GetData");
  ExposeRow<survivalstageparam_LocalDataTable>("DataBase.survivalstageparam.LocalDataTable");
  ExposeTable<specialprops>().Method<&specialprops::GetData>("GetData");
  ExposeRow<specialprops_LocalDataTable>("DataBase.specialprops.LocalDataTable");
  ExposeTable<maps>();
  ExposeTable<levelinfo>();
  ExposeRow<levelinfo_LocalDataTable>("DataBase.levelinfo.LocalDataTable");
  ExposeTable<teamgames>();
  ExposeRow<teamgames_LocalDataTable>("DataBase.teamgames.LocalDataTable");
  ExposeTable<ladder_1>().Method<&ladder_1::GetData>("GetData");
  ExposeRow<ladder_1_LocalDataTable>("DataBase.ladder_1.LocalDataTable");
  ExposeTable<rankone>();
  ExposeRow<rankone_LocalDataTable>("DataBase.rankone.LocalDataTable");
  ExposeTable<single>();
  ExposeRow<single_LocalDataTable>("DataBase.single.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase

// Script exposure of the dungeon, mode and level tables.
#include "tables/DungeonTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// Registers the listed tables and their row types with the Lua layer through one function handed
// to a Registration object. That object is a constant at namespace scope, so it is built during
// static initialisation and no other code has to name it. ExposeTableClass takes the table type
// and methods are chained onto it, while rows are registered under a written name of the form
// "DataBase.<table>.LocalDataTable". These names are plain strings, so the compiler does not
// notice when a renamed class and its string drift apart.
const engine::lua::Registration kDungeonTablesExposed([] {
  ExposeTableClass<dungeons>().Method<&dungeons::GetData>("GetData");
  ExposeRow<dungeons_LocalDataTable>("DataBase.dungeons.LocalDataTable");
  ExposeTableClass<activitydungeons>();
  ExposeRow<activitydungeons_LocalDataTable>("DataBase.activitydungeons.LocalDataTable");
  ExposeTableClass<stdungeons>().Method<&stdungeons::GetData>("GetData");
  ExposeRow<stdungeons_LocalDataTable>("DataBase.stdungeons.LocalDataTable");
  ExposeTableClass<stitematlas>().Method<&stitematlas::GetData>("GetData");
  ExposeRow<stitematlas_LocalDataTable>("DataBase.stitematlas.LocalDataTable");
  ExposeTableClass<stuseableitem>().Method<&stuseableitem::GetData>("GetData");
  ExposeTableClass<strankrewards>();
  ExposeRow<strankrewards_LocalDataTable>("DataBase.strankrewards.LocalDataTable");
  ExposeTableClass<survivallevelparam>().Method<&survivallevelparam::GetData>("GetData");
  ExposeRow<survivallevelparam_LocalDataTable>("DataBase.survivallevelparam.LocalDataTable");
  ExposeTableClass<survivalstageparam>().Method<&survivalstageparam::GetData>("GetData");
  ExposeRow<survivalstageparam_LocalDataTable>("DataBase.survivalstageparam.LocalDataTable");
  // InitSpecialPropsLocalDataTableDict and ClearSpecialPropsLocalDataTableDict are chained beside
  // the two lookups by stronghold id, so a script can call them as well as C++ code.
  ExposeTableClass<specialprops>()
      .Method<&specialprops::GetData>("GetData")
      .Method<&specialprops::InitSpecialPropsLocalDataTableDict>("InitSpecialPropsLocalDataTableDict")
      .Method<&specialprops::ClearSpecialPropsLocalDataTableDict>("ClearSpecialPropsLocalDataTableDict")
      .Method<&specialprops::GetLocalDataTableByStrongholdId>("GetLocalDataTableByStrongholdId")
      .Method<&specialprops::GetFirstLocalDataTableByStrongholdId>("GetFirstLocalDataTableByStrongholdId");
  ExposeRow<specialprops_LocalDataTable>("DataBase.specialprops.LocalDataTable");
  ExposeTableClass<maps>().Method<&maps::GetMapMusicByMapName>("GetMapMusicByMapName");
  // This row is registered through lua::Class instead of ExposeRow because it carries an accessor
  // pair. The name musics binds the member itself, while Music goes through GetMusic and SetMusic,
  // so the two script names take different paths.
  lua::Class<maps_LocalDataTable>("DataBase.maps.LocalDataTable")
      .Field<&maps_LocalDataTable::musics>("musics")
      .Property<&maps_LocalDataTable::GetMusic, &maps_LocalDataTable::SetMusic>("Music");
  ExposeRow<maps_TempLocalDataTable>("DataBase.maps.TempLocalDataTable");
  ExposeTableClass<levelinfo>();
  ExposeRow<levelinfo_LocalDataTable>("DataBase.levelinfo.LocalDataTable");
  ExposeTableClass<teamgames>();
  ExposeRow<teamgames_LocalDataTable>("DataBase.teamgames.LocalDataTable");
  ExposeTableClass<ladder_1>().Method<&ladder_1::GetData>("GetData");
  ExposeRow<ladder_1_LocalDataTable>("DataBase.ladder_1.LocalDataTable");
  ExposeTableClass<rankone>();
  ExposeRow<rankone_LocalDataTable>("DataBase.rankone.LocalDataTable");
  ExposeTableClass<single>();
  ExposeRow<single_LocalDataTable>("DataBase.single.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase

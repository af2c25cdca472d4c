// Script exposure of the item, equipment and economy tables.
#include "tables/ItemTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// Being a namespace-scope object, this is constructed during static initialisation, without a call
// from other code. The order against objects in other source files is not fixed, so the lambda
// should not rely on their state. A new table needs two lines here, one for the class and one for
// its row.
const engine::lua::Registration kItemTablesExposed([] {
  ExposeTableClass<ItemTemplateSet>().Method<&ItemTemplateSet::GetData>("GetData");
  // The row's script name is written out by hand as the table's kTypeName plus ".LocalDataTable";
  // the compiler does not check that the two agree.
  ExposeRow<ItemTemplateSet_LocalDataTable>("DataBase.ItemTemplateSet.LocalDataTable");
  ExposeTableClass<itembox>().Method<&itembox::GetData>("GetData");
  ExposeRow<itembox_LocalDataTable>("DataBase.itembox.LocalDataTable");
  ExposeTableClass<itemconsumable>().Method<&itemconsumable::GetData>("GetData");
  ExposeRow<itemconsumable_LocalDataTable>("DataBase.itemconsumable.LocalDataTable");
  // The only table with two lookups. Scripts meet both behaviours: GetData throws on a miss,
  // GetDataBySuitID gives null.
  ExposeTableClass<itemspecequip>().Method<&itemspecequip::GetData>("GetData").Method<&itemspecequip::GetDataBySuitID>("GetDataBySuitID");
  ExposeRow<itemspecequip_LocalDataTable>("DataBase.itemspecequip.LocalDataTable");
  ExposeTableClass<itemsuit>().Method<&itemsuit::GetData>("GetData");
  ExposeRow<itemsuit_LocalDataTable>("DataBase.itemsuit.LocalDataTable");
  // No Method call follows, because bag declares no GetData to bind.
  ExposeTableClass<bag>();
  ExposeRow<bag_LocalDataTable>("DataBase.bag.LocalDataTable");
  ExposeTableClass<corner>().Method<&corner::GetData>("GetData");
  ExposeRow<corner_LocalDataTable>("DataBase.corner.LocalDataTable");
  ExposeTableClass<currencyrescorce>().Method<&currencyrescorce::GetData>("GetData");
  ExposeRow<currencyrescorce_LocalDataTable>("DataBase.currencyrescorce.LocalDataTable");
  ExposeTableClass<commonReward>();
  ExposeRow<commonReward_LocalDataTable>("DataBase.commonReward.LocalDataTable");
  // The nested tables are exposed in the same way as the flat ones.
  ExposeTableClass<qualitycolor>();
  ExposeRow<qualitycolor_LocalDataTable>("DataBase.qualitycolor.LocalDataTable");
  ExposeTableClass<tag>().Method<&tag::GetData>("GetData");
  ExposeRow<tag_LocalDataTable>("DataBase.tag.LocalDataTable");
  ExposeTableClass<avatar>();
  ExposeRow<avatar_LocalDataTable>("DataBase.avatar.LocalDataTable");
  ExposeTableClass<equipupgrade>();
  ExposeRow<equipupgrade_LocalDataTable>("DataBase.equipupgrade.LocalDataTable");
  ExposeTableClass<equipadvance>();
  ExposeRow<equipadvance_LocalDataTable>("DataBase.equipadvance.LocalDataTable");
  ExposeTableClass<equipwakened>();
  ExposeRow<equipwakened_LocalDataTable>("DataBase.equipwakened.LocalDataTable");
  ExposeTableClass<specequipadvance>();
  ExposeRow<specequipadvance_LocalDataTable>("DataBase.specequipadvance.LocalDataTable");
  ExposeTableClass<equiprelations>();
  ExposeRow<equiprelations_LocalDataTable>("DataBase.equiprelations.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase

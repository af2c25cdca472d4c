// Script exposure of the item, equipment and economy tables.
#include "tables/ItemTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kItemTablesExposed = [] {
  ExposeTable<ItemTemplateSet>().Method<&ItemTemplateSet::GetData>("GetData");
  ExposeRow<ItemTemplateSet_LocalDataTable>("DataBase.ItemTemplateSet.LocalDataTable");
  ExposeTable<itembox>().Method<&itembox::GetData>("GetData");
  ExposeRow<itembox_LocalDataTable>("DataBase.itembox.LocalDataTable");
  ExposeTable<itemconsumable>().Method<&itemconsumable::GetData>("GetData");
  ExposeRow<itemconsumable_LocalDataTable>("DataBase.itemconsumable.LocalDataTable");
  ExposeTable<itemspecequip>().Method<&itemspecequip::GetData>("GetData");
  ExposeRow<itemspecequip_LocalDataTable>("DataBase.itemspecequip.LocalDataTable");
  ExposeTable<itemsuit>().Method<&itemsuit::GetData>("GetData");
  ExposeRow<itemsuit_LocalDataTable>("DataBase.itemsuit.LocalDataTable");
  ExposeTable<bag>();
  ExposeRow<bag_LocalDataTable>("DataBase.bag.LocalDataTable");
  ExposeTable<corner>().Method<&corner::GetData>("GetData");
  ExposeRow<corner_LocalDataTable>("DataBase.corner.LocalDataTable");
  ExposeTable<currencyrescorce>().Method<&currencyrescorce::GetData>("GetData");
  ExposeRow<currencyrescorce_LocalDataTable>("DataBase.currencyrescorce.LocalDataTable");
  ExposeTable<commonReward>();
  ExposeRow<commonReward_LocalDataTable>("DataBase.commonReward.LocalDataTable");
  ExposeTable<qualitycolor>();
  ExposeRow<qualitycolor_LocalDataTable>("DataBase.qualitycolor.LocalDataTable");
  ExposeTable<tag>().Method<&tag::GetData>("GetData");
  ExposeRow<tag_LocalDataTable>("DataBase.tag.LocalDataTable");
  ExposeTable<avatar>();
  ExposeRow<avatar_LocalDataTable>("DataBase.avatar.LocalDataTable");
  ExposeTable<equipupgrade>();
  ExposeRow<equipupgrade_LocalDataTable>("DataBase.equipupgrade.LocalDataTable");
  ExposeTable<equipadvance>();
  ExposeRow<equipadvance_LocalDataTable>("DataBase.equipadvance.LocalDataTable");
  ExposeTable<equipwakened>();
  ExposeRow<equipwakened_LocalDataTable>("DataBase.equipwakened.LocalDataTable");
  ExposeTable<specequipadvance>();
  ExposeRow<specequipadvance_LocalDataTable>("DataBase.specequipadvance.LocalDataTable");
  ExposeTable<equiprelations>();
  ExposeRow<equiprelations_LocalDataTable>("DataBase.equiprelations.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase

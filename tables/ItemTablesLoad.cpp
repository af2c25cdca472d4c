// The tables of ItemTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/ItemTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(ItemTemplateSet)
YARV_DATA_TABLE_INSTANCE(itembox)
YARV_DATA_TABLE_INSTANCE(itemconsumable)
YARV_DATA_TABLE_INSTANCE(itemspecequip)
YARV_DATA_TABLE_INSTANCE(itemsuit)
YARV_DATA_TABLE_INSTANCE(bag)
YARV_DATA_TABLE_INSTANCE(corner)
YARV_DATA_TABLE_INSTANCE(currencyrescorce)
YARV_DATA_TABLE_INSTANCE(commonReward)
YARV_DATA_TABLE_INSTANCE(qualitycolor)
YARV_DATA_TABLE_INSTANCE(tag)
YARV_DATA_TABLE_INSTANCE(avatar)
YARV_DATA_TABLE_INSTANCE(equipupgrade)
YARV_DATA_TABLE_INSTANCE(equipadvance)
YARV_DATA_TABLE_INSTANCE(equipwakened)
YARV_DATA_TABLE_INSTANCE(specequipadvance)
YARV_DATA_TABLE_INSTANCE(equiprelations)

}  // namespace yarv::DataBase

// Tables of ItemTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/ItemTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(ItemTemplateSet)
YARV_DATA_TABLE_INSTANCE(itembox)
YARV_DATA_TABLE_INSTANCE(itemconsumable)
YARV_DATA_TABLE_INSTANCE(itemspecequip)
YARV_DATA_TABLE_INSTANCE(itemsuit)

}  // namespace yarv::DataBase

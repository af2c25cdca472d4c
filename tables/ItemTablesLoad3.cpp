// Tables of ItemTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/ItemTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(tag)
YARV_DATA_TABLE_INSTANCE(avatar)
YARV_DATA_TABLE_INSTANCE(equipupgrade)
YARV_DATA_TABLE_INSTANCE(equipadvance)
YARV_DATA_TABLE_INSTANCE(equipwakened)

}  // namespace yarv::DataBase

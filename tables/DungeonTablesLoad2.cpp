// Tables of DungeonTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/DungeonTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(strankrewards)
YARV_DATA_TABLE_INSTANCE(survivallevelparam)
YARV_DATA_TABLE_INSTANCE(survivalstageparam)
YARV_DATA_TABLE_INSTANCE(specialprops)
YARV_DATA_TABLE_INSTANCE(maps)

}  // namespace yarv::DataBase

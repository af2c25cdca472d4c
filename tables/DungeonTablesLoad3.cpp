// Tables of DungeonTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/DungeonTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(levelinfo)
YARV_DATA_TABLE_INSTANCE(teamgames)
YARV_DATA_TABLE_INSTANCE(ladder_1)
YARV_DATA_TABLE_INSTANCE(rankone)
YARV_DATA_TABLE_INSTANCE(single)

}  // namespace yarv::DataBase

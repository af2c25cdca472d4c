// Tables of DungeonTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/DungeonTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(dungeons)
YARV_DATA_TABLE_INSTANCE(activitydungeons)
YARV_DATA_TABLE_INSTANCE(stdungeons)
YARV_DATA_TABLE_INSTANCE(stitematlas)
YARV_DATA_TABLE_INSTANCE(stuseableitem)

}  // namespace yarv::DataBase

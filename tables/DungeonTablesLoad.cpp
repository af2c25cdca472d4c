// The tables of DungeonTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/DungeonTables.h"

namespace yarv::DataBase {

// Expands the instance macro once for each of fifteen tables. The macro takes a bare class name,
// so the lines stay inside yarv::DataBase, where these names resolve without a qualifier.
YARV_DATA_TABLE_INSTANCE(dungeons)
YARV_DATA_TABLE_INSTANCE(activitydungeons)
YARV_DATA_TABLE_INSTANCE(stdungeons)
YARV_DATA_TABLE_INSTANCE(stitematlas)
YARV_DATA_TABLE_INSTANCE(stuseableitem)
YARV_DATA_TABLE_INSTANCE(strankrewards)
YARV_DATA_TABLE_INSTANCE(survivallevelparam)
YARV_DATA_TABLE_INSTANCE(survivalstageparam)
YARV_DATA_TABLE_INSTANCE(specialprops)
YARV_DATA_TABLE_INSTANCE(maps)
YARV_DATA_TABLE_INSTANCE(levelinfo)
YARV_DATA_TABLE_INSTANCE(teamgames)
YARV_DATA_TABLE_INSTANCE(ladder_1)
YARV_DATA_TABLE_INSTANCE(rankone)
YARV_DATA_TABLE_INSTANCE(single)

}  // namespace yarv::DataBase

// Tables of RunnerTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/RunnerTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(events)
YARV_DATA_TABLE_INSTANCE(gwguildReward)
YARV_DATA_TABLE_INSTANCE(gwpersonreward)
YARV_DATA_TABLE_INSTANCE(homelandmapinfo)
YARV_DATA_TABLE_INSTANCE(building)

}  // namespace yarv::DataBase

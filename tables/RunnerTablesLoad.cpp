// The tables of RunnerTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/RunnerTables.h"

namespace yarv::DataBase {

// Expands one instance macro for each of eleven table classes, which ties the class declarations
// to the shared load code; the macro argument must be the exact class name.
YARV_DATA_TABLE_INSTANCE(AIParkour)
YARV_DATA_TABLE_INSTANCE(parkour)
YARV_DATA_TABLE_INSTANCE(parkour_ui)
YARV_DATA_TABLE_INSTANCE(fog)
YARV_DATA_TABLE_INSTANCE(occupiedtimereward)
YARV_DATA_TABLE_INSTANCE(events)
YARV_DATA_TABLE_INSTANCE(gwguildReward)
YARV_DATA_TABLE_INSTANCE(gwpersonreward)
YARV_DATA_TABLE_INSTANCE(homelandmapinfo)
YARV_DATA_TABLE_INSTANCE(building)
YARV_DATA_TABLE_INSTANCE(Feats)

}  // namespace yarv::DataBase

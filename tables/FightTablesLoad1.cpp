// Tables of FightTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/FightTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(states)
YARV_DATA_TABLE_INSTANCE(buffer)
YARV_DATA_TABLE_INSTANCE(outbattlestate)
YARV_DATA_TABLE_INSTANCE(ArenaState)
YARV_DATA_TABLE_INSTANCE(dungeonstate)

}  // namespace yarv::DataBase

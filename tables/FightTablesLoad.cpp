// The tables of FightTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/FightTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(states)
YARV_DATA_TABLE_INSTANCE(buffer)
YARV_DATA_TABLE_INSTANCE(outbattlestate)
YARV_DATA_TABLE_INSTANCE(ArenaState)
YARV_DATA_TABLE_INSTANCE(dungeonstate)
YARV_DATA_TABLE_INSTANCE(aoestagedefine)
YARV_DATA_TABLE_INSTANCE(HumanBattleStageDefine)
YARV_DATA_TABLE_INSTANCE(GorunBattleStageDefine)
YARV_DATA_TABLE_INSTANCE(position)

}  // namespace yarv::DataBase

// Tables of FightTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/FightTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(aoestagedefine)
YARV_DATA_TABLE_INSTANCE(HumanBattleStageDefine)
YARV_DATA_TABLE_INSTANCE(GorunBattleStageDefine)
YARV_DATA_TABLE_INSTANCE(position)

}  // namespace yarv::DataBase

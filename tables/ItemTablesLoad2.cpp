// Tables of ItemTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/ItemTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(bag)
YARV_DATA_TABLE_INSTANCE(corner)
YARV_DATA_TABLE_INSTANCE(currencyrescorce)
YARV_DATA_TABLE_INSTANCE(commonReward)
YARV_DATA_TABLE_INSTANCE(qualitycolor)

}  // namespace yarv::DataBase

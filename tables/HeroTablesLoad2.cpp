// Tables of HeroTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/HeroTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(cardshow)
YARV_DATA_TABLE_INSTANCE(cardupgrade)
YARV_DATA_TABLE_INSTANCE(cardwaken)
YARV_DATA_TABLE_INSTANCE(leader)
YARV_DATA_TABLE_INSTANCE(brennorgorun)

}  // namespace yarv::DataBase

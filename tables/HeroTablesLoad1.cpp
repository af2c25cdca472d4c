// Tables of HeroTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/HeroTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(cards)
YARV_DATA_TABLE_INSTANCE(cardcombines)
YARV_DATA_TABLE_INSTANCE(cardlevelparam)
YARV_DATA_TABLE_INSTANCE(cardlevelup)
YARV_DATA_TABLE_INSTANCE(cardrelations)

}  // namespace yarv::DataBase

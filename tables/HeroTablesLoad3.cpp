// Tables of HeroTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/HeroTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(handbookcards)
YARV_DATA_TABLE_INSTANCE(handbookgoruns)
YARV_DATA_TABLE_INSTANCE(handbookblack)
YARV_DATA_TABLE_INSTANCE(combines)

}  // namespace yarv::DataBase

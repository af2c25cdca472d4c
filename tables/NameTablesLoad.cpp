// Tables of NameTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/NameTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(Namefirst)
YARV_DATA_TABLE_INSTANCE(Namelast)
YARV_DATA_TABLE_INSTANCE(newfunction)

}  // namespace yarv::DataBase

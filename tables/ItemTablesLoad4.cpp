// Tables of ItemTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/ItemTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(specequipadvance)
YARV_DATA_TABLE_INSTANCE(equiprelations)

}  // namespace yarv::DataBase

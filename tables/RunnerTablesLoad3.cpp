// Tables of RunnerTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/RunnerTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(Feats)

}  // namespace yarv::DataBase

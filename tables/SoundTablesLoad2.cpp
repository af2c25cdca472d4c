// Tables of SoundTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/SoundTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(Loadingbackground)
YARV_DATA_TABLE_INSTANCE(Loadingtips)

}  // namespace yarv::DataBase

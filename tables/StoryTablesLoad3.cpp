// Tables of StoryTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/StoryTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(coefficient)
YARV_DATA_TABLE_INSTANCE(randomname)
YARV_DATA_TABLE_INSTANCE(senticaswords)
YARV_DATA_TABLE_INSTANCE(teamChat)
YARV_DATA_TABLE_INSTANCE(guide)

}  // namespace yarv::DataBase

// Tables of StoryTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/StoryTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(completequeststory)
YARV_DATA_TABLE_INSTANCE(story)
YARV_DATA_TABLE_INSTANCE(DialogShow)
YARV_DATA_TABLE_INSTANCE(Description)
YARV_DATA_TABLE_INSTANCE(globaltable)

}  // namespace yarv::DataBase

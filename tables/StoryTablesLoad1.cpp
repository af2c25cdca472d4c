// Tables of StoryTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/StoryTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(Storyline)
YARV_DATA_TABLE_INSTANCE(entermapstory)
YARV_DATA_TABLE_INSTANCE(battlestartstory)
YARV_DATA_TABLE_INSTANCE(battleendstory)
YARV_DATA_TABLE_INSTANCE(takequeststory)

}  // namespace yarv::DataBase

// The tables of StoryTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/StoryTables.h"

namespace yarv::DataBase {

// One instance for each of the fifteen table classes of StoryTables.h, in their order there.
// StoryTablesLoad1 to StoryTablesLoad3 list the same names, five to a file, so a new table has to
// be entered in both places.
YARV_DATA_TABLE_INSTANCE(Storyline)
YARV_DATA_TABLE_INSTANCE(entermapstory)
YARV_DATA_TABLE_INSTANCE(battlestartstory)
YARV_DATA_TABLE_INSTANCE(battleendstory)
YARV_DATA_TABLE_INSTANCE(takequeststory)
YARV_DATA_TABLE_INSTANCE(completequeststory)
YARV_DATA_TABLE_INSTANCE(story)
YARV_DATA_TABLE_INSTANCE(DialogShow)
YARV_DATA_TABLE_INSTANCE(Description)
YARV_DATA_TABLE_INSTANCE(globaltable)
YARV_DATA_TABLE_INSTANCE(coefficient)
YARV_DATA_TABLE_INSTANCE(randomname)
YARV_DATA_TABLE_INSTANCE(senticaswords)
YARV_DATA_TABLE_INSTANCE(teamChat)
YARV_DATA_TABLE_INSTANCE(guide)

}  // namespace yarv::DataBase

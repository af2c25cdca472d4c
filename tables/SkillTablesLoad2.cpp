// Tables of SkillTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/SkillTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(SkillConfig)
YARV_DATA_TABLE_INSTANCE(suitskill)

}  // namespace yarv::DataBase

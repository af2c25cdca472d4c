// Tables of SkillTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/SkillTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(skills)
YARV_DATA_TABLE_INSTANCE(skillupgrade)
YARV_DATA_TABLE_INSTANCE(Exskill)
YARV_DATA_TABLE_INSTANCE(skillunlock)
YARV_DATA_TABLE_INSTANCE(Skilllimit)

}  // namespace yarv::DataBase

// The tables of SkillTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/SkillTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(skills)
YARV_DATA_TABLE_INSTANCE(skillupgrade)
YARV_DATA_TABLE_INSTANCE(Exskill)
YARV_DATA_TABLE_INSTANCE(skillunlock)
YARV_DATA_TABLE_INSTANCE(Skilllimit)
YARV_DATA_TABLE_INSTANCE(SkillConfig)
YARV_DATA_TABLE_INSTANCE(suitskill)

}  // namespace yarv::DataBase

// The tables of HeroTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/HeroTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(cards)
YARV_DATA_TABLE_INSTANCE(cardcombines)
YARV_DATA_TABLE_INSTANCE(cardlevelparam)
YARV_DATA_TABLE_INSTANCE(cardlevelup)
YARV_DATA_TABLE_INSTANCE(cardrelations)
YARV_DATA_TABLE_INSTANCE(cardshow)
YARV_DATA_TABLE_INSTANCE(cardupgrade)
YARV_DATA_TABLE_INSTANCE(cardwaken)
YARV_DATA_TABLE_INSTANCE(leader)
YARV_DATA_TABLE_INSTANCE(brennorgorun)
YARV_DATA_TABLE_INSTANCE(handbookcards)
YARV_DATA_TABLE_INSTANCE(handbookgoruns)
YARV_DATA_TABLE_INSTANCE(handbookblack)
YARV_DATA_TABLE_INSTANCE(combines)

}  // namespace yarv::DataBase

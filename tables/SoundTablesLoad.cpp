// The tables of SoundTables.h with their loads (tables/DataTableLoad.h).
#include "tables/DataTableLoad.h"
#include "tables/SoundTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(soundResourcePath)
YARV_DATA_TABLE_INSTANCE(SoundEffectsLibrary)
YARV_DATA_TABLE_INSTANCE(clickSoundConfig)
YARV_DATA_TABLE_INSTANCE(systemMusic)
YARV_DATA_TABLE_INSTANCE(Loading)
YARV_DATA_TABLE_INSTANCE(Loadingbackground)
YARV_DATA_TABLE_INSTANCE(Loadingtips)

}  // namespace yarv::DataBase

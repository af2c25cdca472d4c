// Tables of SoundTables.h with their creation and loads (tables/DataTableLoad.h), a few to a file.
#include "tables/DataTableLoad.h"
#include "tables/SoundTables.h"

namespace yarv::DataBase {

YARV_DATA_TABLE_INSTANCE(soundResourcePath)
YARV_DATA_TABLE_INSTANCE(SoundEffectsLibrary)
YARV_DATA_TABLE_INSTANCE(clickSoundConfig)
YARV_DATA_TABLE_INSTANCE(systemMusic)
YARV_DATA_TABLE_INSTANCE(Loading)

}  // namespace yarv::DataBase

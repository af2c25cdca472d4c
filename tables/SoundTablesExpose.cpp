// Script exposure of the sound and loading-screen tables.
#include "tables/SoundTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// Registers the four sound and music tables with the script side, each table class followed by its
// row type. Only SoundEffectsLibrary gets an extra method, its GetData, which takes a name or an
// enum value and throws on a miss.
const engine::lua::Registration kSoundTablesExposed([] {
  ExposeTableClass<soundResourcePath>();
  ExposeRow<soundResourcePath_LocalDataTable>("DataBase.soundResourcePath.LocalDataTable");
  ExposeTableClass<SoundEffectsLibrary>().Method<&SoundEffectsLibrary::GetData>("GetData");
  ExposeRow<SoundEffectsLibrary_LocalDataTable>("DataBase.SoundEffectsLibrary.LocalDataTable");
  ExposeTableClass<clickSoundConfig>();
  ExposeRow<clickSoundConfig_LocalDataTable>("DataBase.clickSoundConfig.LocalDataTable");
  ExposeTableClass<systemMusic>();
  ExposeRow<systemMusic_LocalDataTable>("DataBase.systemMusic.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase

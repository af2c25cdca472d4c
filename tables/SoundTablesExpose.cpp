// Script exposure of the sound and loading-screen tables.
#include "tables/SoundTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kSoundTablesExposed = [] {
  ExposeTableClass<soundResourcePath>();
  ExposeRow<soundResourcePath_LocalDataTable>("DataBase.soundResourcePath.LocalDataTable");
  ExposeTableClass<SoundEffectsLibrary>().Method<&SoundEffectsLibrary::GetData>("GetData");
  ExposeRow<SoundEffectsLibrary_LocalDataTable>("DataBase.SoundEffectsLibrary.LocalDataTable");
  ExposeTableClass<clickSoundConfig>();
  ExposeRow<clickSoundConfig_LocalDataTable>("DataBase.clickSoundConfig.LocalDataTable");
  ExposeTableClass<systemMusic>();
  ExposeRow<systemMusic_LocalDataTable>("DataBase.systemMusic.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase

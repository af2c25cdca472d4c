// Script exposure of the sound and loading-screen tables.
#include "tables/SoundTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kSoundTablesExposed = [] {
  ExposeTable<soundResourcePath>();
  ExposeRow<soundResourcePath_LocalDataTable>("DataBase.soundResourcePath.LocalDataTable");
  ExposeTable<SoundEffectsLibrary>().Method<&SoundEffectsLibrary::GetData>("GetData");
  ExposeRow<SoundEffectsLibrary_LocalDataTable>("DataBase.SoundEffectsLibrary.LocalDataTable");
  ExposeTable<clickSoundConfig>();
  ExposeRow<clickSoundConfig_LocalDataTable>("DataBase.clickSoundConfig.LocalDataTable");
  ExposeTable<systemMusic>();
  ExposeRow<systemMusic_LocalDataTable>("DataBase.systemMusic.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase

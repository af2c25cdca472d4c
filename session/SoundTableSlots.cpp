// The audio manager (assets/) reads the sound tables (tables/) through its table slot.

#include <exception>
#include <string>

#include "assets/AudioManager.h"
#include "core/LogUtils.h"
#include "tables/SoundTables.h"

namespace yarv::YarvGame {

namespace {

[[maybe_unused]] const bool kSoundTableSlot = [] {
  AudioManager::TableSlot& slot = AudioManager::Tables();
  // A table that cannot be loaded is logged and answers no path.
  slot.soundPath = [](int32_t id) -> std::string {
    try {
      auto* table = DataBase::soundResourcePath::Instance();
      if (!table || !table->m_cachedDataTable) return {};
      auto it = table->m_cachedDataTable->find(id);
      return it != table->m_cachedDataTable->end() && it->second ? it->second->Path : std::string();
    } catch (const std::exception& e) {
      LogUtils::LogError("AudioManager", std::string("soundResourcePath: ") + e.what());
      return {};
    }
  };
  slot.soundEffectAudio = [](const std::string& key) -> std::string {
    auto row = DataBase::SoundEffectsLibrary::Instance()->GetData(Value(key));
    return row ? row->Audio : std::string();
  };
  return true;
}();

}  // namespace

}  // namespace yarv::YarvGame

#pragma once
// The start-up switches of "GameInitSetting.config", read from the application package.

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/WebRequest.h"

namespace yarv {

class GameInitSettingManager {
 public:
  struct CInitSetting {
    bool m_needUpdate = true;
    bool m_fullPack = false;
    bool m_noSpeEqupEffect = true;
    static constexpr auto JsonFields() {
      return std::make_tuple(engine::JsonField("m_needUpdate", &CInitSetting::m_needUpdate),
                             engine::JsonField("m_fullPack", &CInitSetting::m_fullPack),
                             engine::JsonField("m_noSpeEqupEffect", &CInitSetting::m_noSpeEqupEffect));
    }
  };

  static constexpr std::string_view __CFGNAME = "GameInitSetting.config";

  // Starts reading the settings; Init() turns true once a record (read or defaulted) is in force.
  static void LoadSetting();
  static bool Init() { return m_init; }

  static inline std::shared_ptr<engine::WebRequest> m_www;
  static inline std::shared_ptr<engine::AsyncOperation> m_wwwOp;
  static inline bool m_init = false;
  static inline std::optional<CInitSetting> m_initSetting;

 private:
  static void OnLoaded();
};

}  // namespace yarv

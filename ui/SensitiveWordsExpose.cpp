// Script exposure of the forbidden-word filter that panel scripts run over typed text.
#include "frame/LuaValue.h"
#include "ui/SensitiveWordsManager.h"

namespace yarv {
namespace {

const engine::lua::Registration kSensitiveWordsExposed([] {
  lua::Class<SensitiveWordsManager>("SensitiveWordsManager")
      .Static<&SensitiveWordsManager::Instance>("Instance")
      .Method<&SensitiveWordsManager::DetectionSensitiveWords>("DetectionSensitiveWords")
      .Method<&SensitiveWordsManager::ReplaceSensitiveWords>("ReplaceSensitiveWords")
      .Property<&SensitiveWordsManager::SentiWords>("SentiWords");
});

}  // namespace
}  // namespace yarv

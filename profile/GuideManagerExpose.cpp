// Script exposure of the tutorial bridge: the tutorial scripts reach the server through
// GuideManager.Instance() (the saved progress, a step, an analytics event).
#include "frame/LuaValue.h"
#include "profile/GuideManager.h"

namespace yarv {
namespace {

const engine::lua::Registration kGuideManagerExposed([] {
  lua::Class<GuideManager>("GuideManager")
      .Static<&GuideManager::Instance>("Instance")
      .Method<&GuideManager::SaveDataToServer>("SaveDataToServer")
      .Method<&GuideManager::SentGuideStepToServer>("SentGuideStepToServer")
      .Method<&GuideManager::LogEventToServer>("LogEventToServer");
});

}  // namespace
}  // namespace yarv

#include "startup/GlobalAccessors.h"

#include "session/SystemConfig.h"
#include "ui/UIManager.h"

namespace yarv {

UIManager* GlobalAccessors::uiManager() { return UIManager::Instance(); }

YarvGame::SystemConfig* GlobalAccessors::systemConfig() { return YarvGame::SystemConfig::Instance(); }

}  // namespace yarv

#include "startup/GlobalAccessors.h"

#include "fightview/ActorManager.h"
#include "fightview/SceneCamera.h"
#include "session/SystemConfig.h"
#include "ui/UIManager.h"

namespace yarv {

UIManager* GlobalAccessors::uiManager() { return UIManager::Instance(); }

YarvGame::SystemConfig* GlobalAccessors::systemConfig() { return YarvGame::SystemConfig::Instance(); }

ActorManager* GlobalAccessors::actorManager() { return ActorManager::Instance(); }

SceneCamera* GlobalAccessors::sceneCamera() { return SceneCamera::sceneCamera(); }

}  // namespace yarv

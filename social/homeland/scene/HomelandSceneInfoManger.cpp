/*
 * Passes the scene's configured objects to the building manager on start and tells the manager to
 * let go of the scene on destruction.
 */
#include "social/homeland/scene/HomelandSceneInfoManger.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/scene/InputControl.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(HomelandSceneInfoManger);

void HomelandSceneInfoManger::OnStart() {
  YARV_HOTFIX_VOID("HomelandSceneInfoManger.OnStart", this);
  InitBuildingManager();
}

void HomelandSceneInfoManger::OnDestroyed() {
  YARV_HOTFIX_VOID("HomelandSceneInfoManger.OnDestroyed", this);
  // Both flags are tested before Instance(), so a manager that was never set up or is already gone
  // is not asked for during teardown.
  if (!BuildingManager::Inited() || BuildingManager::Destroyed()) return;
  if (BuildingManager* manager = BuildingManager::Instance()) manager->OnDestroyHomelandScene();
}

// References that are unset go through as null; nothing is checked here.
void HomelandSceneInfoManger::InitBuildingManager() {
  YARV_HOTFIX_VOID("HomelandSceneInfoManger.InitBuildingManager", this);
  if (BuildingManager* manager = BuildingManager::Instance())
    manager->InitHomelandSceneInfo(mBuildingTemplate.get(), mWastelandTemplate.get(), mGameView.get(), mGameCamera.get(),
                                   mInputControl.get(), mBuildingChoiceStateColor);
}

}  // namespace yarv

/*
 * Forwards each shortcut to the singleton or static slot that owns the object and keeps no state
 * of its own. The two shared-pointer shortcuts return references, so assigning through them
 * replaces the pointer that the owning class itself holds.
 */
#include "startup/GlobalAccessors.h"

#include "fight/FightRandom.h"
#include "fightview/ActorManager.h"
#include "fightview/SceneCamera.h"
#include "modes/DungeonExtendInfo.h"
#include "session/SystemConfig.h"
#include "ui/UIManager.h"

namespace yarv {

UIManager* GlobalAccessors::uiManager() { return UIManager::Instance(); }

YarvGame::SystemConfig* GlobalAccessors::systemConfig() { return YarvGame::SystemConfig::Instance(); }

std::shared_ptr<FightRandom>& GlobalAccessors::mFightRandom() { return FightGlobals::mFightRandom(); }

ActorManager* GlobalAccessors::actorManager() { return ActorManager::Instance(); }

SceneCamera* GlobalAccessors::sceneCamera() { return SceneCamera::sceneCamera(); }

std::shared_ptr<Dungeon::StarConditionList>& GlobalAccessors::conditions() { return DungeonExtendInfo::conditions; }

}  // namespace yarv

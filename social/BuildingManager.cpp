#include "social/BuildingManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(BuildingManager);

void BuildingManager::Initialize() { YARV_HOTFIX_VOID("BuildingManager.Initialize", this); }


}  // namespace yarv

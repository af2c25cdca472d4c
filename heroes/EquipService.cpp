/*
 * The register and unregister hooks contain only a hot-fix entry and touch no state.
 */
#include "heroes/EquipService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void EquipService::registerEvent() { YARV_HOTFIX_VOID("EquipService.registerEvent", this); }

void EquipService::unregisterEvent() { YARV_HOTFIX_VOID("EquipService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

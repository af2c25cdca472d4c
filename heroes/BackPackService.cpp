/*
 * Both overrides consist of one named hot-fix macro and have no other behaviour of their own.
 */
#include "heroes/BackPackService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void BackPackService::registerEvent() { YARV_HOTFIX_VOID("BackPackService.registerEvent", this); }

void BackPackService::unregisterEvent() { YARV_HOTFIX_VOID("BackPackService.unregisterEvent", this); }

}  // namespace yarv::YarvGame

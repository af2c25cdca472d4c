/*
 * Registers the type; initialising does nothing here beyond the hot-fix hook.
 */
#include "states/StorylineManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(StorylineManager);

void StorylineManager::Initialize() { YARV_HOTFIX_VOID("StorylineManager.Initialize", this); }

}  // namespace yarv

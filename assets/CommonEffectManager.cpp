#include "assets/CommonEffectManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(CommonEffectManager);

void CommonEffectManager::Initialize() { YARV_HOTFIX_VOID("CommonEffectManager.Initialize", this); }

}  // namespace yarv

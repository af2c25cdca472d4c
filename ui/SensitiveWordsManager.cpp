#include "ui/SensitiveWordsManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(SensitiveWordsManager);

void SensitiveWordsManager::Initialize() { YARV_HOTFIX_VOID("SensitiveWordsManager.Initialize", this); }


}  // namespace yarv

#include "assets/PreloadManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(PreloadManager);

void PreloadManager::Initialize() { YARV_HOTFIX_VOID("PreloadManager.Initialize", this); }


}  // namespace yarv

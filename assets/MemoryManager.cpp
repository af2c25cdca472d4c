#include "assets/MemoryManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(MemoryManager);

void MemoryManager::Initialize() { YARV_HOTFIX_VOID("MemoryManager.Initialize", this); }


}  // namespace yarv

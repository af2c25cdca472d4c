#include "heroes/RedDotCheckManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(RedDotCheckManager);

void RedDotCheckManager::Initialize() { YARV_HOTFIX_VOID("RedDotCheckManager.Initialize", this); }

void RedDotCheckManager::ClearAll() {
  YARV_HOTFIX_VOID("RedDotCheckManager.ClearAll", this);
  // Nothing is cached here yet.
}

}  // namespace yarv

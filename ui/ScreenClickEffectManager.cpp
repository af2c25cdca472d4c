#include "ui/ScreenClickEffectManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ScreenClickEffectManager);

void ScreenClickEffectManager::Initialize() { YARV_HOTFIX_VOID("ScreenClickEffectManager.Initialize", this); }

bool ScreenClickEffectManager::EnableUpdate() const {
  YARV_HOTFIX("ScreenClickEffectManager.EnableUpdate", this);
  return true;
}

}  // namespace yarv

#include "session/LevelManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(LevelManager);

void LevelManager::Initialize() { YARV_HOTFIX_VOID("LevelManager.Initialize", this); }

bool LevelManager::EnableUpdate() const {
  YARV_HOTFIX("LevelManager.EnableUpdate", this);
  return true;
}

}  // namespace yarv

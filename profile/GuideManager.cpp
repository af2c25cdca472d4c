#include "profile/GuideManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(GuideManager);

void GuideManager::Initialize() { YARV_HOTFIX_VOID("GuideManager.Initialize", this); }

bool GuideManager::EnableUpdate() const {
  YARV_HOTFIX("GuideManager.EnableUpdate", this);
  return true;
}

}  // namespace yarv

#include "session/TimeInvokeManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(TimeInvokeManager);

void TimeInvokeManager::Initialize() { YARV_HOTFIX_VOID("TimeInvokeManager.Initialize", this); }

bool TimeInvokeManager::EnableUpdate() const {
  YARV_HOTFIX("TimeInvokeManager.EnableUpdate", this);
  return true;
}

}  // namespace yarv

#include "session/ServiceManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ServiceManager);

void ServiceManager::Initialize() {
  YARV_HOTFIX_VOID("ServiceManager.Initialize", this);
  // No game service exists yet, so there is nothing to create.
}

}  // namespace yarv

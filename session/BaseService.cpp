/*
 * Drives a service's start and stop through fixed steps: InitService reaches the virtual
 * registerEvent through initEvent, and UnInitService mirrors it through deleteEvent.
 */
#include "session/BaseService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void BaseService::InitService() {
  YARV_HOTFIX_VOID("BaseService.InitService", this);
  initEvent();
}

void BaseService::UnInitService() {
  YARV_HOTFIX_VOID("BaseService.UnInitService", this);
  deleteEvent();
}

// Subscribes nothing here; a derived class overrides it together with unregisterEvent.
void BaseService::registerEvent() { YARV_HOTFIX_VOID("BaseService.registerEvent", this); }

void BaseService::unregisterEvent() { YARV_HOTFIX_VOID("BaseService.unregisterEvent", this); }

void BaseService::initEvent() {
  YARV_HOTFIX_VOID("BaseService.initEvent", this);
  registerEvent();
}

void BaseService::deleteEvent() {
  YARV_HOTFIX_VOID("BaseService.deleteEvent", this);
  unregisterEvent();
}

}  // namespace yarv::YarvGame

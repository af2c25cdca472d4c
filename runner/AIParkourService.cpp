/*
 * Passes the service life cycle on to BaseService unchanged and adds a single action of its own,
 * onStartParkour2D, which asks the race manager to start from the stored match.
 */
#include "runner/AIParkourService.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/ClientParkour2DData.h"

namespace yarv::YarvGame {

void AIParkourService::InitService() {
  YARV_HOTFIX_VOID("AIParkourService.InitService", this);
  BaseService::InitService();
}

void AIParkourService::UnInitService() {
  YARV_HOTFIX_VOID("AIParkourService.UnInitService", this);
  BaseService::UnInitService();
}

void AIParkourService::registerEvent() {
  YARV_HOTFIX_VOID("AIParkourService.registerEvent", this);
  BaseService::registerEvent();
}

void AIParkourService::unregisterEvent() {
  YARV_HOTFIX_VOID("AIParkourService.unregisterEvent", this);
  BaseService::unregisterEvent();
}

void AIParkourService::StartAIParkour(Values values) { YARV_HOTFIX_VOID("AIParkourService.StartAIParkour", this, values); }

void AIParkourService::onStartParkour2D(Values values) {
  YARV_HOTFIX_VOID("AIParkourService.onStartParkour2D", this, values);
  // Does nothing when there is no race manager. The result of StartFromMatch is dropped, so the
  // caller never learns whether a race began.
  if (auto* race = AIParkourBattleManager::Instance()) (void)race->StartFromMatch("AIParkourService");
}

}  // namespace yarv::YarvGame

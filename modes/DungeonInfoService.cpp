/*
 * Ties the CSE_GOTO_DUNGEON event to a change of game state: between registerEvent and
 * unregisterEvent, the event calls gotoDungron on this service.
 */
#include "modes/DungeonInfoService.h"

#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"

namespace yarv::YarvGame {

namespace {
// Registering and unregistering both build their handler here, so the one removed is bound to the
// same method and service as the one added.
EventCenter::EventHandler GotoHandler(DungeonInfoService* s) {
  return EventCenter::EventHandler::Bind<&DungeonInfoService::gotoDungron>(s);
}
}  // namespace

void DungeonInfoService::registerEvent() {
  YARV_HOTFIX_VOID("DungeonInfoService.registerEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->Register(EEventKey::CSE_GOTO_DUNGEON, GotoHandler(this));
}

void DungeonInfoService::unregisterEvent() {
  YARV_HOTFIX_VOID("DungeonInfoService.unregisterEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->UnRegister(EEventKey::CSE_GOTO_DUNGEON, GotoHandler(this));
}

void DungeonInfoService::gotoDungron(Values values) {
  YARV_HOTFIX_VOID("DungeonInfoService.gotoDungron", this, values);
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvDungeonGameState);
}

}  // namespace yarv::YarvGame

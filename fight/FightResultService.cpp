/*
 * Subscribes two methods of one service object to the event bus and answers each incoming event by
 * sending another one. Both subscribing and unsubscribing get their handlers from the same two
 * helpers, so a key is paired with the same method and object on each side.
 */
#include "fight/FightResultService.h"

#include "core/HotFix.h"
#include "frame/EventCenter.h"

namespace yarv::YarvGame {

namespace {
EventCenter::EventHandler GotoMainCityHandler(FightResultService* s) {
  return EventCenter::EventHandler::Bind<&FightResultService::gotoMainCity>(s);
}
EventCenter::EventHandler ArenaMatchHandler(FightResultService* s) {
  return EventCenter::EventHandler::Bind<&FightResultService::onArenaMatchGoToMainCity>(s);
}
}  // namespace

void FightResultService::registerEvent() {
  YARV_HOTFIX_VOID("FightResultService.registerEvent", this);
  BaseService::registerEvent();
  // Without a bus only the two subscriptions are skipped; the base class has registered by then.
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::Go_To_Main_City, GotoMainCityHandler(this));
    bus->Register(EEventKey::OnArenaMatchGoToMainCity, ArenaMatchHandler(this));
  }
}

void FightResultService::unregisterEvent() {
  YARV_HOTFIX_VOID("FightResultService.unregisterEvent", this);
  BaseService::unregisterEvent();
  if (EventCenter* bus = EventCenter::Instance()) {
    // No handler is kept from registerEvent, so the key and helper pairs here must stay identical
    // to the ones used there.
    bus->UnRegister(EEventKey::Go_To_Main_City, GotoMainCityHandler(this));
    bus->UnRegister(EEventKey::OnArenaMatchGoToMainCity, ArenaMatchHandler(this));
  }
}

void FightResultService::gotoMainCity(Values values) {
  YARV_HOTFIX_VOID("FightResultService.gotoMainCity", this, values);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
}

void FightResultService::onArenaMatchGoToMainCity(Values values) {
  YARV_HOTFIX_VOID("FightResultService.onArenaMatchGoToMainCity", this, values);
  EventCenter::Instance()->SendNotify(EEventKey::OnExitArenaMatchFight);
}

}  // namespace yarv::YarvGame

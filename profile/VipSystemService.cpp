/*
 * Turns two event-bus requests about VIP into game-server calls. Registering binds both handlers
 * to the bus and unregistering removes the same two; each request looks the client up when it
 * arrives, so no client is kept between requests. A missing client or a failed send ends in an
 * error log, and nothing goes back to whoever raised the event.
 */
#include "profile/VipSystemService.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ServiceArgs.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

constexpr std::string_view kName = "VipSystemService";

Client* GameClient() {
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) LogUtils::LogError(kName, "no game-server client; nothing is sent");
  return client;
}

// Both registerEvent and unregisterEvent build their handlers here, so the pair removed is made
// from the same method and object as the pair added.
template <auto Method>
EventCenter::EventHandler Handler(VipSystemService* s) {
  return EventCenter::EventHandler::Bind<Method>(s);
}

}  // namespace

void VipSystemService::registerEvent() {
  YARV_HOTFIX_VOID("VipSystemService.registerEvent", this);
  BaseService::registerEvent();
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  bus->Register(EEventKey::GetVipInfos, Handler<&VipSystemService::GetVipInfos>(this));
  bus->Register(EEventKey::ReceiveVipGift, Handler<&VipSystemService::ReceiveVipGift>(this));
}

void VipSystemService::unregisterEvent() {
  YARV_HOTFIX_VOID("VipSystemService.unregisterEvent", this);
  BaseService::unregisterEvent();
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  bus->UnRegister(EEventKey::GetVipInfos, Handler<&VipSystemService::GetVipInfos>(this));
  bus->UnRegister(EEventKey::ReceiveVipGift, Handler<&VipSystemService::ReceiveVipGift>(this));
}

void VipSystemService::GetVipInfos(Values values) {
  YARV_HOTFIX_VOID("VipSystemService.GetVipInfos", this, values);
  Client* client = GameClient();
  if (client && !client->getVipInfos()) LogUtils::LogError(kName, "getVipInfos could not be sent");
}

void VipSystemService::ReceiveVipGift(Values values) {
  YARV_HOTFIX_VOID("VipSystemService.ReceiveVipGift", this, values);
  const auto level = IntAt(values, 0, "VipSystemService.ReceiveVipGift");
  // An unreadable level skips the client lookup too, so that case does not also log a missing
  // client. A level of 0 is still a value and is sent.
  Client* client = level ? GameClient() : nullptr;
  if (client && !client->receiveVipGift(*level)) LogUtils::LogError(kName, "receiveVipGift could not be sent");
}

}  // namespace yarv::YarvGame

/*
 * Turns a DoActivityAction event into one request to the game-server client. registerEvent puts
 * the handler on the event bus and unregisterEvent takes the same binding off again. Each event
 * passes three checks in turn, argument count, activity type and client, and the first to fail
 * logs and ends the handling. Nothing is kept from one event to the next.
 */
#include "profile/ActivitService.h"

#include <string>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "net/Client.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {
using Handler = EventCenter::EventHandler;
constexpr std::string_view kWho = "ActivitService.onDoActivityAction";
}  // namespace

void ActivitService::registerEvent() {
  YARV_HOTFIX_VOID("ActivitService.registerEvent", this);
  BaseService::registerEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::DoActivityAction, Handler::Bind<&ActivitService::onDoActivityAction>(this));
}

void ActivitService::unregisterEvent() {
  YARV_HOTFIX_VOID("ActivitService.unregisterEvent", this);
  BaseService::unregisterEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::DoActivityAction, Handler::Bind<&ActivitService::onDoActivityAction>(this));
}

void ActivitService::onDoActivityAction(Values values) {
  YARV_HOTFIX_VOID("ActivitService.onDoActivityAction", this, values);
  if (values.size() < 2) {
    LogUtils::LogError(kWho, "an activity type name and a text are needed; nothing is sent");
    return;
  }
  const std::string name = ToText(values[0]);
  const auto type = EnumTraits<EnumCenter::ActivityType>::Parse(name);
  // A name that does not parse becomes 0, so the one range test below turns away unknown names and
  // out-of-range members alike: 0 and 42 both stop here, 41 goes on.
  const int32_t number = type ? static_cast<int32_t>(*type) : 0;
  if (number < 1 || number > 41) {
    LogUtils::LogError(kWho, "\"" + name + "\" is no activity type that is sent; nothing is sent");
    return;
  }
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError(kWho, "no game-server client; nothing is sent");
    return;
  }
  if (!client->doActivityAction(number, ToText(values[1])))
    LogUtils::LogError(kWho, "the " + name + " action could not be sent");
}

}  // namespace yarv::YarvGame

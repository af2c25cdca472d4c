/*
 * Turns bus requests about activities into game-server calls and passes the list reply on to the
 * activity hub. The two action handlers check their values first, look up the client only when
 * these are good, and end in the same doActivityAction call: one with a number parsed from a type
 * name, the other with an id taken as given. The list handler sends first and then waits for a
 * single reply, which GetActivityList copies into the hub.
 */
#include "profile/activities/ActivitService.h"

#include <string>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"
#include "profile/activities/ActivityClient.h"
#include "profile/activities/ClientActivityData.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {

using Handler = EventCenter::EventHandler;

Client* CurrentClient(std::string_view who) {
  // Instance is reached only once Inited says yes; a GameUpdate that is not there yet counts as no
  // client.
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) LogUtils::LogError(who, "no game-server client; nothing is sent");
  return client;
}

}  // namespace

void ActivitService::registerEvent() {
  YARV_HOTFIX_VOID("ActivitService.registerEvent", this);
  BaseService::registerEvent();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::GetActivityList, Handler::Bind<&ActivitService::onGetActivityList>(this));
    bus->Register(EEventKey::DoActivityAction, Handler::Bind<&ActivitService::onDoActivityAction>(this));
    bus->Register(EEventKey::DoSpActivityAction, Handler::Bind<&ActivitService::onDoSpActivityAction>(this));
  }
}

void ActivitService::unregisterEvent() {
  YARV_HOTFIX_VOID("ActivitService.unregisterEvent", this);
  BaseService::unregisterEvent();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->UnRegister(EEventKey::GetActivityList, Handler::Bind<&ActivitService::onGetActivityList>(this));
    bus->UnRegister(EEventKey::DoActivityAction, Handler::Bind<&ActivitService::onDoActivityAction>(this));
    bus->UnRegister(EEventKey::DoSpActivityAction, Handler::Bind<&ActivitService::onDoSpActivityAction>(this));
  }
}

void ActivitService::onGetActivityList(Values values) {
  YARV_HOTFIX_VOID("ActivitService.onGetActivityList", this, values);
  Client* client = CurrentClient("ActivitService.onGetActivityList");
  if (!client) return;
  if (!client->getActivityList()) {
    LogUtils::LogError("ActivitService.onGetActivityList", "the activity list could not be asked for");
    return;
  }
  // Set up only after a successful send, so a failed request leaves no callback behind to take a
  // later reply. The callback holds this, so the service has to outlive the wait.
  ActivityListWait(*client).once([this](const gorun::protobuf::GSS2CGetActivityList& msg) { GetActivityList(msg); });
}

void ActivitService::GetActivityList(const gorun::protobuf::GSS2CGetActivityList& msg) {
  YARV_HOTFIX_VOID("ActivitService.GetActivityList", this);
  auto* hub = ClientActivityData::Instance();
  if (!hub) return;
  // Groups and red dots are replaced before SetAndCheckActivityList runs, so its check can already
  // see the new ones. An empty reply empties both lists.
  hub->ActivitiyGroups.assign(msg.groups().begin(), msg.groups().end());
  hub->ActivitiyRedDots.assign(msg.reddots().begin(), msg.reddots().end());
  hub->SetAndCheckActivityList(std::vector<gorun::protobuf::ActivityInfo>(msg.infos().begin(), msg.infos().end()));
}

void ActivitService::onDoActivityAction(Values values) {
  YARV_HOTFIX_VOID("ActivitService.onDoActivityAction", this, values);
  constexpr std::string_view kWho = "ActivitService.onDoActivityAction";
  if (values.size() < 2) {
    LogUtils::LogError(kWho, "an activity type name and a text are needed; nothing is sent");
    return;
  }
  const std::string name = ToText(values[0]);
  const auto type = EnumTraits<EnumCenter::ActivityType>::Parse(name);
  // A name that does not parse becomes 0, which the range test rejects together with real types
  // out of range: 0 and 42 are refused, 1 and 41 are sent.
  const int32_t number = type ? static_cast<int32_t>(*type) : 0;
  if (number < 1 || number > 41) {
    LogUtils::LogError(kWho, "\"" + name + "\" is no activity type that is sent; nothing is sent");
    return;
  }
  Client* client = CurrentClient(kWho);
  if (client && !client->doActivityAction(number, ToText(values[1])))
    LogUtils::LogError(kWho, "the " + name + " action could not be sent");
}

void ActivitService::onDoSpActivityAction(Values values) {
  YARV_HOTFIX_VOID("ActivitService.onDoSpActivityAction", this, values);
  constexpr std::string_view kWho = "ActivitService.onDoSpActivityAction";
  // Too few values and a first value that does not convert both leave id empty, so one test covers
  // them and ids of 0 or below. There is no upper bound as in onDoActivityAction: 1001 is sent as
  // it stands.
  const auto id = values.size() >= 2 ? ValueCast<int32_t>(values[0]) : std::nullopt;  // scripts pass numbers of any kind
  if (!id || *id <= 0) {
    LogUtils::LogError(kWho, "an act id above 0 and a text are needed; nothing is sent");
    return;
  }
  Client* client = CurrentClient(kWho);
  if (client && !client->doActivityAction(*id, ToText(values[1])))
    LogUtils::LogError(kWho, "the action of activity " + std::to_string(*id) + " could not be sent");
}

}  // namespace yarv::YarvGame

/*
 * Relays a binding command from the event centre to the server and brings the answer back as a
 * notification. Registration ties CS_SendBindingIndexPair to SendBindingIndexPair, which reads two
 * integers, sends the request and only then leaves a one-shot wait for the reply. Unregistering
 * removes the handler and cancels the wait.
 */
#include "heroes/GorunInheritService.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/HeroClient.h"
#include "heroes/ServiceArgs.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {
EventCenter::EventHandler BindHandler(GorunInheritService* s) {
  return EventCenter::EventHandler::Bind<&GorunInheritService::SendBindingIndexPair>(s);
}
}  // namespace

void GorunInheritService::registerEvent() {
  YARV_HOTFIX_VOID("GorunInheritService.registerEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->Register(EEventKey::CS_SendBindingIndexPair, BindHandler(this));
}

void GorunInheritService::unregisterEvent() {
  YARV_HOTFIX_VOID("GorunInheritService.unregisterEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->UnRegister(EEventKey::CS_SendBindingIndexPair, BindHandler(this));
  GameUpdate* update = GameUpdate::Instance();
  // The wait belongs to the client's events, not to this service, so removing the bus handler
  // alone would leave it pending.
  if (Client* client = update ? update->GetClient() : nullptr) HeroEvents(*client).SetBrotherWait.cancel();
}

void GorunInheritService::SendBindingIndexPair(Values values) {
  YARV_HOTFIX_VOID("GorunInheritService.SendBindingIndexPair", this, values);
  const auto a = service_args::IntAt(values, 0, "GorunInheritService.SendBindingIndexPair");
  // The second value is read only when the first was, so one bad call does not go through both
  // reads.
  const auto b = a ? service_args::IntAt(values, 1, "GorunInheritService.SendBindingIndexPair") : std::nullopt;
  if (!b) return;
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  // A missing client and a failed send both leave before a wait is added; a wait without a request
  // could take the answer meant for another one.
  if (!client || !client->SendBindingIndexPair(*a, *b)) {
    LogUtils::LogError("GorunInheritService", "SendBindingIndexPair: the request could not be sent");
    return;
  }
  // The callback captures nothing, so it does not depend on this service still existing; it works
  // on the values of the reply alone.
  HeroEvents(*client).SetBrotherWait.once([](int32_t result, int32_t ra, int32_t rb) {
    if (result != 0) {
      SessionSlots::Run(SessionSlots::Get().SendNoticeByCode, "Message.sendNotice", result);
      return;
    }
    if (EventCenter* bus = EventCenter::Instance())
      bus->SendNotify(EEventKey::SC_GetBindingIndexPairResult, {Value(ra), Value(rb)});
  });
}

}  // namespace yarv::YarvGame

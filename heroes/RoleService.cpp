/*
 * Turns hero requests from the event bus into game-server calls and turns the replies back into
 * bus events or error notices. Each request handler checks its arguments, finds the client, sends,
 * and only then sets a one-shot waiter for the reply. Experience items are gathered first, one bus
 * event at a time, and go out together with the next experience request. Card refresh is the
 * exception: it goes through the card cache and sets no waiter here. Stopping the service removes
 * the handlers and cancels the waiters.
 */
#include "heroes/RoleService.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HeroClient.h"
#include "heroes/ServiceArgs.h"
#include "net/SysError.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

constexpr std::string_view kName = "RoleService";

// Takes no argument, which is what tells it apart from the service_args overload that needs a
// service name. Null is already logged here, so callers just return.
Client* GameClient() {
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) LogUtils::LogError(kName, "no game-server client; nothing is sent");
  return client;
}

// Without an event bus the event is dropped silently. Leaving out the values sends the key with an
// empty list, as OnCardUpgrade does.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// A handler is built anew for Register and again for UnRegister, so both calls must name the same
// method and the same service object.
template <auto Method>
EventCenter::EventHandler Handler(RoleService* s) {
  return EventCenter::EventHandler::Bind<Method>(s);
}

}  // namespace

// Each key registered here needs its counterpart in unregisterEvent; a key missing there would
// keep a handler bound to this object after the service stops.
void RoleService::registerEvent() {
  YARV_HOTFIX_VOID("RoleService.registerEvent", this);
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  bus->Register(EEventKey::AddItemListToLevel, Handler<&RoleService::AddItemListToLevel>(this));
  bus->Register(EEventKey::RequireAddCardExp, Handler<&RoleService::RequireAddCardExp>(this));
  bus->Register(EEventKey::AddCardExpByExpPool, Handler<&RoleService::AddCardExpByExpPool>(this));
  bus->Register(EEventKey::RequireCardUpGrade, Handler<&RoleService::RequireCardUpGrade>(this));
  bus->Register(EEventKey::RequireCardUpStar, Handler<&RoleService::RequireCardUpStar>(this));
  bus->Register(EEventKey::RefreshCard, Handler<&RoleService::RefreshCard>(this));
}

void RoleService::unregisterEvent() {
  YARV_HOTFIX_VOID("RoleService.unregisterEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->UnRegister(EEventKey::AddItemListToLevel, Handler<&RoleService::AddItemListToLevel>(this));
    bus->UnRegister(EEventKey::RequireAddCardExp, Handler<&RoleService::RequireAddCardExp>(this));
    bus->UnRegister(EEventKey::AddCardExpByExpPool, Handler<&RoleService::AddCardExpByExpPool>(this));
    bus->UnRegister(EEventKey::RequireCardUpGrade, Handler<&RoleService::RequireCardUpGrade>(this));
    bus->UnRegister(EEventKey::RequireCardUpStar, Handler<&RoleService::RequireCardUpStar>(this));
    bus->UnRegister(EEventKey::RefreshCard, Handler<&RoleService::RefreshCard>(this));
  }
  // Answers still outstanding would reach a stopped service.
  GameUpdate* update = GameUpdate::Instance();
  if (Client* client = update ? update->GetClient() : nullptr) {
    // The waiter for added experience captures this service and writes to its lists, so a late
    // reply must not run it once the service is gone. The other three capture nothing but would
    // still raise notices and bus events.
    auto& events = HeroEvents(*client);
    events.AddCardExpWait.cancel();
    events.AddCardExpByExpPoolWait.cancel();
    events.CardUpgradeWait.cancel();
    events.CardStarWait.cancel();
  }
}

void RoleService::AddItemListToLevel(Values values) {
  YARV_HOTFIX_VOID("RoleService.AddItemListToLevel", this, values);
  const auto id = IntAt(values, 0, "RoleService.AddItemListToLevel");
  // The count is read only when the id was good, so a bad call logs one error, not two. Repeated
  // ids are not merged: (12, 3) sent twice stays as two pairs.
  const auto count = id ? IntAt(values, 1, "RoleService.AddItemListToLevel") : std::nullopt;
  if (id && count) mItemList.emplace_back(*id, *count);
}

void RoleService::RequireAddCardExp(Values values) {
  YARV_HOTFIX_VOID("RoleService.RequireAddCardExp", this, values);
  const auto index = IntAt(values, 0, "RoleService.RequireAddCardExp");
  Client* client = index ? GameClient() : nullptr;
  if (!client) return;
  if (!client->addCardExp(*index, mItemList, mCardList)) {
    LogUtils::LogError(kName, "the experience request could not be sent; the pending lists are kept");
    return;
  }
  // Set only after a successful send, so a failed one leaves no waiter behind for some later reply
  // to trigger.
  HeroEvents(*client).AddCardExpWait.once([this](int32_t result, int32_t, int32_t exp, int32_t levelup) {
    // Cleared before the result is looked at, so that items of a refused request are not sent
    // again with the next one.
    mItemList.clear();
    mCardList.clear();
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    Send(EEventKey::OnAddCardExp, {Value(exp), Value(levelup)});
  });
}

void RoleService::AddCardExpByExpPool(Values values) {
  YARV_HOTFIX_VOID("RoleService.AddCardExpByExpPool", this, values);
  const auto index = IntAt(values, 0, "RoleService.AddCardExpByExpPool");
  const auto amount = index ? IntAt(values, 1, "RoleService.AddCardExpByExpPool") : std::nullopt;
  // The amount is read only if the index was, so testing the amount alone covers both values
  // dereferenced below.
  Client* client = amount ? GameClient() : nullptr;
  if (!client) return;
  if (!client->addCardExpByExpPool(*index, *amount)) {
    LogUtils::LogError(kName, "addCardExpByExpPool could not be sent");
    return;
  }
  HeroEvents(*client).AddCardExpByExpPoolWait.once([](int32_t result) {
    // No early return here: on failure the notice is shown and the result event still goes out, so
    // a waiting panel hears of either outcome.
    if (result != 0) ErrorNotice(result);
    Send(EEventKey::OnAddCardExpByExpPoolResult, {Value(result)});
  });
}

void RoleService::RequireCardUpGrade(Values values) {
  YARV_HOTFIX_VOID("RoleService.RequireCardUpGrade", this, values);
  const auto index = IntAt(values, 0, "RoleService.RequireCardUpGrade");
  Client* client = index ? GameClient() : nullptr;
  if (!client) return;
  if (!client->cardUpgrade(*index)) {
    LogUtils::LogError(kName, "cardUpgrade could not be sent");
    return;
  }
  // Unlike the experience pool reply, a failure ends with the notice and no bus event follows.
  HeroEvents(*client).CardUpgradeWait.once([](int32_t result) {
    if (result != 0) ErrorNotice(result);
    else Send(EEventKey::OnCardUpgrade);
  });
}

void RoleService::RequireCardUpStar(Values values) {
  YARV_HOTFIX_VOID("RoleService.RequireCardUpStar", this, values);
  if (values.empty()) {
    LogUtils::LogError(kName, "RequireCardUpStar: no card uuid; nothing is sent");
    return;
  }
  Client* client = GameClient();
  if (!client) return;
  // The uuid is passed on as text and not parsed; only its presence was checked above.
  if (!client->cardStar(ToText(values[0]))) {
    LogUtils::LogError(kName, "cardStar could not be sent");
    return;
  }
  // The reply's text is ignored. The result is boxed as SysError, not as int32_t like the
  // experience pool result, so listeners have to read it as that type.
  HeroEvents(*client).CardStarWait.once([](int32_t result, const std::string&) {
    if (result != 0) ErrorNotice(result);
    Send(EEventKey::OnCardUpStar, {Value(static_cast<SysError>(result))});
  });
}

void RoleService::RefreshCard(Values values) {
  YARV_HOTFIX_VOID("RoleService.RefreshCard", this, values);
  // Number does not log, unlike IntAt in the other handlers, so a missing or unreadable index is
  // dropped without a trace.
  const auto index = values.empty() ? std::nullopt : Number<uint32_t>(values[0]);
  if (!index) return;  // not an unsigned number: nothing happens
  if (auto* cards = ClientCardsData::Instance()) cards->getCard(static_cast<int32_t>(*index), true);
}

}  // namespace yarv::YarvGame

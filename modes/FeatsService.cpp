/*
 * Carries feats requests from the event bus to the game server and the answers back to the bus. A
 * key row calls a handler, which reads any argument it needs, sends the request through the client
 * and only then adds a one-shot wait to the client's feats events. The wait's lambda runs when the
 * reply arrives, after the handler has returned, so it captures nothing and looks up the cache,
 * the bus or the message box anew. Info and shop answers pass through ClientFeatsData, while the
 * other three carry their outcome in the event's own numbers.
 */
#include "modes/FeatsService.h"

#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientFeatsData.h"
#include "modes/FeatsClient.h"
#include "net/SysError.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

constexpr std::string_view kFeatsServiceName = "FeatsService";

// Both registerEvent and unregisterEvent use this one table, so a row added here is also taken off
// again.
const KeyRow<FeatsService> kFeatsKeys[] = {
    {EEventKey::CS_GetFeatsInfo, &KeyHandler<&FeatsService::GetFeatsInfo>},
    {EEventKey::CS_GetFeatsReward, &KeyHandler<&FeatsService::GetFeatsReward>},
    {EEventKey::CS_GetFeatsShopInfo, &KeyHandler<&FeatsService::GetFeatsShopInfo>},
    {EEventKey::CS_BuyFeatsGoods, &KeyHandler<&FeatsService::BuyFeatsGoods>},
    {EEventKey::CS_GetFeatsDailyReward, &KeyHandler<&FeatsService::GetFeatsDailyReward>},
};

void NotifyFeats(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// True when the request was queued; logged otherwise.
bool Queued(bool queued, std::string_view request) {
  if (!queued) LogUtils::LogError(kFeatsServiceName, std::string(request) + " could not be sent; nothing waits for an answer");
  return queued;
}

// The feats cache, or null with an error when it is gone (destroyed at shutdown while an answer
// was still on its way): the answer is then dropped and announces nothing.
ClientFeatsData* Cache(std::string_view reply) {
  // Destroyed() is asked first, so that Instance() is not called once the cache has been torn
  // down.
  ClientFeatsData* cache = ClientFeatsData::Destroyed() ? nullptr : ClientFeatsData::Instance();
  if (!cache)
    LogUtils::LogError(kFeatsServiceName, std::string(reply) + " answered after the feats cache was gone; the answer is dropped");
  return cache;
}

}  // namespace

void FeatsService::registerEvent() {
  YARV_HOTFIX_VOID("FeatsService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kFeatsKeys, this);
}

void FeatsService::unregisterEvent() {
  YARV_HOTFIX_VOID("FeatsService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kFeatsKeys, this);
  // The waits belong to the client's events, not to this service, so they would outlive it: a late
  // answer would still store data and send keys. A new wait in the handlers below needs its cancel
  // here too.
  if (Client* client = SessionClient()) {
    auto& e = FeatsEvents(*client);
    e.FeatsInfoWait.cancel();
    e.FeatsRewardWait.cancel();
    e.FeatsShopInfoWait.cancel();
    e.BuyFeatsGoodsWait.cancel();
    e.FeatsDailyRewardWait.cancel();
  }
}

void FeatsService::GetFeatsInfo(Values values) {
  YARV_HOTFIX_VOID("FeatsService.GetFeatsInfo", this, values);
  Client* client = GameClient(kFeatsServiceName);
  if (!client || !Queued(client->GetFeatsInfo(), "GetFeatsInfo")) return;
  // Added only after the request is queued. Waits are served oldest first, one per reply, so a
  // wait left by an unsent request would take the answer meant for the next one.
  FeatsEvents(*client).FeatsInfoWait.once([](FeatsClientEvents::InfoPtr info) {
    ClientFeatsData* cache = Cache("GetFeatsInfo");
    if (!cache) return;
    cache->FeatsInfo = std::move(info);
    // Sent after the store, because the key carries no data and its listeners read the cache.
    NotifyFeats(EEventKey::SC_GetFeatsInfo);
  });
}

void FeatsService::GetFeatsReward(Values values) {
  YARV_HOTFIX_VOID("FeatsService.GetFeatsReward", this, values);
  const auto step = IntAt(values, 0, "FeatsService.GetFeatsReward");
  // A missing step id leaves client null, and the test below then stops before *step is read.
  Client* client = step ? GameClient(kFeatsServiceName) : nullptr;
  if (!client || !Queued(client->GetFeatsReward(*step), "GetFeatsReward")) return;
  FeatsEvents(*client).FeatsRewardWait.once([](int32_t result, int32_t stepId) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    // The step id is taken from the reply, so the lambda need not remember which step was asked
    // for.
    NotifyFeats(EEventKey::SC_GetFeatsReward, {Value(stepId)});
  });
}

void FeatsService::GetFeatsShopInfo(Values values) {
  YARV_HOTFIX_VOID("FeatsService.GetFeatsShopInfo", this, values);
  Client* client = GameClient(kFeatsServiceName);
  if (!client || !Queued(client->GetFeatsShopInfo(), "GetFeatsShopInfo")) return;
  FeatsEvents(*client).FeatsShopInfoWait.once([](FeatsClientEvents::ShopPtr shop) {
    ClientFeatsData* cache = Cache("GetFeatsShopInfo");
    if (!cache) return;
    cache->FeatsShopInfo = std::move(shop);
    NotifyFeats(EEventKey::SC_GetFeatsShopInfo);
  });
}

void FeatsService::BuyFeatsGoods(Values values) {
  YARV_HOTFIX_VOID("FeatsService.BuyFeatsGoods", this, values);
  const auto id = IntAt(values, 0, "FeatsService.BuyFeatsGoods");
  Client* client = id ? GameClient(kFeatsServiceName) : nullptr;
  if (!client || !Queued(client->BuyFeatsGoods(*id), "BuyFeatsGoods")) return;
  FeatsEvents(*client).BuyFeatsGoodsWait.once([](int32_t result, int32_t goods, int32_t lastTime) {
    // A result of 24 shows text 288 and 57 shows text 287; any other failure goes to ErrorNotice,
    // and none of them sends SC_BuyFeatsGoods.
    switch (static_cast<SysError>(result)) {
      case SysError::E_Ok: NotifyFeats(EEventKey::SC_BuyFeatsGoods, {Value(goods), Value(lastTime)}); return;
      case SysError::E_NoEnoughNum:
        if (Message* box = Message::Instance()) box->sendNotice(UIComponents::GetDescription(kNoEnoughNumText));
        return;
      case SysError::E_ForbiddenTime:
        if (Message* box = Message::Instance()) box->sendNotice(UIComponents::GetDescription(kForbiddenTimeText));
        return;
      default: ErrorNotice(result); return;
    }
  });
}

void FeatsService::GetFeatsDailyReward(Values values) {
  YARV_HOTFIX_VOID("FeatsService.GetFeatsDailyReward", this, values);
  Client* client = GameClient(kFeatsServiceName);
  if (!client || !Queued(client->GetFeatsDailyReward(), "GetFeatsDailyReward")) return;
  // The reply holds a result and nothing else, so the key goes out empty and the cached FeatsInfo
  // stays as it was; a fresh CanGetDailyRewards takes a new CS_GetFeatsInfo.
  FeatsEvents(*client).FeatsDailyRewardWait.once([](int32_t result) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    NotifyFeats(EEventKey::SC_GetFeatsDailyReward);
  });
}

}  // namespace yarv::YarvGame

/*
 * Turns the shop panels' bus notices into client calls. registerEvent binds a table of event keys
 * to the methods and unregisterEvent unbinds the same table. A method with arguments works as a
 * chain: it reads them in order, then fetches the client, then queues the call, and a step that
 * fails leaves an empty value that stops the steps after it. BuyUpgradeItem alone goes on to wait
 * for an answer, and that wait is held by the client's hero events, not by this class.
 */
#include "profile/ShopService.h"

#include <optional>
#include <string>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/HeroClient.h"
#include "heroes/ServiceArgs.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

constexpr std::string_view kShopServiceName = "ShopService";

using BuyType = EnumCenter::BuyType;

// registerEvent and unregisterEvent both take this one table, so a row added here is bound and
// unbound together.
const KeyRow<ShopService> kKeys[] = {
    {EEventKey::GetCommodities, &KeyHandler<&ShopService::GetCommodities>},
    {EEventKey::GetBuyCommodity, &KeyHandler<&ShopService::GetBuyCommodity>},
    {EEventKey::RefreshCommodities, &KeyHandler<&ShopService::RefreshCommodities>},
    {EEventKey::GetBuyCommoditiesNumInfo, &KeyHandler<&ShopService::GetBuyCommoditiesNumInfo>},
    {EEventKey::GetBuyCommoditiesNum, &KeyHandler<&ShopService::GetBuyCommoditiesNum>},
    {EEventKey::BuyGold, &KeyHandler<&ShopService::BuyGold>},
    {EEventKey::BuyUpgradeItem, &KeyHandler<&ShopService::BuyUpgradeItem>},
};

// `queued` speaks of sending alone: true says nothing about the server's answer.
void Sent(bool queued, std::string_view request) {
  if (!queued) LogUtils::LogError(kShopServiceName, std::string(request) + " could not be sent");
}

// The buy type and the extra key of a buy-count request; none for a type outside 0 to 17.
struct BuyCount {
  int32_t type = 0;
  int32_t extraKey = -1;
  bool withExtraKey = false;
};
// Shared by both buy-count requests. Values {15, 3} give type 15, extra key 3 and withExtraKey
// true; {15} gives the same with -1; {2, 3} also keeps the 3, but withExtraKey is false, so the
// callers leave it out.
std::optional<BuyCount> ReadBuyCount(Values values, std::string_view who) {
  const auto type = IntAt(values, 0, who);
  if (!type) return std::nullopt;
  if (*type < 0 || *type >= static_cast<int32_t>(BuyType::T_Count)) {
    LogUtils::LogWarning(who, "buy type " + std::to_string(*type) + " is out of range; nothing is sent");
    return std::nullopt;
  }
  BuyCount out{*type, -1, *type == static_cast<int32_t>(BuyType::T_BuyEliteDungeonChallengeNum)};
  // An extra value that is present but unreadable stops the request, even for a type that would
  // not send it.
  if (values.size() > 1) {
    const auto extra = IntAt(values, 1, who);
    if (!extra) return std::nullopt;
    out.extraKey = *extra;
  }
  return out;
}

}  // namespace

void ShopService::registerEvent() {
  YARV_HOTFIX_VOID("ShopService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void ShopService::unregisterEvent() {
  YARV_HOTFIX_VOID("ShopService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
  // The waits sit with the client, so unbinding the keys above does not end them; they need this
  // cancel of their own.
  if (Client* client = SessionClient()) HeroEvents(*client).BuyUpgradeItemWait.cancel();
}

Shop::Type ShopService::GetShopType(int32_t tab) {
  YARV_HOTFIX("ShopService.GetShopType", tab);
  using T = Shop::Type;
  switch (tab) {
    case 1: return T::T_Mystery;
    case 2: return T::T_Guild;
    case 3: return T::T_Charm;
    case 4: return T::T_Endless;
    case 5: return T::T_Arena;
    case 6: return T::T_Mystery;
    case 7: return T::T_Survival;
    default: break;
  }
  // The switch has handled 1 to 7, whose numbers are panel tabs and not enum values. Tab 9 gets
  // here and is cast straight to the shop of value 9; tabs 0 and 16 fail this test and end at the
  // mystery shop.
  if (tab >= static_cast<int32_t>(T::T_Endless_2) && tab <= static_cast<int32_t>(T::T_Endless_9))
    return static_cast<T>(tab);
  return T::T_Mystery;
}

void ShopService::GetCommodities(Values values) {
  YARV_HOTFIX_VOID("ShopService.GetCommodities", this, values);
  const auto tab = IntAt(values, 0, "ShopService.GetCommodities");
  Client* client = tab ? GameClient(kShopServiceName) : nullptr;
  if (client) Sent(client->getCommodities(static_cast<int32_t>(GetShopType(*tab))), "getCommodities");
}

void ShopService::GetBuyCommodity(Values values) {
  YARV_HOTFIX_VOID("ShopService.GetBuyCommodity", this, values);
  const auto tab = IntAt(values, 0, "ShopService.GetBuyCommodity");
  // Read only once the tab is known, so a bad tab is logged alone.
  const auto index = tab ? IntAt(values, 1, "ShopService.GetBuyCommodity") : std::nullopt;
  Client* client = index ? GameClient(kShopServiceName) : nullptr;
  if (client) Sent(client->buyCommodity(static_cast<int32_t>(GetShopType(*tab)), *index), "buyCommodity");
}

void ShopService::RefreshCommodities(Values values) {
  YARV_HOTFIX_VOID("ShopService.RefreshCommodities", this, values);
  const auto tab = IntAt(values, 0, "ShopService.RefreshCommodities");
  Client* client = tab ? GameClient(kShopServiceName) : nullptr;
  if (client) Sent(client->refreshCommodities(static_cast<int32_t>(GetShopType(*tab))), "refreshCommodities");
}

void ShopService::GetBuyCommoditiesNumInfo(Values values) {
  YARV_HOTFIX_VOID("ShopService.GetBuyCommoditiesNumInfo", this, values);
  const auto buy = ReadBuyCount(values, "ShopService.GetBuyCommoditiesNumInfo");
  Client* client = buy ? GameClient(kShopServiceName) : nullptr;
  if (!client) return;
  Sent(buy->withExtraKey ? client->getBuyCommoditiesNumInfo(buy->type, buy->extraKey)
                         : client->getBuyCommoditiesNumInfo(buy->type),
       "getBuyCommoditiesNumInfo");
}

void ShopService::GetBuyCommoditiesNum(Values values) {
  YARV_HOTFIX_VOID("ShopService.GetBuyCommoditiesNum", this, values);
  const auto buy = ReadBuyCount(values, "ShopService.GetBuyCommoditiesNum");
  Client* client = buy ? GameClient(kShopServiceName) : nullptr;
  if (!client) return;
  Sent(buy->withExtraKey ? client->getBuyCommoditiesNum(buy->type, buy->extraKey)
                         : client->getBuyCommoditiesNum(buy->type),
       "getBuyCommoditiesNum");
}

void ShopService::BuyGold(Values values) {
  YARV_HOTFIX_VOID("ShopService.BuyGold", this, values);
  // `values` is not read: the gold purchase has no argument to pass on.
  if (Client* client = GameClient(kShopServiceName)) Sent(client->getBuyGold(), "getBuyGold");
}

void ShopService::BuyUpgradeItem(Values values) {
  YARV_HOTFIX_VOID("ShopService.BuyUpgradeItem", this, values);
  const auto item = IntAt(values, 0, "ShopService.BuyUpgradeItem");
  const auto count = item ? IntAt(values, 1, "ShopService.BuyUpgradeItem") : std::nullopt;
  Client* client = count ? GameClient(kShopServiceName) : nullptr;
  if (!client) return;
  // Must come before the wait is added: a wait with no request behind it would take the reply to a
  // later purchase.
  if (!client->buyUpgradeItems(*item, *count)) {
    LogUtils::LogError(kShopServiceName, "buyUpgradeItems could not be sent");
    return;
  }
  // The lambda captures nothing, so it holds no pointer to the service while it waits.
  HeroEvents(*client).BuyUpgradeItemWait.once([](const gorun::protobuf::GSS2CBuyItem& reply) {
    if (reply.result() != 0) {
      LogUtils::LogError(kShopServiceName, kBuyItemError);
      ErrorNotice(reply.result());
    }
    // Reached after a failure too, since the branch above does not return: the error notice comes
    // first, then this event, which carries no result code.
    if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnBuyUpgradeItemResult);
  });
}

}  // namespace yarv::YarvGame

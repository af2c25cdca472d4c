/*
 * Relays the shop replies of the game-server client to the event bus and keeps the last shop
 * contents on the way. StartNetWork puts six handlers on the client's profile events and
 * StopNetwork takes the same six off, with m_client marking which client holds them. Each reply
 * goes straight from its handler to a notification; only GetCommodities stores anything, and it
 * settles the auto-refresh flags before it notifies. Buy and refresh failures also raise an error
 * notice after the notification.
 */
#include "session/ClientShopData.h"

#include <algorithm>

#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "session/GameUpdate.h"
#include "session/ProfileClient.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientShopData);

namespace {
using InfoPtr = std::shared_ptr<Shop::Info>;

void ErrorNotice(SysError result) {
  SessionSlots::Run(SessionSlots::Get().SendErrorNotice, "Message.sendNoticeByErrorCode", static_cast<int32_t>(result));
}
}  // namespace

void ClientShopData::Initialize() { YARV_HOTFIX_VOID("ClientShopData.Initialize", this); }

void ClientShopData::StartNetWork() {
  YARV_HOTFIX_VOID("ClientShopData.StartNetWork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientShopData", "StartNetWork: no game-server client");
    return;
  }
  // A second start first takes the handlers off the earlier client, so a reply is not relayed
  // twice. This has to run before m_client is overwritten, since StopNetwork works on the stored
  // pointer.
  if (m_client) StopNetwork();
  m_client = client;
  auto& e = ProfileEvents(*client);
  e.OnGetBuyCommoditiesNumInfo.Add(engine::Delegate<int32_t, int32_t, int32_t, int32_t, int32_t>::Bind<
                                   &ClientShopData::GetBuyCommoditiesNumInfo>(this));
  e.OnGetCommodities.Add(engine::Delegate<InfoPtr>::Bind<&ClientShopData::GetCommodities>(this));
  e.OnBuyCommodity.Add(engine::Delegate<SysError>::Bind<&ClientShopData::GetBuyCommodity>(this));
  e.OnRefreshCommodities.Add(engine::Delegate<SysError>::Bind<&ClientShopData::RefreshCommodities>(this));
  e.OnGetBuyCommoditiesNum.Add(engine::Delegate<SysError, int32_t>::Bind<&ClientShopData::GetBuyCommoditiesNum>(this));
  e.OnGetBuyGold.Add(engine::Delegate<SysError, int32_t, int32_t, bool>::Bind<&ClientShopData::BuyGold>(this));
}

void ClientShopData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientShopData.StopNetwork", this);
  Client* client = m_client;
  // Cleared before the early return, so a repeated stop finds null and does nothing.
  m_client = nullptr;
  if (!client) return;
  auto& e = ProfileEvents(*client);
  // Each Remove binds the same method and object as its Add in StartNetWork; a handler added there
  // needs its counterpart here.
  e.OnGetBuyCommoditiesNumInfo.Remove(engine::Delegate<int32_t, int32_t, int32_t, int32_t, int32_t>::Bind<
                                      &ClientShopData::GetBuyCommoditiesNumInfo>(this));
  e.OnGetCommodities.Remove(engine::Delegate<InfoPtr>::Bind<&ClientShopData::GetCommodities>(this));
  e.OnBuyCommodity.Remove(engine::Delegate<SysError>::Bind<&ClientShopData::GetBuyCommodity>(this));
  e.OnRefreshCommodities.Remove(engine::Delegate<SysError>::Bind<&ClientShopData::RefreshCommodities>(this));
  e.OnGetBuyCommoditiesNum.Remove(
      engine::Delegate<SysError, int32_t>::Bind<&ClientShopData::GetBuyCommoditiesNum>(this));
  e.OnGetBuyGold.Remove(engine::Delegate<SysError, int32_t, int32_t, bool>::Bind<&ClientShopData::BuyGold>(this));
}

void ClientShopData::GetBuyCommoditiesNumInfo(int32_t type, int32_t cost, int32_t resNum, int32_t useTimes,
                                              int32_t maxTimes) {
  YARV_HOTFIX_VOID("ClientShopData.GetBuyCommoditiesNumInfo", this, type, cost, resNum, useTimes, maxTimes);
  EventCenter::Instance()->SendNotify(EEventKey::OnGetBuyCommoditiesNumInfo,
                                      {Value(type), Value(cost), Value(resNum), Value(useTimes), Value(maxTimes)});
}

void ClientShopData::GetCommodities(InfoPtr info) {
  YARV_HOTFIX_VOID("ClientShopData.GetCommodities", this, info);
  ShopData = info;
  if (IsAutoRefresh) {
    // One sold-out entry is enough: with Soldout false, true, false, AutoRefreshResult becomes
    // false and IsAutoRefresh stays set, so the next contents are checked again. A null info or an
    // empty list counts as nothing sold out and ends the auto-refresh.
    const bool soldOut = info && std::any_of(info->Commodities.begin(), info->Commodities.end(),
                                             [](const Shop::Commodity& c) { return c.Soldout; });
    AutoRefreshResult = !soldOut;
    if (AutoRefreshResult) IsAutoRefresh = false;
  }
  // Sent last and without arguments, so handlers read ShopData and the flags already updated.
  EventCenter::Instance()->SendNotify(EEventKey::OnGetShopSuccessful);
}

void ClientShopData::GetBuyCommodity(SysError result) {
  YARV_HOTFIX_VOID("ClientShopData.GetBuyCommodity", this, result);
  // Goes out on failure too and carries no result; the error code goes only to the notice that
  // follows.
  EventCenter::Instance()->SendNotify(EEventKey::OnBuyCommodity);
  if (result != SysError::E_Ok) ErrorNotice(result);
}

void ClientShopData::RefreshCommodities(SysError result) {
  YARV_HOTFIX_VOID("ClientShopData.RefreshCommodities", this, result);
  EventCenter::Instance()->SendNotify(EEventKey::OnRefreshShopDatas);
  if (result != SysError::E_Ok) ErrorNotice(result);
}

void ClientShopData::GetBuyCommoditiesNum(SysError result, int32_t type) {
  YARV_HOTFIX_VOID("ClientShopData.GetBuyCommoditiesNum", this, result, type);
  // The result travels as text, the type as a number; a failure is passed on without an error
  // notice.
  EventCenter::Instance()->SendNotify(EEventKey::OnGetBuyCommoditiesNum, {Value(ToText(result)), Value(type)});
}

void ClientShopData::BuyGold(SysError result, int32_t goldNum, int32_t criticalPara, bool critical) {
  YARV_HOTFIX_VOID("ClientShopData.BuyGold", this, result, goldNum, criticalPara, critical);
  EventCenter::Instance()->SendNotify(EEventKey::OnBuyGold,
                                      {Value(ToText(result)), Value(goldNum), Value(criticalPara), Value(critical)});
}

}  // namespace yarv

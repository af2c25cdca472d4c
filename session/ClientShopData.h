#pragma once
// The cache of the shops: the last shop contents shown, the auto-refresh flags, and the relay of
// every shop result (buys, refreshes, limited-buy counts, gold buys) to the panels on the event
// bus. It sends no requests: the shop service does.
//
// Its handlers are on the current game-server client's events from StartNetWork to StopNetwork
// and run inside the network pump. Nothing empties the contents or the flags on network stop or
// logout. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/HotFix.h"
#include "frame/Singleton.h"
#include "net/SysError.h"
#include "session/ClientDataBase.h"
#include "session/Shop.h"

namespace yarv {

class Client;

class ClientShopData : public Singleton<ClientShopData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientShopData";

  void Initialize() override;
  void StopNetwork() override;
  void StartNetwork() override {
    YARV_HOTFIX_VOID("ClientShopData.StartNetwork", this);
    StartNetWork();
  }
  void StartNetWork();

  // The last shop contents received; null until the first.
  std::shared_ptr<Shop::Info> ShopData;
  // A panel keeps refreshing until the shop has nothing sold out.
  bool IsAutoRefresh = false;
  // The outcome of the last check made while IsAutoRefresh was set: true when nothing was sold out.
  bool AutoRefreshResult = false;

 private:
  void GetBuyCommoditiesNumInfo(int32_t type, int32_t cost, int32_t resNum, int32_t useTimes, int32_t maxTimes);
  void GetCommodities(std::shared_ptr<Shop::Info> info);
  void GetBuyCommodity(SysError result);
  void RefreshCommodities(SysError result);
  void GetBuyCommoditiesNum(SysError result, int32_t type);
  void BuyGold(SysError result, int32_t goldNum, int32_t criticalPara, bool critical);

  // The client the handlers are on; null while the network is stopped.
  Client* m_client = nullptr;
};

}  // namespace yarv

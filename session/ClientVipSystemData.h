#pragma once
// The cache of the player's VIP gifts: the last VIP information (which levels' gifts are taken)
// and the level of the gift taken last in this process. It sends no requests: the VIP service
// does.
//
// Its handlers are on the current game-server client's events from StartNetwork to StopNetwork
// and run inside the network pump. Nothing clears the information on network stop or logout.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/Singleton.h"
#include "net/SysError.h"
#include "session/ClientDataBase.h"
#include "session/VipSystemData.h"

namespace yarv {

class Client;

class ClientVipSystemData : public Singleton<ClientVipSystemData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientVipSystemData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;

  // The last VIP information received; null until the first.
  std::shared_ptr<VipSystemData::VipInfo> VipSystemInfo;
  // The VIP level of the gift taken last in this process.
  int32_t VipSystemLevel = 0;

 private:
  void onGetVipInfos(std::shared_ptr<VipSystemData::VipInfo> info);
  void onReceiveVipGift(SysError result, int32_t vipLevel);

  // The client the handlers are on; null while the network is stopped. Only dereferenced while
  // it is the pump's current client (GameUpdate::GetClient), so a client destroyed without this
  // cache's StopNetwork is never touched.
  Client* m_client = nullptr;
};

}  // namespace yarv

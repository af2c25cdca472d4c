#pragma once
// The cache of the player's VIP gifts: the last VIP information (which levels' gifts are taken)
// and the level of the gift taken last in this process. It sends no requests: the VIP service
// does.
//
// Its handlers are on the current game-server client's events from StartNetwork to StopNetwork
// and run inside the network pump; StopNetwork takes them off that client while it lives, even
// once it is no longer the pump's. Nothing clears the information on network stop or logout.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Object.h"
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

  // Whether the client the handlers are on still lives (its life token reads alive): a client
  // destroyed without this cache's StopNetwork, or another one built at its address, is never
  // taken for it.
  [[nodiscard]] bool SubscribedClientLives() const;

  // The client the handlers are on, and its life token; null while the network is stopped.
  // m_client is dereferenced only while SubscribedClientLives.
  Client* m_client = nullptr;
  std::weak_ptr<engine::LifeToken> m_clientLife;
};

}  // namespace yarv

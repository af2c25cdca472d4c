#pragma once
// The cache of the player's friends. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientFriendData : public Singleton<ClientFriendData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientFriendData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  void UpdateAllInfo() override;
};

}  // namespace yarv

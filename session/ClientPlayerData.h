#pragma once
// The player cache: the logged-in player's model, null before login.

#include <memory>
#include <string_view>

#include "frame/Singleton.h"
#include "session/Player.h"

namespace yarv {

class ClientPlayerData : public Singleton<ClientPlayerData> {
 public:
  static constexpr std::string_view kTypeName = "ClientPlayerData";

  void Initialize() override;
  std::shared_ptr<Player> PlayerData();
  void SetPlayerData(std::shared_ptr<Player> player);
  // Drops what belongs to the account that logs out.
  void ClearDataOnLogout();

 private:
  std::shared_ptr<Player> m_playerData;
};

}  // namespace yarv

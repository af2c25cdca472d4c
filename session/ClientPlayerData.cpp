#include "session/ClientPlayerData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientPlayerData);

void ClientPlayerData::Initialize() { YARV_HOTFIX_VOID("ClientPlayerData.Initialize", this); }

std::shared_ptr<Player> ClientPlayerData::PlayerData() {
  YARV_HOTFIX("ClientPlayerData.PlayerData", this);
  return m_playerData;
}

void ClientPlayerData::SetPlayerData(std::shared_ptr<Player> player) {
  YARV_HOTFIX_VOID("ClientPlayerData.SetPlayerData", this, player);
  m_playerData = std::move(player);
}

void ClientPlayerData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientPlayerData.ClearDataOnLogout", this);
  m_playerData.reset();
}

}  // namespace yarv

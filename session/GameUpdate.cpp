#include "session/GameUpdate.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(GameUpdate);

void GameUpdate::Initialize() {
  YARV_HOTFIX_VOID("GameUpdate.Initialize", this);
  m_enableUpdate = true;
}

bool GameUpdate::EnableUpdate() const {
  YARV_HOTFIX("GameUpdate.EnableUpdate", this);
  return m_enableUpdate;
}

Client* GameUpdate::GetClient() {
  YARV_HOTFIX("GameUpdate.GetClient", this);
  return m_client.get();
}

}  // namespace yarv

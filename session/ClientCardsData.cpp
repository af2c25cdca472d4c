#include "session/ClientCardsData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientCardsData);

void ClientCardsData::Initialize() { YARV_HOTFIX_VOID("ClientCardsData.Initialize", this); }

void ClientCardsData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientCardsData.ClearDataOnLogout", this);
  // Nothing is cached here yet.
}

}  // namespace yarv

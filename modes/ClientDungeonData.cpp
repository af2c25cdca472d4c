#include "modes/ClientDungeonData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientDungeonData);

void ClientDungeonData::Initialize() { YARV_HOTFIX_VOID("ClientDungeonData.Initialize", this); }

void ClientDungeonData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientDungeonData.ClearDataOnLogout", this);
  // Nothing is cached here yet.
}

}  // namespace yarv

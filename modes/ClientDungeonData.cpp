#include "modes/ClientDungeonData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientDungeonData);

void ClientDungeonData::Initialize() { YARV_HOTFIX_VOID("ClientDungeonData.Initialize", this); }

void ClientDungeonData::StartNetwork() { YARV_HOTFIX_VOID("ClientDungeonData.StartNetwork", this); }

void ClientDungeonData::StopNetwork() { YARV_HOTFIX_VOID("ClientDungeonData.StopNetwork", this); }

void ClientDungeonData::UpdateAllInfo() { YARV_HOTFIX_VOID("ClientDungeonData.UpdateAllInfo", this); }

void ClientDungeonData::FixedUpdate() { YARV_HOTFIX_VOID("ClientDungeonData.FixedUpdate", this); }

void ClientDungeonData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientDungeonData.ClearDataOnLogout", this);
  // Nothing is cached here yet.
}

}  // namespace yarv

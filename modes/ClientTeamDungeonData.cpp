#include "modes/ClientTeamDungeonData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientTeamDungeonData);

void ClientTeamDungeonData::Initialize() { YARV_HOTFIX_VOID("ClientTeamDungeonData.Initialize", this); }

void ClientTeamDungeonData::StartNetwork() { YARV_HOTFIX_VOID("ClientTeamDungeonData.StartNetwork", this); }

void ClientTeamDungeonData::StopNetwork() { YARV_HOTFIX_VOID("ClientTeamDungeonData.StopNetwork", this); }

}  // namespace yarv

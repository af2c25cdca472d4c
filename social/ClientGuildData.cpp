#include "social/ClientGuildData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientGuildData);

void ClientGuildData::Initialize() { YARV_HOTFIX_VOID("ClientGuildData.Initialize", this); }

void ClientGuildData::StopNetwork() { YARV_HOTFIX_VOID("ClientGuildData.StopNetwork", this); }

void ClientGuildData::StartNetWork() { YARV_HOTFIX_VOID("ClientGuildData.StartNetWork", this); }

}  // namespace yarv

#include "session/ClientTaskData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientTaskData);

void ClientTaskData::Initialize() { YARV_HOTFIX_VOID("ClientTaskData.Initialize", this); }

void ClientTaskData::StartNetwork() { YARV_HOTFIX_VOID("ClientTaskData.StartNetwork", this); }

void ClientTaskData::StopNetwork() { YARV_HOTFIX_VOID("ClientTaskData.StopNetwork", this); }

void ClientTaskData::UpdateAllInfo() { YARV_HOTFIX_VOID("ClientTaskData.UpdateAllInfo", this); }

}  // namespace yarv

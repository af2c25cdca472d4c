#include "profile/ClientActivityData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientActivityData);

void ClientActivityData::Initialize() { YARV_HOTFIX_VOID("ClientActivityData.Initialize", this); }

void ClientActivityData::StartNetwork() { YARV_HOTFIX_VOID("ClientActivityData.StartNetwork", this); }

void ClientActivityData::StopNetwork() { YARV_HOTFIX_VOID("ClientActivityData.StopNetwork", this); }

}  // namespace yarv

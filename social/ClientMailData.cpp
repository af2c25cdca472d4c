#include "social/ClientMailData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientMailData);

void ClientMailData::Initialize() { YARV_HOTFIX_VOID("ClientMailData.Initialize", this); }

void ClientMailData::StartNetwork() { YARV_HOTFIX_VOID("ClientMailData.StartNetwork", this); }

void ClientMailData::StopNetwork() { YARV_HOTFIX_VOID("ClientMailData.StopNetwork", this); }

}  // namespace yarv

#include "heroes/ClientRedDotData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRedDotData);

void ClientRedDotData::Initialize() { YARV_HOTFIX_VOID("ClientRedDotData.Initialize", this); }

void ClientRedDotData::StartNetwork() { YARV_HOTFIX_VOID("ClientRedDotData.StartNetwork", this); }

void ClientRedDotData::StopNetwork() { YARV_HOTFIX_VOID("ClientRedDotData.StopNetwork", this); }

}  // namespace yarv

#include "session/ClientVipSystemData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientVipSystemData);

void ClientVipSystemData::Initialize() { YARV_HOTFIX_VOID("ClientVipSystemData.Initialize", this); }

void ClientVipSystemData::StartNetwork() { YARV_HOTFIX_VOID("ClientVipSystemData.StartNetwork", this); }

void ClientVipSystemData::StopNetwork() { YARV_HOTFIX_VOID("ClientVipSystemData.StopNetwork", this); }

}  // namespace yarv

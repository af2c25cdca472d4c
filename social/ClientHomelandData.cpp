/*
 * Registers the homeland cache type; its start, stop, initialise and update hooks each hold a
 * hot-fix macro alone and keep no state of their own.
 */
#include "social/ClientHomelandData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientHomelandData);

void ClientHomelandData::Initialize() { YARV_HOTFIX_VOID("ClientHomelandData.Initialize", this); }

void ClientHomelandData::StartNetwork() { YARV_HOTFIX_VOID("ClientHomelandData.StartNetwork", this); }

void ClientHomelandData::StopNetwork() { YARV_HOTFIX_VOID("ClientHomelandData.StopNetwork", this); }

void ClientHomelandData::UpdateAllInfo() { YARV_HOTFIX_VOID("ClientHomelandData.UpdateAllInfo", this); }

}  // namespace yarv

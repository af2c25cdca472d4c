/*
 * Registers the friend cache type and gives its lifecycle hooks bodies made of a hot-fix macro
 * alone; none of them stores or requests data itself.
 */
#include "social/ClientFriendData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientFriendData);

void ClientFriendData::Initialize() { YARV_HOTFIX_VOID("ClientFriendData.Initialize", this); }

void ClientFriendData::StartNetwork() { YARV_HOTFIX_VOID("ClientFriendData.StartNetwork", this); }

void ClientFriendData::StopNetwork() { YARV_HOTFIX_VOID("ClientFriendData.StopNetwork", this); }

void ClientFriendData::UpdateAllInfo() { YARV_HOTFIX_VOID("ClientFriendData.UpdateAllInfo", this); }

}  // namespace yarv

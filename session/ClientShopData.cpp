#include "session/ClientShopData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientShopData);

void ClientShopData::Initialize() { YARV_HOTFIX_VOID("ClientShopData.Initialize", this); }

void ClientShopData::StopNetwork() { YARV_HOTFIX_VOID("ClientShopData.StopNetwork", this); }

void ClientShopData::StartNetWork() { YARV_HOTFIX_VOID("ClientShopData.StartNetWork", this); }

}  // namespace yarv

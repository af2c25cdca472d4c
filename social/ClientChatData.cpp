#include "social/ClientChatData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientChatData);

void ClientChatData::Initialize() { YARV_HOTFIX_VOID("ClientChatData.Initialize", this); }

void ClientChatData::ClearAllBuffer() { YARV_HOTFIX_VOID("ClientChatData.ClearAllBuffer", this); }

}  // namespace yarv

#include "social/ClientChatData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientChatData);

void ClientChatData::Initialize() { YARV_HOTFIX_VOID("ClientChatData.Initialize", this); }

void ClientChatData::ClearAllBuffer() {
  YARV_HOTFIX_VOID("ClientChatData.ClearAllBuffer", this);
  m_channels.clear();
}

void ClientChatData::AddChat(int32_t chatType, ChatMessage message) {
  YARV_HOTFIX_VOID("ClientChatData.AddChat", this, chatType);
  m_channels[chatType].messages.push_back(std::move(message));
}

std::vector<ClientChatData::ChatMessage> ClientChatData::GetNewChatList(int32_t chatType) {
  YARV_HOTFIX("ClientChatData.GetNewChatList", this, chatType);
  auto it = m_channels.find(chatType);
  if (it == m_channels.end()) return {};
  Channel& c = it->second;
  std::vector<ChatMessage> out(c.messages.begin() + static_cast<std::ptrdiff_t>(c.returned), c.messages.end());
  c.returned = c.messages.size();
  return out;
}

}  // namespace yarv

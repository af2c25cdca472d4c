#include "social/ChatManager.h"

#include "core/HotFix.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ChatManager);

namespace {
[[maybe_unused]] const bool kChatManagerSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.ChatStartNetwork = [] {
    if (auto* m = ChatManager::Instance()) m->StartNetwork();
  };
  slots.ChatStopNetwork = [] {
    if (auto* m = ChatManager::Instance()) m->StopNetwork();
  };
  slots.ChatJoinGuild = [](const std::string& guildName, const std::string& guildID) {
    if (auto* m = ChatManager::Instance()) (void)m->chatJoinGuild(guildName, guildID);
  };
  slots.ChatExitGuild = [] {
    if (auto* m = ChatManager::Instance()) (void)m->chatExitGuild();
  };
  slots.ChatJoinTeam = [](int32_t teamIndex) {
    auto* m = ChatManager::Instance();
    return m && m->chatJoinTeam(teamIndex);
  };
  slots.ChatExitTeam = [] {
    auto* m = ChatManager::Instance();
    return m && m->chatExitTeam();
  };
  return true;
}();
}  // namespace

void ChatManager::Initialize() { YARV_HOTFIX_VOID("ChatManager.Initialize", this); }

void ChatManager::StartNetwork() { YARV_HOTFIX_VOID("ChatManager.StartNetwork", this); }

void ChatManager::StopNetwork() {
  YARV_HOTFIX_VOID("ChatManager.StopNetwork", this);
  if (m_client) m_client->close();
  m_client.reset();
}

ChatClient* ChatManager::Client() {
  YARV_HOTFIX("ChatManager.Client", this);
  return m_client.get();
}

void ChatManager::SetClient(std::unique_ptr<ChatClient> client) {
  YARV_HOTFIX_VOID("ChatManager.SetClient", this);
  m_client = std::move(client);
}

bool ChatManager::chatJoinGuild(const std::string& guildName, const std::string& guildID) {
  YARV_HOTFIX("ChatManager.chatJoinGuild", this, guildName, guildID);
  return m_client && m_client->chatJoinGuild(guildName, guildID);
}

bool ChatManager::chatExitGuild() {
  YARV_HOTFIX("ChatManager.chatExitGuild", this);
  return m_client && m_client->chatExitGuild();
}

bool ChatManager::chatJoinTeam(int32_t teamIndex) {
  YARV_HOTFIX("ChatManager.chatJoinTeam", this, teamIndex);
  return m_client && m_client->chatJoinTeam(teamIndex);
}

bool ChatManager::chatExitTeam() {
  YARV_HOTFIX("ChatManager.chatExitTeam", this);
  return m_client && m_client->chatExitTeam();
}

}  // namespace yarv

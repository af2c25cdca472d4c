#pragma once
// The chat manager. A start-up skeleton: it keeps the chat-server client that is set on it and
// tells it of guild changes and of the team room's channel; it does not log in to the chat
// server yet.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "net/ChatClient.h"

namespace yarv {

class ChatManager : public Singleton<ChatManager> {
 public:
  static constexpr std::string_view kTypeName = "ChatManager";

  void Initialize() override;
  // Subscribes to the game-server client's chat-address reply (not yet).
  void StartNetwork();
  // Drops the chat-server client.
  void StopNetwork();
  // The chat-server client, or null.
  ChatClient* Client();
  void SetClient(std::unique_ptr<ChatClient> client);
  // Through the chat-server client; false when there is none or the send failed.
  bool chatJoinGuild(const std::string& guildName, const std::string& guildID);
  bool chatExitGuild();
  // The team channel: the room's index as the team id; false when there is no chat-server
  // client or the send failed.
  bool chatJoinTeam(int32_t teamIndex);
  bool chatExitTeam();

 private:
  std::unique_ptr<ChatClient> m_client;
};

}  // namespace yarv

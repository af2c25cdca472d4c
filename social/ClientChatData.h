#pragma once
// The cache of the chat messages. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientChatData : public Singleton<ClientChatData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientChatData";

  void Initialize() override;
  // One received message as the panels read it.
  struct ChatMessage {
    std::string FromUUID;
    std::string Content;
  };

  // The game id used by the chat cache.
  int32_t GameId = 0;

  // Empties the chat message buffers.
  void ClearAllBuffer();
  // Appends a received message to the channel's buffer.
  void AddChat(int32_t chatType, ChatMessage message);
  // The messages of that channel not returned by the previous call (all of them on the first).
  [[nodiscard]] std::vector<ChatMessage> GetNewChatList(int32_t chatType);

 private:
  struct Channel {
    std::vector<ChatMessage> messages;
    size_t returned = 0;
  };
  std::map<int32_t, Channel> m_channels;
};

}  // namespace yarv

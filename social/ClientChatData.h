#pragma once
// The cache of the chat messages. A start-up skeleton: its session hooks subscribe to nothing yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientChatData : public Singleton<ClientChatData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientChatData";

  void Initialize() override;
  // Empties the chat message buffers.
  void ClearAllBuffer();
};

}  // namespace yarv

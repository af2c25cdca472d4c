#pragma once
// The service of chat. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class ChatService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ChatService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

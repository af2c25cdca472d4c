#pragma once
// The service of friends. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class FriendService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FriendService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The service of the player. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class PlayerService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.PlayerService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

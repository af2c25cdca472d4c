#pragma once
// The service of the creation of the player's role. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class CreateRoleService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.CreateRoleService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

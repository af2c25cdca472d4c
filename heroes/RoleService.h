#pragma once
// The service of the heroes. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class RoleService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.RoleService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

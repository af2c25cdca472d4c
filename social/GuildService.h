#pragma once
// The service of guilds. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class GuildService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GuildService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

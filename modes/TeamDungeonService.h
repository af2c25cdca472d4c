#pragma once
// The service of team dungeons. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class TeamDungeonService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.TeamDungeonService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

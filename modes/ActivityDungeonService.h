#pragma once
// The service of activity dungeons: it has no handlers of its own.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class ActivityDungeonService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ActivityDungeonService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The service of dungeon information. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class DungeonInfoService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.DungeonInfoService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The service of the runner stretches of dungeons. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class Parkour2DService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.Parkour2DService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The service of the ladder. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class LadderService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.LadderService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

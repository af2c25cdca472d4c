#pragma once
// The service of the time-limited activities. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class ActivitService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ActivitService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The service of the runner race. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class AIParkourService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AIParkourService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

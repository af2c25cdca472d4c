#pragma once
// The service of the inheritance between giants. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class GorunInheritService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GorunInheritService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

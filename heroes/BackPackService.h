#pragma once
// The service of the backpack. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class BackPackService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.BackPackService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

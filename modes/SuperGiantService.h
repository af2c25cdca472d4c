#pragma once
// The service of the giant boss challenge. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class SuperGiantService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SuperGiantService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

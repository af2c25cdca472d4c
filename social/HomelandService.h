#pragma once
// The service of the homeland. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class HomelandService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.HomelandService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The service of the endless tower. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class EndlessTowerService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.EndlessTowerService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

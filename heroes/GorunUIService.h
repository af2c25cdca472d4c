#pragma once
// The service of the screens of the giants. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class GorunUIService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GorunUIService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

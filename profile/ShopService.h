#pragma once
// The service of the shops. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class ShopService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ShopService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

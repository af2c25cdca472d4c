#pragma once
// The service of the VIP level. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class VipSystemService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.VipSystemService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

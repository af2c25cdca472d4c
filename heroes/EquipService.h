#pragma once
// The service of equipment. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class EquipService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.EquipService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

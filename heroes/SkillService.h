#pragma once
// The service of skills. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class SkillService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SkillService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

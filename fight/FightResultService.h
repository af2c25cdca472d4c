#pragma once
// The service of fight results. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class FightResultService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FightResultService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

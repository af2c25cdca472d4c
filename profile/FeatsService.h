#pragma once
// The service of feats. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class FeatsService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FeatsService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

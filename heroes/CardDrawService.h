#pragma once
// The service of card draws. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class CardDrawService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.CardDrawService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

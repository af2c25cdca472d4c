#pragma once
// The service of the search-and-stronghold map. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class SurveyService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurveyService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

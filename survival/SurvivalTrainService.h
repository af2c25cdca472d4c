#pragma once
// The service of survival training. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::SurvivalTraining {

class SurvivalTrainService final : public YarvGame::BaseService {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurvivalTrainService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::SurvivalTraining

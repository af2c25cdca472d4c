#pragma once
// The service of mail. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class MailService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.MailService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

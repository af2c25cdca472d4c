#pragma once
// The service of the chapters of the story dungeons. It subscribes to nothing yet.

#include <string_view>

#include "session/BaseService.h"

namespace yarv::YarvGame {

class ChapterService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ChapterService";

  void registerEvent() override;
  void unregisterEvent() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The story player of the game modes, created when the login state is left.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class StorylineManager : public Singleton<StorylineManager> {
 public:
  static constexpr std::string_view kTypeName = "StorylineManager";

  void Initialize() override;
};

}  // namespace yarv

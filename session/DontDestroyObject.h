#pragma once
// A component that keeps its scene object alive across scene loads.

#include <string_view>

#include "engine/Component.h"

namespace yarv::YarvGame {

class DontDestroyObject final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.DontDestroyObject";

  void OnCreate() override;
};

}  // namespace yarv::YarvGame

#pragma once
// The off-screen hero display: one object kept across scenes, parked far outside any scene,
// created on first use.

#include <string_view>

#include "frame/GameModule.h"

namespace yarv {

class FittingRoom : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FittingRoom";

  // The display, created when missing.
  static FittingRoom* Instance();
};

}  // namespace yarv

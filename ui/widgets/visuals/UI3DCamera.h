#pragma once
// The shared UI 3D camera's component. For now it holds the number of open panels that show
// their canvas through that camera (RequestCount, 0 at start); the camera is meant to be on
// while the count is above 0.

#include <cstdint>
#include <string_view>

#include "frame/GameModule.h"

namespace yarv {

class UI3DCamera : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UI3DCamera";

  static int32_t RequestCount();
  static void SetRequestCount(int32_t value);
};

}  // namespace yarv

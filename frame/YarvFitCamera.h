#pragma once
// Fits the camera on its own object to the design aspect when it is created.

#include <string_view>

#include "engine/Component.h"

namespace yarv {

class YarvFitCamera : public engine::Cloneable<YarvFitCamera> {
 public:
  static constexpr std::string_view kTypeName = "YarvFitCamera";

  explicit YarvFitCamera(bool fitYarvTop = true) : m_fitYarvTop(fitYarvTop) {}

  // Also size the border bars of the top camera.
  bool m_fitYarvTop = true;

 protected:
  void OnCreate() override;
};

}  // namespace yarv

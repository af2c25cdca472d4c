#pragma once
// The stand-in of a 2D skeletal-animation UI graphic: it keeps its starting animation and the
// animation it plays, and records each re-initialisation. Nothing is drawn or animated
// headless. Template component "engine.SkeletonGraphic", fields startingAnimation (text) and
// startingLoop (bool).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

namespace engine {

class SkeletonGraphic : public Cloneable<SkeletonGraphic, Graphic> {
 public:
  std::string startingAnimation;
  bool startingLoop = true;

  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("startingAnimation", &SkeletonGraphic::startingAnimation),
                           JsonField("startingLoop", &SkeletonGraphic::startingLoop));
  }

  // Drops the current animation and starts startingAnimation (none when empty).
  void Initialize(bool overwrite);
  // The animation it plays ("" for none): startingAnimation until the first Initialize, then
  // the one that Initialize started.
  const std::string& CurrentAnimation() const { return m_initializeCount > 0 ? m_current : startingAnimation; }
  // How many times Initialize ran.
  int32_t InitializeCount() const { return m_initializeCount; }

 private:
  std::string m_current;
  int32_t m_initializeCount = 0;
};

}  // namespace engine

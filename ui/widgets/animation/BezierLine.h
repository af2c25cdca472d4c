#pragma once
// Moves a point along a cubic curve from where that point starts, past its own object, to an
// end object: one sample point per frame once started. Main thread only.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv {

class BezierLine : public engine::Cloneable<BezierLine> {
 public:
  static constexpr std::string_view kTypeName = "BezierLine";

  // The moving point (its own transform when none is set) and the end point.
  engine::Ref<engine::Transform> mStartPos;
  engine::Ref<engine::Transform> mToPos;
  int32_t mPointNumber = 20;
  bool mCanMove = false;
  int32_t mPointIndex = 1;
  // The sampled curve, from the start to the end point, and where the start was at Init.
  std::vector<engine::Vec3> mPoints;
  engine::Vec3 mStartPosition{0, 0, 0};

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mPointNumber", &BezierLine::mPointNumber));
  }

  BezierLine() = default;
  BezierLine(const BezierLine& other)
      : Cloneable(other), mToPos(other.mToPos), mPointNumber(other.mPointNumber) {}

  // Remembers the start's world position and samples the curve: the control points lie a third
  // of the way from its own position towards the start and towards the end point. No end
  // point: no curve.
  void Init();
  // The point starts along the curve (next frame on).
  void StartMove();
  // The point goes back to where it was at Init and stops; the walk restarts at index 1.
  void Reset();

 protected:
  void OnUpdate() override;

 private:
  engine::Transform* Mover() const;
};

}  // namespace yarv

#pragma once
// The path of the search map's camera: a chain of cubic Bezier curves whose control points lie
// in the object's own space (0 and every third point are curve ends, the others handles).
// Progress t from 0 to 1 spreads evenly over the curves and is clamped. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class BezierSpline : public engine::Cloneable<BezierSpline, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "BezierSpline";

  // 3 x curves + 1 points; fewer than 4 make no curve.
  std::vector<engine::Vec3> points;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("points", &BezierSpline::points)); }

  [[nodiscard]] int32_t CurveCount() const;
  // The world-space point at progress t; the object's position without a curve.
  [[nodiscard]] engine::Vec3 GetPoint(float t) const;
  // The normalised world-space direction at progress t; zero without a curve.
  [[nodiscard]] engine::Vec3 GetDirection(float t) const;
  // The control point, in the object's space; zero for an index out of range.
  [[nodiscard]] engine::Vec3 GetControlPoint(int32_t index) const;
  // Sets a control point; a curve end takes its neighbouring handles along by the same offset.
  // Nothing for an index out of range.
  void SetControlPoint(int32_t index, engine::Vec3 point);
};

}  // namespace yarv

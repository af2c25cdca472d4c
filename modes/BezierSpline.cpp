/*
 * Evaluates a chain of cubic Bezier curves and edits its control points. GetPoint and GetDirection
 * both pass through Locate, which turns overall progress into a curve's first point and a local
 * parameter, then weigh that curve's four points in object space and convert to world space last.
 * Neighbouring curves share an end point, so a new curve adds three points.
 */
#include "modes/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(BezierSpline);

namespace {
// The first point of the curve of progress t and the parameter within it; false without a curve.
bool Locate(const std::vector<engine::Vec3>& points, float t, size_t& first, float& u) {
  // Seven points give (7 - 1) / 3 = 2 curves; points left over after the last full curve are
  // ignored.
  const size_t curves = points.size() < 4 ? 0 : (points.size() - 1) / 3;
  if (curves == 0) return false;
  if (!(t > 0)) t = 0;  // NaN as 0
  if (t >= 1) {
    first = (curves - 1) * 3;
    u = 1;
    return true;
  }
  const float scaled = t * static_cast<float>(curves);
  // With 2 curves, t = 0.75 scales to 1.5: index 1, first point 3, u = 0.5. The min guards against
  // the product rounding up to the curve count.
  const size_t index = std::min(static_cast<size_t>(scaled), curves - 1);
  first = index * 3;
  u = scaled - static_cast<float>(index);
  return true;
}
}  // namespace

int32_t BezierSpline::CurveCount() const {
  YARV_HOTFIX("BezierSpline.CurveCount", this);
  return points.size() < 4 ? 0 : static_cast<int32_t>((points.size() - 1) / 3);
}

engine::Vec3 BezierSpline::GetPoint(float t) const {
  YARV_HOTFIX("BezierSpline.GetPoint", this, t);
  size_t i = 0;
  float u = 0;
  const engine::Transform* self = GetTransform();
  if (!Locate(points, t, i, u)) return self->Position();
  const float v = 1 - u;
  const engine::Vec3 local = points[i] * (v * v * v) + points[i + 1] * (3 * v * v * u) +
                             points[i + 2] * (3 * v * u * u) + points[i + 3] * (u * u * u);
  return self->TransformPoint(local);
}

engine::Vec3 BezierSpline::GetDirection(float t) const {
  YARV_HOTFIX("BezierSpline.GetDirection", this, t);
  size_t i = 0;
  float u = 0;
  if (!Locate(points, t, i, u)) return {};
  const float v = 1 - u;
  const engine::Vec3 derivative = (points[i + 1] - points[i]) * (3 * v * v) +
                                  (points[i + 2] - points[i + 1]) * (6 * v * u) +
                                  (points[i + 3] - points[i + 2]) * (3 * u * u);
  const engine::Transform* self = GetTransform();
  // Subtracting the position cancels the translation that TransformPoint adds, leaving the
  // derivative rotated and scaled.
  const engine::Vec3 velocity = self->TransformPoint(derivative) - self->Position();
  const float length = velocity.Magnitude();
  return length > 0 && std::isfinite(length) ? velocity / length : engine::Vec3{};
}

engine::Vec3 BezierSpline::GetControlPoint(int32_t index) const {
  YARV_HOTFIX("BezierSpline.GetControlPoint", this, index);
  return index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)] : engine::Vec3{};
}

void BezierSpline::SetControlPoint(int32_t index, engine::Vec3 point) {
  YARV_HOTFIX_VOID("BezierSpline.SetControlPoint", this, index, point);
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return;
  const auto i = static_cast<size_t>(index);
  if (i % 3 == 0) {
    // The offset is taken before the end point is overwritten at the bottom.
    const engine::Vec3 delta = point - points[i];
    if (i > 0) points[i - 1] = points[i - 1] + delta;
    if (i + 1 < points.size()) points[i + 1] = points[i + 1] + delta;
  }
  points[i] = point;
}

}  // namespace yarv

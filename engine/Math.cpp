#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

Quat AxisAngle(Vec3 axis, float radians) {
  const float s = std::sin(radians / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
}

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  return d;
}
}  // namespace

Quat Quat::Euler(Vec3 d) {
  // Applied about z first, then x, then y.
  return AxisAngle({0, 1, 0}, d.y * kDeg2Rad) * AxisAngle({1, 0, 0}, d.x * kDeg2Rad) *
         AxisAngle({0, 0, 1}, d.z * kDeg2Rad);
}

Quat Quat::LookRotation(Vec3 f) {
  const float len = f.Magnitude();
  if (!(len > 0) || !std::isfinite(len)) return Identity();
  f = f / len;
  const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
  const float yaw = std::atan2(f.x, f.z);
  return Euler({pitch * kRad2Deg, yaw * kRad2Deg, 0});
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler() for the y-x-z composition.
  const float sinX = 2 * (w * x - y * z);
  float ex, ey, ez;
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(std::numbers::pi_v<float> / 2, sinX);
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

}  // namespace engine

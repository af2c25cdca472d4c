/*
 * Implements the rotation, box and matrix operations that are too long for inline definitions.
 * Angles enter and leave in degrees and are converted to radians inside. Rotations and matrices
 * act on column vectors, so in a product the right-hand factor applies first.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

// The axis must have unit length for the result to be a unit quaternion.
Quat AxisAngle(Vec3 axis, float radians) {
  const float s = std::sin(radians / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
}

// fmod keeps the sign of its argument, so negative remainders are lifted by a turn: -90 becomes
// 270 and 450 becomes 90.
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
  // Written as a negated test so that a NaN length is caught as well.
  if (!(len > 0) || !std::isfinite(len)) return Identity();
  f = f / len;
  // A positive turn about x tips +z downwards, hence the minus: looking straight up is a pitch of
  // -90. The clamp keeps a rounding excess over 1 from making asin return NaN.
  const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
  const float yaw = std::atan2(f.x, f.z);
  return Euler({pitch * kRad2Deg, yaw * kRad2Deg, 0});
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler() for the y-x-z composition.
  const float sinX = 2 * (w * x - y * z);
  float ex, ey, ez;
  // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same line and
  // cannot be told apart. The whole turn is then given to y and z is set to 0.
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

// Joins the boxes by their corners and converts back: -1..1 and 2..4 on an axis give -1..4, so
// centre 1.5 and extent 2.5.
void Box::Encapsulate(const Box& other) {
  const Vec3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
  const Vec3 lo{std::fmin(a.x, c.x), std::fmin(a.y, c.y), std::fmin(a.z, c.z)};
  const Vec3 hi{std::fmax(b.x, d.x), std::fmax(b.y, d.y), std::fmax(b.z, d.z)};
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

Matrix4x4 Matrix4x4::TRS(Vec3 t, Quat r, Vec3 s) {
  Matrix4x4 out;
  // Each column is where a unit step along that local axis ends up after scaling and rotating.
  const Vec3 axes[3] = {r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}, r * Vec3{0, 0, s.z}};
  for (int col = 0; col < 3; ++col) {
    out.m[0][col] = axes[col].x;
    out.m[1][col] = axes[col].y;
    out.m[2][col] = axes[col].z;
  }
  out.m[0][3] = t.x;
  out.m[1][3] = t.y;
  out.m[2][3] = t.z;
  return out;
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
  return MultiplyVector(p) + Vec3{m[0][3], m[1][3], m[2][3]};
}

Vec3 Matrix4x4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      out.m[i][j] = sum;
    }
  return out;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // The 3 x 3 part by its adjugate; the translation follows.
  const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
              h = m[2][1], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  Matrix4x4 out;
  // Dividing a column by its squared length inverts its scale: length 2 yields a row of length
  // 0.5, and a zero column yields a zero row. This relies on perpendicular columns, which TRS
  // produces for a unit rotation.
  if (det == 0 || !std::isfinite(det)) {
    // Singular: invert each column's length along its own axis where it has one.
    for (int k = 0; k < 3; ++k) {
      const Vec3 col{m[0][k], m[1][k], m[2][k]};
      const float len2 = Vec3::Dot(col, col);
      for (int r = 0; r < 3; ++r) out.m[k][r] = len2 > 0 ? (r == 0 ? col.x : r == 1 ? col.y : col.z) / len2 : 0;
    }
  } else {
    const float inv = 1.0f / det;
    out.m[0][0] = A * inv;
    out.m[0][1] = -(b * i - c * h) * inv;
    out.m[0][2] = (b * f - c * e) * inv;
    out.m[1][0] = B * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[1][2] = -(a * f - c * d) * inv;
    out.m[2][0] = C * inv;
    out.m[2][1] = -(a * h - b * g) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
  }
  // Undoing q = A * p + t gives p = A⁻¹ * q - A⁻¹ * t, so the offset is the old translation run
  // through the new 3 x 3 part. With scale 2 and translation 4 it is -2.
  const Vec3 t = out.MultiplyVector({m[0][3], m[1][3], m[2][3]});
  out.m[0][3] = -t.x;
  out.m[1][3] = -t.y;
  out.m[2][3] = -t.z;
  return out;
}

}  // namespace engine

#pragma once
// Small vector and rotation helpers of the fight cameras and the runner's movement.

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace yarv::ViewMath {

inline float Clamp01(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }
inline engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude(); }
// The unit vector along v; zero for a (nearly) zero vector.
inline engine::Vec3 Normalized(engine::Vec3 v) {
  const float m = v.Magnitude();
  return m > 1e-5f ? v / m : engine::Vec3{};
}
inline engine::Quat Normalized(engine::Quat q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? engine::Quat{q.x / n, q.y / n, q.z / n, q.w / n} : engine::Quat::Identity();
}
// The normalised component-wise lerp of two rotations, the shorter way, t clamped to [0, 1].
inline engine::Quat Nlerp(engine::Quat a, engine::Quat b, float t) {
  t = Clamp01(t);
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float s = dot < 0 ? -1.0f : 1.0f;
  return Normalized({a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                     a.w + (s * b.w - a.w) * t});
}
// The rotation that turns the direction `from` into `to`.
inline engine::Quat FromToRotation(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 a = Normalized(from), b = Normalized(to);
  const float d = engine::Vec3::Dot(a, b);
  if (d > 0.999999f) return engine::Quat::Identity();
  if (d < -0.999999f) {
    engine::Vec3 axis = engine::Vec3::Cross({1, 0, 0}, a);
    if (axis.Magnitude() < 1e-4f) axis = engine::Vec3::Cross({0, 1, 0}, a);
    axis = Normalized(axis);
    return {axis.x, axis.y, axis.z, 0};
  }
  const engine::Vec3 c = engine::Vec3::Cross(a, b);
  return Normalized(engine::Quat{c.x, c.y, c.z, 1 + d});
}
inline engine::Vec3 Forward(const engine::Transform* t) { return t->Rotation() * engine::Vec3{0, 0, 1}; }
inline engine::Vec3 Up(const engine::Transform* t) { return t->Rotation() * engine::Vec3{0, 1, 0}; }
// Turns the transform's forward axis towards a world point (nothing when it is the position).
inline void LookAt(engine::Transform* t, engine::Vec3 point) {
  const engine::Vec3 d = point - t->Position();
  if (d.Magnitude() > 1e-6f) t->SetRotation(engine::Quat::LookRotation(d));
}

}  // namespace yarv::ViewMath

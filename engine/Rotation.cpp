#include "engine/Rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace engine::Rotation {

namespace {
float Clamp01(float t) { return t >= 0 ? (t <= 1 ? t : 1) : 0; }  // NaN fails both tests: 0

Vec3 Unit(Vec3 v, bool& ok) {
  const float m = v.Magnitude();
  ok = m > 1e-6f && std::isfinite(m);
  return ok ? v / m : Vec3{};
}
}  // namespace

Quat Normalized(Quat q) {
  const float n = std::sqrt(Dot(q, q));
  if (!(n > 0) || !std::isfinite(n)) return Quat::Identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  bool ok = false;
  const Vec3 f = Unit(forward, ok);
  if (!ok) return Quat::Identity();
  const Vec3 r = Unit(Vec3::Cross(up, f), ok);
  if (!ok) return Quat::LookRotation(forward);
  const Vec3 u = Vec3::Cross(f, r);
  // The rotation whose matrix has the columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
  }
  return Normalized(q);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  bool okA = false, okB = false;
  const Vec3 a = Unit(from, okA), b = Unit(to, okB);
  if (!okA || !okB) return Quat::Identity();
  const float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return Quat::Identity();
  if (d < -0.999999f) {
    // Half a turn about an axis perpendicular to a.
    bool ok = false;
    Vec3 axis = Unit(Vec3::Cross({1, 0, 0}, a), ok);
    if (!ok) axis = Unit(Vec3::Cross({0, 1, 0}, a), ok);
    return {axis.x, axis.y, axis.z, 0};
  }
  const Vec3 c = Vec3::Cross(a, b);
  return Normalized({c.x, c.y, c.z, 1 + d});
}

Quat Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  const float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Normalized({a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                     a.w + (s * b.w - a.w) * t});
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Normalized({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

void LookAt(Transform* transform, Vec3 point, Vec3 worldUp) {
  if (!transform) return;
  const Vec3 d = point - transform->Position();
  if (!(d.Magnitude() > 1e-6f)) return;
  transform->SetRotation(LookRotation(d, worldUp));
}

}  // namespace engine::Rotation

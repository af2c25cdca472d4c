#pragma once
// Rotation helpers beyond the quaternion's own product, inverse and Euler conversions: look and
// from-to rotations, clamped interpolations, and turning a transform towards a point.

#include "engine/Math.h"

namespace engine {

class Transform;

namespace Rotation {

inline constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The unit quaternion along q; identity for an all-zero (or non-finite) one.
Quat Normalized(Quat q);
// The rotation whose forward axis (+z) points along `forward` and whose up axis lies in the
// plane of `forward` and `up`; identity for a zero forward, Quat::LookRotation (upright) for an
// up along the forward axis.
Quat LookRotation(Vec3 forward, Vec3 up);
// The shortest rotation that turns the direction `from` into `to`; identity when either is zero.
Quat FromToRotation(Vec3 from, Vec3 to);
// Spherical interpolation the shorter way, t clamped to [0, 1] (NaN as 0).
Quat Slerp(Quat a, Quat b, float t);
// Component-wise interpolation the shorter way, normalised, t clamped to [0, 1] (NaN as 0).
Quat Lerp(Quat a, Quat b, float t);
// Turns the transform's forward axis towards a world point, its up axis towards `worldUp`;
// nothing for a null transform or when the point is the transform's own position.
void LookAt(Transform* transform, Vec3 point, Vec3 worldUp = {0, 1, 0});

}  // namespace Rotation
}  // namespace engine

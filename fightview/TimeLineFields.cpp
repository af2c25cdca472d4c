/*
 * Converts the vector and rotation fields of authored nodes to and from JSON. Each reader works on
 * a local value and assigns the output only on success, so a refused value leaves the caller's
 * field as it was.
 */
#include "fightview/TimeLineFields.h"

#include <cmath>

#include "core/HotFix.h"

namespace yarv {

bool NodeVec3::FromJson(const engine::JsonValue& j, NodeVec3& out, std::string& error) {
  YARV_HOTFIX("NodeVec3.FromJson", j, &out, &error);
  engine::Vec3 v;
  if (!engine::ReadVec3(j, v, error)) return false;
  out = v;
  return true;
}

engine::JsonValue NodeVec3::ToJson(const NodeVec3& v) {
  YARV_HOTFIX_AS(engine::JsonValue, "NodeVec3.ToJson", v);
  return engine::Vec3ToJson(v);
}

bool NodeQuat::FromJson(const engine::JsonValue& j, NodeQuat& out, std::string& error) {
  YARV_HOTFIX("NodeQuat.FromJson", j, &out, &error);
  engine::Quat q;
  if (!engine::ReadQuat(j, q, error)) return false;
  // A zero quaternion is no rotation at all; others are brought to unit length.
  const double len = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
  // The comparison is negated so that a NaN length fails too. [0, 0, 0, 2] has length 2 and is
  // stored as [0, 0, 0, 1].
  if (!(len > 1e-6) || !std::isfinite(len)) {
    error = "a rotation of non-zero length";
    return false;
  }
  const auto f = static_cast<float>(len);
  out = engine::Quat{q.x / f, q.y / f, q.z / f, q.w / f};
  return true;
}

engine::JsonValue NodeQuat::ToJson(const NodeQuat& q) {
  YARV_HOTFIX_AS(engine::JsonValue, "NodeQuat.ToJson", q);
  return engine::QuatToJson(q);
}

}  // namespace yarv

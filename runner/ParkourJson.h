#pragma once
// The reading rules of a runner level, once for both JSON readers: the object-model reader
// (engine::JsonValue, which pairs with the writer) and the node-tree reader (engine::JsonNode).
// Every reading operation of the level's classes is written once as a template over the
// document type J, so both overloads read the same keys by the same rules:
//
//   - a scalar's text is parsed: an integer is a decimal number without a fraction that fits
//     int32, a float a decimal number with "." that fits a float, so "12" reads as 12;
//   - booleans are JSON booleans, names and template names JSON strings;
//   - a transform is {"pos": [x, y, z], "ro": [x, y, z, w]}, both required, the quaternion not
//     of length 0.
//
// The writer's floats are the shortest text that reads back to the same float.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/InvariantNumber.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace yarv::ParkourJson {

using engine::JsonNode;
using engine::JsonValue;

// --- the document access of each reader ---
inline const JsonValue* Member(const JsonValue& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}
inline const JsonNode* Member(const JsonNode& obj, std::string_view key) { return obj.Get(key); }

inline bool IsArray(const JsonValue& v) { return v.is_array(); }
inline bool IsArray(const JsonNode& v) { return v.IsArray(); }
inline bool IsObject(const JsonValue& v) { return v.is_object(); }
inline bool IsObject(const JsonNode& v) { return v.IsObject(); }
inline size_t Count(const JsonValue& v) { return v.is_array() ? v.size() : 0; }
inline size_t Count(const JsonNode& v) { return v.IsArray() ? v.Count() : 0; }
inline const JsonValue* At(const JsonValue& v, size_t i) { return v.is_array() && i < v.size() ? &v[i] : nullptr; }
inline const JsonNode* At(const JsonNode& v, size_t i) { return v.IsArray() ? v.At(i) : nullptr; }

// The text of a number or a string; none for anything else.
inline std::optional<std::string> ScalarText(const JsonValue& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_float()) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v.get<double>());
    return std::string(buf, r.ptr);
  }
  return std::nullopt;
}
inline std::optional<std::string> ScalarText(const JsonNode& v) {
  if (v.kind == JsonNode::Kind::Number || v.kind == JsonNode::Kind::String) return v.text;
  return std::nullopt;
}

inline std::optional<bool> Bool(const JsonValue& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}
inline std::optional<bool> Bool(const JsonNode& v) {
  if (v.kind != JsonNode::Kind::Bool) return std::nullopt;
  return v.text == "true";
}

inline std::optional<std::string> String(const JsonValue& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}
inline std::optional<std::string> String(const JsonNode& v) {
  if (v.kind != JsonNode::Kind::String) return std::nullopt;
  return v.text;
}

// --- the shared rules ---
inline std::optional<int32_t> IntOfText(std::string_view s) {
  double d = 0;
  const char* end = s.data() + s.size();
  const auto [p, ec] = InvariantFromChars(s.data(), end, d);
  if (s.empty() || ec != std::errc() || p != end || !std::isfinite(d) || d != std::trunc(d) ||
      std::fabs(d) > 2147483647.0)
    return std::nullopt;
  return static_cast<int32_t>(d);
}
// Through the nearest double, as the object-model reader holds every number, so both readers
// give the same float for any text.
inline std::optional<float> FloatOfText(std::string_view s) {
  double d = 0;
  const char* end = s.data() + s.size();
  const auto [p, ec] = InvariantFromChars(s.data(), end, d);
  if (s.empty() || ec != std::errc() || p != end || !(std::fabs(d) <= std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(d);
}

template <class J>
std::optional<int32_t> Int(const J* v) {
  if (!v) return std::nullopt;
  const auto s = ScalarText(*v);
  return s ? IntOfText(*s) : std::nullopt;
}
template <class J>
std::optional<float> Float(const J* v) {
  if (!v) return std::nullopt;
  const auto s = ScalarText(*v);
  return s ? FloatOfText(*s) : std::nullopt;
}
template <class J>
std::optional<std::string> StringAt(const J* v) {
  return v ? String(*v) : std::nullopt;
}
template <class J>
std::optional<bool> BoolAt(const J* v) {
  return v ? Bool(*v) : std::nullopt;
}

// An array of exactly n floats.
template <class J>
bool Floats(const J* v, size_t n, float* out) {
  if (!v || !IsArray(*v) || Count(*v) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    const auto f = Float(At(*v, i));
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}
template <class J>
bool Vec3Of(const J* v, engine::Vec3& out) {
  float p[3];
  if (!Floats(v, 3, p)) return false;
  out = {p[0], p[1], p[2]};
  return true;
}
template <class J>
bool QuatOf(const J* v, engine::Quat& out) {
  float r[4];
  if (!Floats(v, 4, r)) return false;
  const double n = double(r[0]) * r[0] + double(r[1]) * r[1] + double(r[2]) * r[2] + double(r[3]) * r[3];
  if (!(n > 1e-12) || !std::isfinite(n)) return false;
  out = {r[0], r[1], r[2], r[3]};
  return true;
}
// "pos" and "ro" of an object (a transform object or a placement kept directly in an object).
template <class J>
bool Placement(const J* obj, engine::Vec3& pos, engine::Quat& ro) {
  return obj && IsObject(*obj) && Vec3Of(Member(*obj, "pos"), pos) && QuatOf(Member(*obj, "ro"), ro);
}
// Places `t` from a transform object: the world position, then the world rotation. False (and
// nothing moved) for a malformed one.
template <class J>
bool DeserializeTransform(const J* json, engine::Transform* t) {
  engine::Vec3 pos;
  engine::Quat ro;
  if (!t || !Placement(json, pos, ro)) return false;
  t->SetPosition(pos);
  t->SetRotation(ro);
  return true;
}

// --- writing ---
inline JsonValue Number(float f) { return engine::detail::FloatAsDouble(f); }
inline JsonValue Vec(engine::Vec3 v) { return JsonValue::array({Number(v.x), Number(v.y), Number(v.z)}); }
inline JsonValue Quat(engine::Quat q) { return JsonValue::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)}); }
// {"pos", "ro"} of a transform's world placement.
inline JsonValue SerializeTransform(const engine::Transform* t) {
  JsonValue o = JsonValue::object();
  o["pos"] = Vec(t ? t->Position() : engine::Vec3{});
  o["ro"] = Quat(t ? t->Rotation() : engine::Quat{});
  return o;
}

}  // namespace yarv::ParkourJson

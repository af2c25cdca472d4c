/*
 * Holds the non-template half of the value conversions: the integer, number, string and boolean
 * readers that the templates in the header call, plus the conversions of vectors, quaternions and
 * colours. A reader checks the Lua type first, then the range, and reports a mismatch by throwing
 * ConversionError. Tables are read raw, field by field, so no metamethod runs. The readers leave
 * the script's own values unconverted on the stack, because map conversion calls them on live keys
 * in the middle of a lua_next walk.
 */
#include "engine/lua/LuaConvert.h"

#include <cmath>
#include <string>

#include "engine/lua/Lua.h"

namespace engine::lua {

namespace detail {

void ThrowExpected(lua_State* L, int idx, const char* expected) {
  throw ConversionError(std::string(expected) + " expected, got " + TypeNameAt(L, idx));
}

namespace {
// A float as an integer: truncated toward zero, or refused when not integral and `exact`.
bool FloatToInteger(double d, bool exact, double& out) {
  // NaN and the infinities have no integer value, so they are refused whether or not `exact` is
  // set.
  if (!std::isfinite(d)) return false;
  const double t = std::trunc(d);
  // 2.7 gives 2 normally but is refused as a table key, where truncation would let keys 2 and 2.7
  // collapse into one.
  if (exact && t != d) return false;
  out = t;
  return true;
}

[[noreturn]] void ThrowRange(lua_State* L, int idx) {
  // lua_tostring rewrites a number in place as a string, so it works on a pushed copy.
  lua_pushvalue(L, idx);
  const char* s = lua_tostring(L, -1);
  std::string text = s ? s : "?";
  lua_pop(L, 1);
  throw ConversionError("number " + text + " does not fit the integer type");
}
}  // namespace

int64_t ReadSigned(lua_State* L, int idx, int64_t lo, int64_t hi, bool exact) {
  // Testing the type itself refuses numeric strings: "5" is not taken as 5.
  if (lua_type(L, idx) != LUA_TNUMBER) ThrowExpected(L, idx, "number");
  // Integers skip the float path, since a double cannot represent every integer beyond 2^53.
  if (lua_isinteger(L, idx)) {
    const lua_Integer v = lua_tointeger(L, idx);
    if (v < lo || v > hi) ThrowRange(L, idx);
    return v;
  }
  double t = 0;
  if (!FloatToInteger(lua_tonumber(L, idx), exact, t)) ThrowRange(L, idx);
  // [-2^63, 2^63) holds every int64; narrower types are checked against their bounds.
  if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) ThrowRange(L, idx);
  // The cast is defined only for values inside the int64 range, so the test above has to come
  // first.
  const int64_t v = static_cast<int64_t>(t);
  if (v < lo || v > hi) ThrowRange(L, idx);
  return v;
}

uint64_t ReadUnsigned(lua_State* L, int idx, uint64_t hi, bool exact) {
  if (lua_type(L, idx) != LUA_TNUMBER) ThrowExpected(L, idx, "number");
  if (lua_isinteger(L, idx)) {
    const lua_Integer v = lua_tointeger(L, idx);
    if (v < 0 || static_cast<uint64_t>(v) > hi) ThrowRange(L, idx);
    return static_cast<uint64_t>(v);
  }
  double t = 0;
  if (!FloatToInteger(lua_tonumber(L, idx), exact, t)) ThrowRange(L, idx);
  // The test follows truncation, so -0.5 has become zero and reads as 0, while -1.0 is refused.
  if (t < 0 || t >= 18446744073709551616.0) ThrowRange(L, idx);
  const uint64_t v = static_cast<uint64_t>(t);
  if (v > hi) ThrowRange(L, idx);
  return v;
}

double ReadNumber(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TNUMBER) ThrowExpected(L, idx, "number");
  return lua_tonumber(L, idx);
}

std::string ReadString(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  size_t len = 0;
  if (type == LUA_TSTRING) {
    const char* s = lua_tolstring(L, idx, &len);
    // The explicit length keeps zero bytes inside the string.
    return std::string(s, len);
  }
  if (type == LUA_TNUMBER) {
    // A copy: converting in place would change a key under lua_next.
    CheckStack(L, 1);
    lua_pushvalue(L, idx);
    const char* s = lua_tolstring(L, -1, &len);
    // The text is copied before the pop, as Lua guarantees the pointer only while the string is on
    // the stack.
    std::string out(s, len);
    lua_pop(L, 1);
    return out;
  }
  ThrowExpected(L, idx, "string");
}

bool ReadBool(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TBOOLEAN) ThrowExpected(L, idx, "boolean");
  return lua_toboolean(L, idx) != 0;
}

void PushInteger(lua_State* L, int64_t v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }

void PushUnsigned(lua_State* L, uint64_t v) {
  if (v <= static_cast<uint64_t>(std::numeric_limits<lua_Integer>::max())) {
    lua_pushinteger(L, static_cast<lua_Integer>(v));
  } else {
    // Above 2^63 - 1 a cast to lua_Integer would turn negative; the float keeps the magnitude but
    // may round the low bits.
    lua_pushnumber(L, static_cast<lua_Number>(v));
  }
}

std::string KeyText(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    std::string s = ReadString(L, idx);
    if (s.size() > 64) s = s.substr(0, 64) + "...";
    // The quotes tell the string key "7" from the number key 7 in a message.
    return type == LUA_TSTRING ? "\"" + s + "\"" : s;
  }
  return TypeNameAt(L, idx);
}

void RawField(lua_State* L, int idx, const char* name) {
  // A relative index would shift once the name is pushed: -1 would then mean the name itself.
  idx = lua_absindex(L, idx);
  CheckStack(L, 2);
  lua_pushstring(L, name);
  lua_rawget(L, idx);
}

namespace {
// A missing or nil field gives `fallback`. The pushed field is popped on both the normal and the
// throwing path.
float FieldNumber(lua_State* L, int idx, const char* name, float fallback) {
  RawField(L, idx, name);
  float out = fallback;
  if (lua_type(L, -1) != LUA_TNIL) {
    try {
      out = Convert<float>::Get(L, -1);
    } catch (const ConversionError& e) {
      lua_pop(L, 1);
      throw ConversionError(std::string("field '") + name + "': " + e.what());
    }
  }
  lua_pop(L, 1);
  return out;
}

void SetNumber(lua_State* L, const char* name, float v) {
  lua_pushnumber(L, static_cast<lua_Number>(v));
  lua_setfield(L, -2, name);
}

void CheckTable(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TTABLE) ThrowExpected(L, idx, "table");
}
}  // namespace

}  // namespace detail

void Convert<Vec2>::Push(lua_State* L, const Vec2& v) {
  detail::CheckStack(L, 3);
  lua_createtable(L, 0, 2);
  detail::SetNumber(L, "x", v.x);
  detail::SetNumber(L, "y", v.y);
}
Vec2 Convert<Vec2>::Get(lua_State* L, int idx) {
  detail::CheckTable(L, idx);
  return {detail::FieldNumber(L, idx, "x", 0), detail::FieldNumber(L, idx, "y", 0)};
}

void Convert<Vec3>::Push(lua_State* L, const Vec3& v) {
  detail::CheckStack(L, 3);
  lua_createtable(L, 0, 3);
  detail::SetNumber(L, "x", v.x);
  detail::SetNumber(L, "y", v.y);
  detail::SetNumber(L, "z", v.z);
}
Vec3 Convert<Vec3>::Get(lua_State* L, int idx) {
  detail::CheckTable(L, idx);
  return {detail::FieldNumber(L, idx, "x", 0), detail::FieldNumber(L, idx, "y", 0), detail::FieldNumber(L, idx, "z", 0)};
}

void Convert<Quat>::Push(lua_State* L, const Quat& v) {
  detail::CheckStack(L, 3);
  lua_createtable(L, 0, 4);
  detail::SetNumber(L, "x", v.x);
  detail::SetNumber(L, "y", v.y);
  detail::SetNumber(L, "z", v.z);
  detail::SetNumber(L, "w", v.w);
}
Quat Convert<Quat>::Get(lua_State* L, int idx) {
  detail::CheckTable(L, idx);
  // w defaults to 1, so an empty table reads as the identity rotation (0, 0, 0, 1).
  return {detail::FieldNumber(L, idx, "x", 0), detail::FieldNumber(L, idx, "y", 0), detail::FieldNumber(L, idx, "z", 0),
          detail::FieldNumber(L, idx, "w", 1)};
}

void Convert<Color>::Push(lua_State* L, const Color& v) {
  detail::CheckStack(L, 3);
  lua_createtable(L, 0, 4);
  detail::SetNumber(L, "r", v.r);
  detail::SetNumber(L, "g", v.g);
  detail::SetNumber(L, "b", v.b);
  detail::SetNumber(L, "a", v.a);
}
Color Convert<Color>::Get(lua_State* L, int idx) {
  detail::CheckTable(L, idx);
  // Alpha defaults to 1, so {r=1} reads as opaque red.
  return {detail::FieldNumber(L, idx, "r", 0), detail::FieldNumber(L, idx, "g", 0), detail::FieldNumber(L, idx, "b", 0),
          detail::FieldNumber(L, idx, "a", 1)};
}

}  // namespace engine::lua

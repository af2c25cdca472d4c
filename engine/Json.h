#pragma once
// JSON of plain records by field name. A record lists its fields, in declaration order, with
// the member names that the JSON uses:
//
//   struct CInitSetting {
//     bool m_needUpdate = true;
//     std::vector<int32_t> ids;
//     static constexpr auto JsonFields() {
//       return std::make_tuple(engine::JsonField("m_needUpdate", &CInitSetting::m_needUpdate),
//                              engine::JsonField("ids", &CInitSetting::ids));
//     }
//   };
//   std::string text = engine::ToJson(setting);
//   std::string error;
//   if (!engine::FromJsonOverwrite(text, setting, error)) ... // setting unchanged
//
// Field types: bool, integers (range-checked), float and double, std::string, enumerations (as
// their numbers), std::vector of these, and nested records. Reading fills the members present
// in the text and keeps the others; members the record does not list are ignored. A member of
// the wrong type, a number out of range or malformed text fails the whole read, which then
// changes nothing.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using JsonValue = nlohmann::ordered_json;

// Texts longer than this are not parsed.
inline constexpr size_t kMaxJsonBytes = size_t{64} << 20;

template <class C, class M>
struct JsonFieldDesc {
  std::string_view name;
  M C::*member;
};

template <class C, class M>
constexpr JsonFieldDesc<C, M> JsonField(std::string_view name, M C::*member) {
  return {name, member};
}

template <class T>
concept JsonRecord = requires { T::JsonFields(); };

// A type with its own JSON form: static bool FromJson(const JsonValue&, T&, std::string& error)
// and static JsonValue ToJson(const T&). A field of type std::shared_ptr<T> reads null as none.
template <class T>
concept JsonCustom = requires(const JsonValue& j, T& out, std::string& error) {
  { T::FromJson(j, out, error) } -> std::same_as<bool>;
  { T::ToJson(out) } -> std::same_as<JsonValue>;
};

namespace detail {

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::bool_constant<JsonCustom<T>> {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

inline double FloatAsDouble(float f) {
  // The shortest text of the float, so that 0.1f is written as 0.1.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, res.ptr, d);
  return d;
}

template <class T>
JsonValue ToValue(const T& v) {
  if constexpr (JsonCustom<T>) {
    return T::ToJson(v);
  } else if constexpr (IsShared<T>::value) {
    return v ? ToValue(*v) : JsonValue();
  } else if constexpr (JsonRecord<T>) {
    JsonValue obj = JsonValue::object();
    std::apply([&](const auto&... f) { ((obj[std::string(f.name)] = ToValue(v.*(f.member))), ...); },
               T::JsonFields());
    return obj;
  } else if constexpr (IsVector<T>::value) {
    JsonValue arr = JsonValue::array();
    for (const auto& e : v) arr.push_back(ToValue(e));
    return arr;
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatAsDouble(v);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return v;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(v);
  } else {
    static_assert(sizeof(T) == 0, "unsupported JSON field type");
  }
}

template <class I>
bool IntegerFrom(const JsonValue& j, I& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const auto s = j.get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) || s > static_cast<int64_t>(std::numeric_limits<I>::max()))
        return false;
    } else {
      if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    }
    out = static_cast<I>(s);
    return true;
  }
  return false;
}

template <class T>
bool FromValue(const JsonValue& j, T& out, std::string& error, const std::string& where) {
  auto fail = [&](std::string_view expected) {
    error = "JSON member '" + where + "' should be " + std::string(expected);
    return false;
  };
  if constexpr (JsonCustom<T>) {
    std::string why;
    if (!T::FromJson(j, out, why)) return fail(why);
    return true;
  } else if constexpr (IsShared<T>::value) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    auto made = std::make_shared<typename T::element_type>();
    if (!FromValue(j, *made, error, where)) return false;
    out = std::move(made);
    return true;
  } else if constexpr (JsonRecord<T>) {
    if (!j.is_object()) return fail("an object");
    bool ok = true;
    std::apply(
        [&](const auto&... f) {
          (([&] {
             if (!ok) return;
             auto it = j.find(std::string(f.name));
             if (it == j.end()) return;
             ok = FromValue(*it, out.*(f.member), error, where.empty() ? std::string(f.name) : where + "." + std::string(f.name));
           }()),
           ...);
        },
        T::JsonFields());
    return ok;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return fail("an array");
    T items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      if (!FromValue(j[i], e, error, where + "[" + std::to_string(i) + "]")) return false;
      items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return fail("true or false");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return fail("a text");
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return fail("a number");
    const double d = j.get<double>();
    if constexpr (std::is_same_v<T, float>) {
      if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) return fail("a float");
    }
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (!IntegerFrom(j, out)) return fail("an integer in range");
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> n{};
    if (!IntegerFrom(j, n)) return fail("an integer in range");
    out = static_cast<T>(n);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "unsupported JSON field type");
  }
}

}  // namespace detail

// Parses text; false (with `error`) when it is not JSON or too long.
inline bool ParseJson(std::string_view text, JsonValue& out, std::string& error) {
  if (text.size() > kMaxJsonBytes) {
    error = "JSON text too long";
    return false;
  }
  JsonValue j = JsonValue::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    error = "Malformed JSON";
    return false;
  }
  out = std::move(j);
  return true;
}

template <JsonRecord T>
JsonValue ToJsonValue(const T& record) {
  return detail::ToValue(record);
}

// The record's fields in declaration order; texts that are not valid UTF-8 are written with
// replacement characters.
template <JsonRecord T>
std::string ToJson(const T& record, bool prettyPrint = false) {
  return detail::ToValue(record).dump(prettyPrint ? 4 : -1, ' ', false, JsonValue::error_handler_t::replace);
}

template <JsonRecord T>
bool FromJsonValue(const JsonValue& j, T& record, std::string& error) {
  T copy = record;
  if (!detail::FromValue(j, copy, error, std::string())) return false;
  record = std::move(copy);
  return true;
}

// Reads the member `key` of a JSON object into out; an absent member leaves out as it is.
template <typename T>
bool ReadMember(const JsonValue& object, const std::string& key, T& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  return detail::FromValue(*it, out, error, key);
}

template <JsonRecord T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string& error) {
  JsonValue j;
  if (!ParseJson(text, j, error)) return false;
  if (!j.is_object()) {
    error = "JSON text is not an object";
    return false;
  }
  return FromJsonValue(j, record, error);
}

// A new record (default values for the members the text does not have), or none.
template <JsonRecord T>
std::optional<T> FromJson(std::string_view text, std::string& error) {
  T record{};
  if (!FromJsonOverwrite(text, record, error)) return std::nullopt;
  return record;
}

}  // namespace engine

#pragma once
// Boxed values: the argument arrays of the event bus, state-machine data slots, hot-fix and
// script results. A value of one type never reads as another: a boxed enumeration or a 64-bit
// integer is not a 32-bit integer. Objects shared by several owners are held as
// std::shared_ptr<Object>; a read as std::shared_ptr<T> succeeds for T and for its bases.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "engine/Object.h"

namespace yarv {

// Root of the client's shared model objects that travel in boxed values.
class Object {
 public:
  virtual ~Object() = default;
  // Text form of the object, as logs and composite formats show it.
  virtual std::string ToString() const;
};

// Names and parse of an enumeration. Specialise (the generated enumerations do) to give
// boxed enumeration values their text form and the name parse.
template <class E>
struct EnumTraits {
  static constexpr bool kHasNames = false;
};

namespace detail {
template <class E>
concept NamedEnum = std::is_enum_v<E> && EnumTraits<E>::kHasNames;

// A boxed enumeration: its type and value, with its text form when the type has names.
struct EnumBox {
  const std::type_info* type = nullptr;
  int64_t value = 0;
  std::string (*toText)(int64_t) = nullptr;
  bool operator==(const EnumBox& o) const { return *type == *o.type && value == o.value; }
};

template <class E>
std::string EnumBoxText(int64_t v) {
  if constexpr (NamedEnum<E>) {
    return EnumTraits<E>::ToText(static_cast<E>(v));
  } else {
    return std::to_string(v);
  }
}

// The readable name of a C++ type (demangled).
std::string TypeText(const std::type_info& t);

// A boxed value of any other copyable type, compared by its exact type.
struct BoxBase {
  virtual ~BoxBase() = default;
  virtual const std::type_info& Type() const = 0;
  virtual std::string Text() const = 0;
};
template <class T>
struct Box final : BoxBase {
  explicit Box(T v) : value(std::move(v)) {}
  const std::type_info& Type() const override { return typeid(T); }
  std::string Text() const override;
  T value;
};

// A non-owning pointer to a client object (a hot-fix `self`).
struct RawPtr {
  const std::type_info* type = nullptr;
  void* ptr = nullptr;
  bool operator==(const RawPtr& o) const { return ptr == o.ptr; }
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsSharedObjectImpl : std::false_type {};
template <class T>
struct IsSharedObjectImpl<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Object, T>> {};
template <class T>
inline constexpr bool IsSharedObject = IsSharedObjectImpl<T>::value;
}  // namespace detail

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, uint64_t, float, double,
                               std::string, detail::EnumBox, std::shared_ptr<Object>, engine::AnyRef,
                               detail::RawPtr, std::shared_ptr<const detail::BoxBase>>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : m_v(v) {}
  Value(int32_t v) : m_v(v) {}
  Value(uint32_t v) : m_v(v) {}
  Value(int64_t v) : m_v(v) {}
  Value(uint64_t v) : m_v(v) {}
  Value(float v) : m_v(v) {}
  Value(double v) : m_v(v) {}
  Value(std::string v) : m_v(std::move(v)) {}
  Value(std::string_view v) : m_v(std::string(v)) {}
  Value(const char* v) : m_v(v ? Storage(std::string(v)) : Storage()) {}
  // Pointers are boxed explicitly (Value::Pointer); without this they would read as a bool.
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  Value(T*) = delete;
  template <class E>
    requires std::is_enum_v<E>
  Value(E e) : m_v(detail::EnumBox{&typeid(E), static_cast<int64_t>(e), &detail::EnumBoxText<E>}) {}
  template <class T>
    requires std::is_base_of_v<Object, T>
  Value(std::shared_ptr<T> p) {
    if (p) m_v = std::shared_ptr<Object>(std::move(p));
  }
  template <class T>
  Value(engine::Ref<T> r) : m_v(engine::AnyRef(r)) {}
  Value(engine::AnyRef r) : m_v(std::move(r)) {}

  // Boxes any other copyable value; it reads back only as exactly T.
  template <class T>
  static Value Boxed(T v) {
    Value out;
    out.m_v = std::shared_ptr<const detail::BoxBase>(std::make_shared<detail::Box<T>>(std::move(v)));
    return out;
  }
  // A non-owning pointer (the `self` of a hot-fixed method).
  template <class T>
  static Value Pointer(T* p) {
    Value out;
    if (p) out.m_v = detail::RawPtr{&typeid(T), const_cast<void*>(static_cast<const void*>(p))};
    return out;
  }

  // Absent: no value at all (a null reference).
  bool IsNone() const { return std::holds_alternative<std::monostate>(m_v); }
  // Null in the sense of the engine: absent, an empty reference or a destroyed engine object.
  bool IsNullLike() const;
  bool IsNumber() const;
  // Any number as a double (for script conversions); nullopt when not a number.
  std::optional<double> AsNumber() const;
  // The type of the held value; typeid(void) when absent.
  const std::type_info& Type() const;

  // Typed read: the value when it holds exactly T (or, for shared objects, a T or derived).
  template <class T>
  std::optional<T> Get() const;
  template <class T>
  bool Is() const {
    return Get<T>().has_value();
  }

  const Storage& storage() const { return m_v; }
  bool operator==(const Value& o) const;

 private:
  Storage m_v;
};

using Values = std::span<const Value>;

// The text form of a value as the composite format and the logs print it
// ("True"/"False", numbers in the invariant culture, enumeration names, "" for absent).
std::string ToText(const Value& v);
std::string FloatToText(double v, bool singlePrecision);

template <class T>
std::string detail::Box<T>::Text() const {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return TypeText(typeid(T));
  }
}

template <class T>
std::optional<T> Value::Get() const {
  if constexpr (std::is_same_v<T, Value>) {
    return *this;
  } else if constexpr (std::is_enum_v<T>) {
    if (auto* e = std::get_if<detail::EnumBox>(&m_v); e && *e->type == typeid(T)) return static_cast<T>(e->value);
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                       std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, float> ||
                       std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
    if (auto* p = std::get_if<T>(&m_v)) return *p;
    return std::nullopt;
  } else if constexpr (detail::IsSharedObject<T>) {
    using E = typename detail::IsSharedPtr<T>::element;
    if (auto* p = std::get_if<std::shared_ptr<Object>>(&m_v)) {
      if (auto cast = std::dynamic_pointer_cast<E>(*p)) return cast;
    }
    return std::nullopt;
  } else if constexpr (engine::IsRef<T>::value) {
    if (auto* p = std::get_if<engine::AnyRef>(&m_v)) {
      if (auto r = p->template As<typename engine::IsRef<T>::element>()) return r;
    }
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, engine::AnyRef>) {
    if (auto* p = std::get_if<engine::AnyRef>(&m_v)) return *p;
    return std::nullopt;
  } else if constexpr (std::is_pointer_v<T>) {
    using E = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (auto* p = std::get_if<detail::RawPtr>(&m_v); p && *p->type == typeid(E)) return static_cast<T>(p->ptr);
    return std::nullopt;
  } else {
    if (auto* p = std::get_if<std::shared_ptr<const detail::BoxBase>>(&m_v)) {
      if ((*p)->Type() == typeid(T)) return static_cast<const detail::Box<T>&>(**p).value;
    }
    return std::nullopt;
  }
}

namespace detail {
template <class T>
std::optional<T> FitInteger(int64_t v) {
  if constexpr (std::is_signed_v<T>) {
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max()))
      return std::nullopt;
  } else {
    if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
  }
  return static_cast<T>(v);
}
template <class T>
std::optional<T> FitUnsigned(uint64_t v) {
  if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
  return static_cast<T>(v);
}
}  // namespace detail

// Converts a value to T the way script results convert: numbers convert between numeric types
// (truncating toward zero), enumerations accept numbers; otherwise exactly as Get<T>.
template <class T>
std::optional<T> ValueCast(const Value& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v.Get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // Integers convert exactly; other numbers truncate toward zero when they fit.
    const auto& s = v.storage();
    if (auto* i = std::get_if<int64_t>(&s)) return detail::FitInteger<T>(*i);
    if (auto* u = std::get_if<uint64_t>(&s)) return detail::FitUnsigned<T>(*u);
    if (auto* i32 = std::get_if<int32_t>(&s)) return detail::FitInteger<T>(*i32);
    if (auto* u32 = std::get_if<uint32_t>(&s)) return detail::FitInteger<T>(static_cast<int64_t>(*u32));
    if (auto n = v.AsNumber()) {
      const double t = std::trunc(*n);
      if (!(t >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
            t < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
        return std::nullopt;
      return static_cast<T>(t);
    }
    return std::nullopt;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (auto n = v.AsNumber()) return static_cast<T>(*n);
    return std::nullopt;
  } else if constexpr (std::is_enum_v<T>) {
    if (auto e = v.Get<T>()) return e;
    if (auto n = v.AsNumber()) return static_cast<T>(static_cast<std::underlying_type_t<T>>(*n));
    return std::nullopt;
  } else {
    return v.Get<T>();
  }
}

// Boxes a C++ argument: the scalar kinds and shared objects directly, anything else as Boxed.
template <class T>
Value ToValue(T&& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<D> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, char>) {
    return Value::Pointer(v);
  } else if constexpr (std::is_constructible_v<Value, T&&> && !std::is_same_v<D, char>) {
    return Value(std::forward<T>(v));
  } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
    return Value(static_cast<int32_t>(v));
  } else if constexpr (std::is_integral_v<D>) {
    return Value(static_cast<uint32_t>(v));
  } else {
    return Value::Boxed<D>(std::forward<T>(v));
  }
}

}  // namespace yarv

#pragma once
// What "null" means for an element type. Two tests:
//   IsPlainNull: an empty reference (a null pointer, an empty shared pointer or handle);
//   IsNull: also an engine object that has been destroyed (its handles read null), and an
//           empty optional. Values of every other type are never null.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "core/Value.h"
#include "engine/Object.h"

namespace yarv::InternalModule::detail {

template <class T>
struct NullTraits {
  static constexpr bool kReference = false;  // an element of this type may be an empty reference
  static bool IsPlainNull(const T&) { return false; }
  static bool IsNull(const T&) { return false; }
};

template <class T>
bool IsDestroyedObject(const T* p) {
  if constexpr (std::is_base_of_v<engine::EngineObject, T>) {
    return p->IsDestroyed();
  } else {
    return false;
  }
}

// A bare pointer may dangle once its object is gone (engine objects are held through Ref), so
// only its null test applies.
template <class T>
struct NullTraits<T*> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(T* p) { return p == nullptr; }
  static bool IsNull(T* p) { return p == nullptr; }
};

template <class T>
struct NullTraits<std::shared_ptr<T>> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(const std::shared_ptr<T>& p) { return !p; }
  static bool IsNull(const std::shared_ptr<T>& p) { return !p || IsDestroyedObject<std::remove_cv_t<T>>(p.get()); }
};

template <class T>
struct NullTraits<std::unique_ptr<T>> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(const std::unique_ptr<T>& p) { return !p; }
  static bool IsNull(const std::unique_ptr<T>& p) { return !p || IsDestroyedObject<std::remove_cv_t<T>>(p.get()); }
};

template <class T>
struct NullTraits<engine::Ref<T>> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(const engine::Ref<T>& r) { return r.Raw() == nullptr; }
  static bool IsNull(const engine::Ref<T>& r) { return r.IsNull(); }
};

template <>
struct NullTraits<engine::AnyRef> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(const engine::AnyRef& r) { return r == engine::AnyRef(); }
  static bool IsNull(const engine::AnyRef& r) { return r.IsNull(); }
};

template <class R, class... A>
struct NullTraits<std::function<R(A...)>> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(const std::function<R(A...)>& f) { return !f; }
  static bool IsNull(const std::function<R(A...)>& f) { return !f; }
};

template <>
struct NullTraits<Value> {
  static constexpr bool kReference = true;
  static bool IsPlainNull(const Value& v) { return v.IsNone(); }
  static bool IsNull(const Value& v) { return v.IsNullLike(); }
};

// An optional value: a value type wrapped so that it may be absent.
template <class T>
struct NullTraits<std::optional<T>> {
  static constexpr bool kReference = false;
  static bool IsPlainNull(const std::optional<T>& v) { return !v.has_value(); }
  static bool IsNull(const std::optional<T>& v) { return !v.has_value(); }
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool IsPlainNull(const T& v) {
  return NullTraits<T>::IsPlainNull(v);
}
template <class T>
bool IsNullObject(const T& v) {
  return NullTraits<T>::IsNull(v);
}

}  // namespace yarv::InternalModule::detail

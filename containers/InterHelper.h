#pragma once
// Typed reads from the boxed argument arrays that event handlers receive, and the null test
// that also recognises destroyed engine objects.
//
//   int32_t id = 0; std::vector<std::string> names;
//   if (InterHelper::GetParamValues(values, id, names)) { ... }

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Object.h"

namespace yarv::InternalModule::InterHelper {

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// An owner keeps a destroyed engine object in memory, so the object can be asked.
template <class P>
bool OwnerIsNull(const P& p) {
  if constexpr (std::is_base_of_v<engine::EngineObject, std::remove_cv_t<typename P::element_type>>) {
    return !p || p->IsDestroyed();
  } else {
    return !p;
  }
}
}  // namespace detail

// Reads element `index` into `data` when it is present and holds exactly a T (a shared object:
// a T or a class derived from it). Otherwise leaves `data` as it was, warns and answers false.
template <class T>
bool GetParamValue(Values values, int index, T& data) {
  if (index >= 0 && static_cast<size_t>(index) < values.size()) {
    const Value& v = values[static_cast<size_t>(index)];
    if (!v.IsNone()) {
      if (auto read = v.Get<T>()) {
        data = std::move(*read);
        return true;
      }
    }
  }
  LogUtils::LogWarningFormat("GetParamValue FAILED !! get <{0}> from values[{1}]", TypeRegistry::FullNameOf<T>(),
                             index);
  return false;
}

namespace detail {
template <class... T, size_t... I>
bool GetParamValuesAt(Values values, std::index_sequence<I...>, T&... data) {
  bool ok = true;
  // Every position is read, in order, even after a failure.
  ((ok = GetParamValue<T>(values, static_cast<int>(I), data) && ok), ...);
  return ok;
}
}  // namespace detail

// Reads elements 0 .. n-1 into data1 .. datan (n from 1 to 9); true when every read succeeded.
template <class... T>
  requires(sizeof...(T) >= 1 && sizeof...(T) <= 9)
bool GetParamValues(Values values, T&... data) {
  return detail::GetParamValuesAt<T...>(values, std::index_sequence_for<T...>{}, data...);
}

// True for an empty reference and for a destroyed engine object; false for every value of a
// value type.
template <class T>
bool IsNull(const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return true;
  } else if constexpr (std::is_same_v<T, Value>) {
    return value.IsNullLike();
  } else if constexpr (engine::IsRef<T>::value || std::is_same_v<T, engine::AnyRef>) {
    return value.IsNull();
  } else if constexpr (yarv::detail::IsSharedPtr<T>::value || detail::IsUniquePtr<T>::value) {
    return detail::OwnerIsNull(value);
  } else if constexpr (std::is_pointer_v<T>) {
    // A bare pointer may dangle once its object is gone; engine objects are held through Ref.
    return value == nullptr;
  } else if constexpr (detail::IsFunction<T>::value) {
    return !value;
  } else if constexpr (detail::IsOptional<T>::value) {
    return !value.has_value();
  } else {
    return false;
  }
}

}  // namespace yarv::InternalModule::InterHelper

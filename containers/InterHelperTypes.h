#pragma once
// Type and tag tests of InternalModule.InterHelper: the nullable-type tests with which the
// pooled list and the ordered dictionary classify their element types, the building-tag test,
// and the tangent modes of animation-curve keys.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "containers/NullTraits.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv::InternalModule {
namespace InterHelper {

// True for an optional value (a value type wrapped so that it may be absent).
template <class T>
constexpr bool IsNullableType() {
  return InternalModule::detail::IsOptional<std::remove_cv_t<T>>::value;
}

// True for a value type that is not an optional wrapper: neither a reference (pointer, shared
// object, engine handle, callback, boxed value) nor optional.
template <class T>
constexpr bool IsNotNullType() {
  using U = std::remove_cv_t<T>;
  return !InternalModule::detail::NullTraits<U>::kReference && !InternalModule::detail::IsOptional<U>::value;
}

// The text the building tags contain ("Building", "Building_Destructible", "Building_Destroied").
inline constexpr std::string_view kBuildingTag = "Building";

// False for a missing or destroyed object; else whether its tag contains "Building".
template <class T>
bool IsBuilding(const engine::Ref<T>& obj) {
  const T* o = obj.get();
  if (!o) return false;
  if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
    return o->Tag().find(kBuildingTag) != std::string::npos;
  } else if constexpr (std::is_base_of_v<engine::Component, T>) {
    const engine::SceneObject* so = o->Object();
    return so && !so->IsDestroyed() && so->Tag().find(kBuildingTag) != std::string::npos;
  } else {
    return false;
  }
}

namespace AnimationCurveHelper {
// Several names share a value.
enum class TangentMode : int32_t {
  Auto = 10,
  FreeSmooth = 0,
  Flat = 0,
  Broken = 1,
  LeftTangent_Free = 1,
  LeftTangent_Linear = 257,
  LeftTangent_Constant = 273,
  RightTangent_Free = 1,
  RightTangent_Linear = 65537,
  RightTangent_Constant = 69633,
};
}  // namespace AnimationCurveHelper

}  // namespace InterHelper
}  // namespace yarv::InternalModule

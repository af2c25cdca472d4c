#pragma once
// A component's cast to a type, remembered per dynamic type: a search by type asks it of every
// component on its way, and a cast that fails walks the whole class graph each time.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

// One remembered cast: to `target` from a component of dynamic type `type` at offset `top` in
// its complete object (the three fix what the cast gives).
struct CastSlot {
  const std::type_info* target;
  const std::type_info* type;
  int32_t top;
  int32_t shift;  // from the component to its target part, or kCastMiss
};
constexpr int32_t kCastMiss = INT32_MIN;
constexpr size_t kCastSlots = 4096;

// The calling thread's table of kCastSlots slots, made at its first call (a thread that casts
// nothing has none); null once the thread's objects are gone, when casts are made afresh.
CastSlot* CastTable();

}  // namespace detail

// dynamic_cast<T*>(c), with each answer kept per thread for the component's dynamic type and its
// place in that type's object.
template <class T, class C>
T* CastComponent(C* c) {
  static_assert(std::is_polymorphic_v<C> && std::is_polymorphic_v<std::remove_cv_t<T>>);
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<C>>) {
    return c;
  } else {
    detail::CastSlot* slots = detail::CastTable();
    if (!slots) return dynamic_cast<T*>(c);
    const std::type_info* target = &typeid(T);
    const std::type_info* type = &typeid(*c);
    const auto* self = reinterpret_cast<const char*>(c);
    const ptrdiff_t top = self - static_cast<const char*>(dynamic_cast<const void*>(c));
    size_t i = ((reinterpret_cast<uintptr_t>(type) >> 4) * 31 + (reinterpret_cast<uintptr_t>(target) >> 4) +
                static_cast<uintptr_t>(top)) %
               detail::kCastSlots;
    for (size_t probes = 0; probes < detail::kCastSlots; ++probes, i = (i + 1) % detail::kCastSlots) {
      detail::CastSlot& s = slots[i];
      if (s.type == type && s.target == target && s.top == top) {
        if (s.shift == detail::kCastMiss) return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(self) + s.shift);
      }
      if (!s.type) {
        T* cast = dynamic_cast<T*>(c);
        const ptrdiff_t shift = cast ? reinterpret_cast<const char*>(cast) - self : 0;
        if (top > INT32_MAX || shift <= INT32_MIN || shift > INT32_MAX) return cast;
        s = {target, type, static_cast<int32_t>(top), cast ? static_cast<int32_t>(shift) : detail::kCastMiss};
        return cast;
      }
    }
    return dynamic_cast<T*>(c);  // the table is full
  }
}

}  // namespace engine

#pragma once
// A component's cast to a type, remembered per dynamic type: a search by type asks it of every
// component on its way, and a cast that fails walks the whole class graph each time.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(c), with each answer kept per thread for the component's dynamic type and its
// place in that type's object (the two fix what the cast gives). The table is plain data, so
// that it needs no destruction: engines that outlive the thread's objects at exit still use it.
template <class T, class C>
T* CastComponent(C* c) {
  static_assert(std::is_polymorphic_v<C> && std::is_polymorphic_v<std::remove_cv_t<T>>);
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<C>>) {
    return c;
  } else {
    struct Slot {
      const std::type_info* type;
      int32_t top;    // the component's offset in its complete object
      int32_t shift;  // from the component to its T part, or kMiss
    };
    constexpr int32_t kMiss = INT32_MIN;
    constexpr size_t kSlots = 128;
    thread_local Slot slots[kSlots];
    const std::type_info* type = &typeid(*c);
    const auto* self = reinterpret_cast<const char*>(c);
    const ptrdiff_t top = self - static_cast<const char*>(dynamic_cast<const void*>(c));
    size_t i = ((reinterpret_cast<uintptr_t>(type) >> 4) ^ static_cast<uintptr_t>(top)) % kSlots;
    for (size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) % kSlots) {
      Slot& s = slots[i];
      if (s.type == type && s.top == top) {
        if (s.shift == kMiss) return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(self) + s.shift);
      }
      if (!s.type) {
        T* cast = dynamic_cast<T*>(c);
        const ptrdiff_t shift = cast ? reinterpret_cast<const char*>(cast) - self : 0;
        if (top < INT32_MIN + 1 || top > INT32_MAX || shift <= INT32_MIN || shift > INT32_MAX) return cast;
        s = {type, static_cast<int32_t>(top), cast ? static_cast<int32_t>(shift) : kMiss};
        return cast;
      }
    }
    return dynamic_cast<T*>(c);  // more types than slots
  }
}

}  // namespace engine

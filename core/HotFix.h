#pragma once
// The hot-fix check that every method of the game's classes begins with.
//
//     int Foo::Bar(int a, const std::string& b) {
//       YARV_HOTFIX("Foo.Bar", this, a, b);
//       ...
//     }
//     void Foo::Baz() { YARV_HOTFIX_VOID("Foo.Baz", this); ... }
//     static int Foo::Qux(int a) { YARV_HOTFIX("Foo.Qux", a); ... }   // no self for static methods
//
// A slot is named "Class.Method" (the class's short name; an overload adds "_" and a suffix).
// When a handler is bound to the slot, the method returns what the handler returns for the same
// arguments (self first, as a non-owning pointer), converted to the method's return type.
// While nothing at all is bound, the check is one load of a flag and a branch not taken; the bound
// path is an out-of-line call.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace yarv::hotfix {

using Handler = std::function<Value(Values args)>;

// True while at least one slot is bound.
extern std::atomic<bool> g_active;

void Bind(std::string_view slot, Handler handler);
bool Clear(std::string_view slot);
void ClearAll();
bool IsBound(std::string_view slot);
// The handler bound to the slot now (kept alive for the caller); null when the slot is free.
std::shared_ptr<const Handler> Find(std::string_view slot);
std::vector<std::string> BoundSlots();

// A slot's binding; one per slot name for the program's life, so a method's site can keep it.
struct Entry;

// The per-method handle of a slot: constant-initialised from a literal slot name and trivially
// destructible, so a method's static site costs no guard.
class Site {
 public:
  explicit constexpr Site(const char* slot) : m_slot(slot) {}
  // The handler bound now, kept alive for the caller; null when the slot is free.
  std::shared_ptr<const Handler> Resolve();
  const char* slot() const { return m_slot; }

 private:
  const char* m_slot;
  std::atomic<Entry*> m_entry{nullptr};
};

template <class... A>
Value Call(const Handler& h, A&&... args) {
  const std::array<Value, sizeof...(A)> values{ToValue(std::forward<A>(args))...};
  return h(Values(values.data(), values.size()));
}

// The result of the last bound call on this thread; valid until the next one.
Value& LastResult();

// The bound path, out of line: a checked method's own code keeps no frame or spill for it.
// Scalars travel by value (a reference would make the caller spill them before the flag test).
template <class... T>
__attribute__((noinline, cold)) Value* DispatchCold(Site& site, T... args) {
  auto handler = site.Resolve();
  if (!handler) return nullptr;
  Value result = Call(*handler, std::forward<T>(args)...);
  Value& last = LastResult();
  last = std::move(result);
  return &last;
}

template <class A>
using Pass = std::conditional_t<std::is_scalar_v<std::remove_cvref_t<A>>, std::remove_cvref_t<A>, A&&>;

// The handler's result when one is bound to the site's slot, else null.
template <class... A>
[[gnu::always_inline]] inline Value* Dispatch(Site& site, A&&... args) {
  return DispatchCold<Pass<A>...>(site, std::forward<A>(args)...);
}

void LogBadResult(const char* slot, const Value& v);

// A handler's result converted to a type; out of line, so the bound path of a checked method ends
// in a call and keeps nothing on its stack. A value result empties `v`.
template <class T>
__attribute__((noinline, cold)) T ConvertResult(Value& v, const char* slot) {
  if constexpr (std::is_reference_v<T>) {
    // A reference result must be an object the handler points to (a non-owning pointer or a
    // shared object); otherwise a default object of that type stands in.
    using E = std::remove_cvref_t<T>;
    if (auto p = v.Get<E*>()) return **p;
    if constexpr (std::is_base_of_v<Object, E>) {
      if (auto o = v.Get<std::shared_ptr<E>>()) return **o;
    }
    LogBadResult(slot, v);
    static E fallback{};
    fallback = E{};
    return fallback;
  } else {
    if (auto r = ValueCast<T>(v)) {
      v = Value{};
      return std::move(*r);
    }
    LogBadResult(slot, v);
    v = Value{};
    return T{};
  }
}

// A handler's result, converted to whatever the hot-fixed method returns. Points at the
// thread's last result, so it is only used in the return statement that makes it.
struct Result {
  Value* value;
  const char* slot;
  template <class T>
  [[gnu::always_inline]] operator T() const {
    return ConvertResult<T>(*value, slot);
  }
  // An explicit result type, for one that does not convert implicitly or is a reference.
  template <class T>
  [[gnu::always_inline]] T As() const {
    return ConvertResult<T>(*value, slot);
  }
};

}  // namespace yarv::hotfix

#define YARV_HOTFIX(slot, ...)                                                                      \
  do {                                                                                              \
    if (::yarv::hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {                    \
      static ::yarv::hotfix::Site yarv_hotfix_site{slot};                                          \
      if (::yarv::Value* yarv_hotfix_value =                                                        \
              ::yarv::hotfix::Dispatch(yarv_hotfix_site __VA_OPT__(, ) __VA_ARGS__))                \
        return ::yarv::hotfix::Result{yarv_hotfix_value, slot};                                    \
    }                                                                                               \
  } while (0)

// For a method whose result type does not convert implicitly (or is a reference).
#define YARV_HOTFIX_AS(Type, slot, ...)                                                             \
  do {                                                                                              \
    if (::yarv::hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {                    \
      static ::yarv::hotfix::Site yarv_hotfix_site{slot};                                          \
      if (::yarv::Value* yarv_hotfix_value =                                                        \
              ::yarv::hotfix::Dispatch(yarv_hotfix_site __VA_OPT__(, ) __VA_ARGS__))                \
        return ::yarv::hotfix::Result{yarv_hotfix_value, slot}.template As<Type>();                \
    }                                                                                               \
  } while (0)

#define YARV_HOTFIX_VOID(slot, ...)                                                                 \
  do {                                                                                              \
    if (::yarv::hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {                    \
      static ::yarv::hotfix::Site yarv_hotfix_site{slot};                                          \
      if (::yarv::hotfix::Dispatch(yarv_hotfix_site __VA_OPT__(, ) __VA_ARGS__)) return;            \
    }                                                                                               \
  } while (0)

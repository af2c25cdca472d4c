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
// While nothing at all is bound, the check is one load of a flag and a branch not taken.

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
std::vector<std::string> BoundSlots();

// The per-method cache of a slot's binding, refreshed when the bindings change.
class Site {
 public:
  explicit constexpr Site(const char* slot) : m_slot(slot) {}
  std::shared_ptr<const Handler> Resolve();

 private:
  const char* m_slot;
  uint64_t m_generation = 0;
  std::shared_ptr<const Handler> m_handler;
};

template <class... A>
Value Call(const Handler& h, A&&... args) {
  const std::array<Value, sizeof...(A)> values{ToValue(std::forward<A>(args))...};
  return h(Values(values.data(), values.size()));
}

void LogBadResult(const char* slot, const Value& v);

// A handler's result, converted to whatever the hot-fixed method returns.
struct Result {
  Value value;
  const char* slot;
  template <class T>
  operator T() const {
    if (auto r = ValueCast<T>(value)) return *r;
    LogBadResult(slot, value);
    return T{};
  }
  // An explicit result type; a reference result must be an object the handler points to (a
  // non-owning pointer or a shared object); otherwise a default object of that type stands in.
  template <class T>
  T As() const {
    if constexpr (std::is_reference_v<T>) {
      using E = std::remove_cvref_t<T>;
      if (auto p = value.Get<E*>()) return **p;
      if constexpr (std::is_base_of_v<Object, E>) {
        if (auto o = value.Get<std::shared_ptr<E>>()) return **o;
      }
      LogBadResult(slot, value);
      static E fallback{};
      fallback = E{};
      return fallback;
    } else {
      return static_cast<T>(*this);
    }
  }
};

}  // namespace yarv::hotfix

#define YARV_HOTFIX(slot, ...)                                                                      \
  do {                                                                                              \
    if (::yarv::hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {                    \
      static ::yarv::hotfix::Site yarv_hotfix_site{slot};                                           \
      if (auto yarv_hotfix_handler = yarv_hotfix_site.Resolve())                                    \
        return ::yarv::hotfix::Result{::yarv::hotfix::Call(*yarv_hotfix_handler __VA_OPT__(, ) __VA_ARGS__), \
                                      slot};                                                        \
    }                                                                                               \
  } while (0)

// For a method whose result type does not convert implicitly (or is a reference).
#define YARV_HOTFIX_AS(Type, slot, ...)                                                             \
  do {                                                                                              \
    if (::yarv::hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {                    \
      static ::yarv::hotfix::Site yarv_hotfix_site{slot};                                           \
      if (auto yarv_hotfix_handler = yarv_hotfix_site.Resolve())                                    \
        return ::yarv::hotfix::Result{                                                              \
            ::yarv::hotfix::Call(*yarv_hotfix_handler __VA_OPT__(, ) __VA_ARGS__), slot}            \
            .template As<Type>();                                                                   \
    }                                                                                               \
  } while (0)

#define YARV_HOTFIX_VOID(slot, ...)                                                                 \
  do {                                                                                              \
    if (::yarv::hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {                    \
      static ::yarv::hotfix::Site yarv_hotfix_site{slot};                                           \
      if (auto yarv_hotfix_handler = yarv_hotfix_site.Resolve()) {                                  \
        ::yarv::hotfix::Call(*yarv_hotfix_handler __VA_OPT__(, ) __VA_ARGS__);                      \
        return;                                                                                     \
      }                                                                                             \
    }                                                                                               \
  } while (0)

#pragma once
// The interpreter bridge: include this header to use environments, references, conversions and
// class registration (see the headers it includes).

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/lua/LuaBind.h"
#include "engine/lua/LuaClass.h"
#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaCore.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

namespace detail {
// Pushes the value at a dotted path below the table on top (which it replaces); nil when a link
// is missing.
void GetPath(lua_State* L, std::string_view path);
// Sets the value on top at a dotted path below the table under it (both popped).
void SetPath(lua_State* L, std::string_view path);

// Pushes an argument of a call: an object of a class without a value conversion goes by
// pointer, with its own life when it has one, else lent for the running call only.
template <class A>
void PushArg(lua_State* L, const A& a) {
  using U = std::remove_cvref_t<A>;
  if constexpr (std::is_class_v<U> && !Pushable<U>) {
    PushLent(L, const_cast<U*>(&a));
  } else if constexpr (std::is_pointer_v<U> && std::is_class_v<std::remove_pointer_t<U>> &&
                       !ProtoMessage<std::remove_cv_t<std::remove_pointer_t<U>>>) {
    PushLent(L, a);
  } else {
    Convert<U>::Push(L, a);
  }
}

// Pushes a value that a table keeps: an object of a class without a value conversion goes by
// pointer when it has a life of its own, else as a copy of its own.
template <class V>
void PushStored(lua_State* L, const V& v) {
  using U = std::remove_cvref_t<V>;
  if constexpr (std::is_class_v<U> && !Pushable<U>) {
    if constexpr (HasLife<U>) {
      Convert<U*>::Push(L, const_cast<U*>(&v));
    } else {
      static_assert(std::is_copy_constructible_v<U>, "a table keeps a copy of an object without a life of its own");
      Convert<std::shared_ptr<U>>::Push(L, std::make_shared<U>(v));
    }
  } else {
    Convert<U>::Push(L, v);
  }
}
}  // namespace detail

// Each operation runs in a protected frame of its own (detail::Protected): a memory error or a
// failing finalizer met while it pushes reaches the caller as Error.

template <class T, class K>
T Table::Get(const K& key) const {
  return detail::Protected(MainState(), [&](lua_State* L) -> T {
    detail::CheckStack(L, 4);
    Push(L);
    const int t = lua_gettop(L);
    detail::PushArg(L, key);
    detail::GetTable(L, t);
    return Convert<T>::Get(L, -1);
  });
}

template <class T, class K>
std::optional<T> Table::TryGet(const K& key) const {
  return detail::Protected(MainState(), [&](lua_State* L) -> std::optional<T> {
    detail::CheckStack(L, 4);
    Push(L);
    const int t = lua_gettop(L);
    detail::PushArg(L, key);
    detail::GetTable(L, t);
    if (lua_isnil(L, -1)) return std::nullopt;
    try {
      return Convert<T>::Get(L, -1);
    } catch (const ConversionError&) {
      return std::nullopt;
    }
  });
}

template <class K, class V>
void Table::Set(const K& key, const V& value) const {
  detail::Protected(MainState(), [&](lua_State* L) {
    detail::CheckStack(L, 4);
    Push(L);
    const int t = lua_gettop(L);
    detail::PushArg(L, key);
    detail::PushStored(L, value);
    detail::SetTable(L, t);
  });
}

template <class T>
T Table::GetInPath(std::string_view path) const {
  return detail::Protected(MainState(), [&](lua_State* L) -> T {
    detail::CheckStack(L, 4);
    Push(L);
    detail::GetPath(L, path);
    return Convert<T>::Get(L, -1);
  });
}

template <class T>
std::optional<T> Table::TryGetInPath(std::string_view path) const {
  return detail::Protected(MainState(), [&](lua_State* L) -> std::optional<T> {
    detail::CheckStack(L, 4);
    Push(L);
    detail::GetPath(L, path);
    if (lua_isnil(L, -1)) return std::nullopt;
    try {
      return Convert<T>::Get(L, -1);
    } catch (const ConversionError&) {
      return std::nullopt;
    }
  });
}

template <class V>
void Table::SetInPath(std::string_view path, const V& value) const {
  detail::Protected(MainState(), [&](lua_State* L) {
    detail::CheckStack(L, 4);
    Push(L);
    detail::PushStored(L, value);
    detail::SetPath(L, path);
  });
}

template <class T>
T Table::Cast() const {
  return detail::Protected(MainState(), [&](lua_State* L) -> T {
    detail::CheckStack(L, 2);
    Push(L);
    return Convert<T>::Get(L, -1);
  });
}

template <class PushArgs, class Read>
decltype(auto) Function::Run(PushArgs&& push, Read&& read) const {
  lua_State* main = MainState();
  detail::CallScope scope(CoreRef());
  return detail::Protected(main, [&](lua_State* L) {
    detail::CheckStack(L, 3);
    const int base = lua_gettop(L);
    Push(L);
    const int nargs = push(L);
    detail::ProtectedCall(L, nargs, LUA_MULTRET);
    return read(L, base + 1, lua_gettop(L) - base);
  });
}

template <class... A>
void Function::Call(const A&... args) const {
  Run(
      [&](lua_State* L) {
        detail::CheckStack(L, static_cast<int>(sizeof...(A)) + 1);
        (detail::PushArg(L, args), ...);
        return static_cast<int>(sizeof...(A));
      },
      [](lua_State*, int, int) { return 0; });
}

template <class PushArgs>
void Function::CallPushed(PushArgs&& push) const {
  Run(std::forward<PushArgs>(push), [](lua_State*, int, int) { return 0; });
}

template <class R, class... A>
R Function::Invoke(const A&... args) const {
  return Run(
      [&](lua_State* L) {
        detail::CheckStack(L, static_cast<int>(sizeof...(A)) + 1);
        (detail::PushArg(L, args), ...);
        return static_cast<int>(sizeof...(A));
      },
      [](lua_State* L, int first, int n) -> R {
        if (n == 0) lua_pushnil(L);
        return Convert<R>::Get(L, n == 0 ? lua_gettop(L) : first);
      });
}

template <class T, class... A>
std::vector<T> Function::CallMulti(const A&... args) const {
  return Run(
      [&](lua_State* L) {
        detail::CheckStack(L, static_cast<int>(sizeof...(A)) + 1);
        (detail::PushArg(L, args), ...);
        return static_cast<int>(sizeof...(A));
      },
      [](lua_State* L, int first, int n) {
        std::vector<T> out;
        out.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out.push_back(Convert<T>::Get(L, first + i));
        return out;
      });
}

template <class T, class Arg>
std::vector<T> Function::CallArray(std::span<const Arg> args) const {
  return Run(
      [&](lua_State* L) {
        if (args.size() > 100000) throw Error("too many arguments");
        detail::CheckStack(L, static_cast<int>(args.size()) + 1);
        for (const auto& a : args) detail::PushArg(L, a);
        return static_cast<int>(args.size());
      },
      [](lua_State* L, int first, int n) {
        std::vector<T> out;
        out.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out.push_back(Convert<T>::Get(L, first + i));
        return out;
      });
}

template <class... Args>
Delegate<Args...> Function::ToDelegate() const {
  Function self = *this;
  return Delegate<Args...>::WithIdentity([self](Args... args) { self.Call(args...); }, Owner(), Identity());
}

template <class T>
std::vector<T> Env::DoString(std::string_view chunk, std::string_view chunkName, const Table* env,
                             ChunkMode mode) const {
  return Load(chunk, chunkName, env, mode).template CallMulti<T>();
}

}  // namespace engine::lua

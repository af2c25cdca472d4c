#pragma once
// Boxed values across the script bridge, and the registration of client classes for scripts.
//
// To a script: absent -> nil; booleans; integers (an unsigned 64-bit value above the signed range
// as a float); floats; texts; enumerations as their numbers; objects of registered classes
// (shared objects, engine objects and the non-owning `self` of a hot-fixed method) as bridged
// objects; anything else as an opaque object that comes back unchanged.
// From a script: nil -> absent; an integer -> int32 when it fits, else int64; a float -> double;
// a text -> std::string; a table or a function -> a boxed engine::lua::Table or Function; a
// bridged object -> the value it was made from (a shared object, an engine handle or a pointer).
//
// Include this header wherever yarv::Value meets the bridge: it gives engine::lua::Convert its
// Value and Values forms.

#include <memory>
#include <string>
#include <typeinfo>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/lua/Lua.h"

namespace yarv::lua {

void PushValue(lua_State* L, const Value& v);
Value ReadValue(lua_State* L, int idx);
// The table or function a value holds, or an empty one.
engine::lua::Table AsTable(const Value& v);
engine::lua::Function AsFunction(const Value& v);

namespace detail {
using BoxFn = Value (*)(const engine::lua::ObjectHeader& h);
using TokenFn = std::shared_ptr<engine::LifeToken> (*)(void* p);
void RegisterBoxing(const engine::lua::ClassInfo* cls, BoxFn box, TokenFn token);

template <class T>
Value BoxOf(const engine::lua::ObjectHeader& h) {
  if (!h.Alive()) return Value();
  T* p = static_cast<T*>(h.ptr);
  if constexpr (std::is_base_of_v<Object, T>) {
    if (h.keep) return Value(std::shared_ptr<T>(h.keep, p));
    return Value::Pointer(p);
  } else if constexpr (std::is_base_of_v<engine::EngineObject, T>) {
    return Value(engine::Ref<T>(p));
  } else {
    return Value::Pointer(p);
  }
}

template <class T>
std::shared_ptr<engine::LifeToken> TokenOf(void* p) {
  if constexpr (std::is_base_of_v<engine::EngineObject, T>) {
    return static_cast<T*>(p)->Token();
  } else if constexpr (requires(T* t) { t->LuaLifeToken(); }) {
    return static_cast<T*>(p)->LuaLifeToken();
  } else {
    (void)p;
    return {};
  }
}
}  // namespace detail

// Registers a client class for scripts under its dotted name below the scripts' root table
// (see engine/lua/LuaBind.h for the members), so that its objects also travel in boxed values.
template <class T>
engine::lua::ClassBuilder<T> Class(std::string name) {
  engine::lua::ClassBuilder<T> b(std::move(name));
  if (b.Active()) detail::RegisterBoxing(&b.Info(), &detail::BoxOf<T>, &detail::TokenOf<T>);
  return b;
}

}  // namespace yarv::lua

namespace engine::lua {

template <>
struct Convert<yarv::Value> {
  static void Push(lua_State* L, const yarv::Value& v) { yarv::lua::PushValue(L, v); }
  static yarv::Value Get(lua_State* L, int idx) { return yarv::lua::ReadValue(L, idx); }
};

// An argument array reaches a script as one list (1..n; absent values are holes).
template <>
struct Convert<yarv::Values> {
  static void Push(lua_State* L, yarv::Values v);
};

}  // namespace engine::lua

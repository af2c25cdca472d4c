#pragma once
// Tables and functions of an environment, held by reference. The member templates are defined in
// engine/lua/Lua.h, which users include.

#include <span>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/lua/LuaCore.h"

namespace engine::lua {

class Table : public Reference {
 public:
  Table() = default;

  // t[key] as T (metamethods are honoured); nil converts as T converts nil (an empty Table or
  // Function, nullopt, nullptr) and anything else that does not convert throws ConversionError.
  template <class T = Table, class K>
  T Get(const K& key) const;
  // t[key] as T, or nullopt when it is nil or does not convert.
  template <class T, class K>
  std::optional<T> TryGet(const K& key) const;
  // t[key] = value (metamethods are honoured).
  template <class K, class V>
  void Set(const K& key, const V& value) const;
  // The value at a dotted path ("a.b.c"), nil when a link is missing.
  template <class T = Table>
  T GetInPath(std::string_view path) const;
  template <class T>
  std::optional<T> TryGetInPath(std::string_view path) const;
  // Sets the value at a dotted path; every link but the last must exist.
  template <class V>
  void SetInPath(std::string_view path, const V& value) const;
  // The whole table converted to T: a map, a list, a row or a nesting of them.
  template <class T>
  T Cast() const;
  // The raw length (#t without metamethods).
  size_t Length() const;
  // The metatable, empty when there is none.
  Table GetMetatable() const;
  void SetMetatable(const Table& metatable) const;

  // The table at idx of L; ConversionError when it is not a table (nil gives an empty handle).
  static Table FromStack(lua_State* L, int idx);

 private:
  using Reference::Reference;
};

class Function : public Reference {
 public:
  Function() = default;

  // Calls the function; its results are dropped.
  template <class... A>
  void Call(const A&... args) const;
  // Calls the function and converts its first result to R (nil when it gives none).
  template <class R, class... A>
  R Invoke(const A&... args) const;
  // Calls the function and converts every result to T.
  template <class T, class... A>
  std::vector<T> CallMulti(const A&... args) const;
  // Calls the function with the arguments of an array; every result converted to T.
  template <class T, class Arg>
  std::vector<T> CallArray(std::span<const Arg> args) const;

  // Calls the function with the arguments that push(L) pushes (it answers their count); the
  // results are dropped.
  template <class PushArgs>
  void CallPushed(PushArgs&& push) const;

  // The same Lua function gives the same identity, however it was reached.
  const void* Identity() const;
  // The environment the function belongs to (a delegate's target).
  const void* Owner() const;
  // A delegate that calls the function; delegates of the same function compare equal.
  template <class... Args>
  Delegate<Args...> ToDelegate() const;

  static Function FromStack(lua_State* L, int idx);

 private:
  using Reference::Reference;
  // Pushes the function and the arguments, calls it and hands the results to `read`.
  template <class PushArgs, class Read>
  decltype(auto) Run(PushArgs&& push, Read&& read) const;
};

}  // namespace engine::lua

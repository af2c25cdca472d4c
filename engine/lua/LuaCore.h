#pragma once
// The interpreter bridge over the Lua 5.3 C API: the shared core of an environment, references to
// its tables and functions, and the stack helpers the rest of the bridge is built on.
//
// Every operation that can raise a Lua error runs under a protected call, so a script error (or
// a bridge error inside a script call) reaches C++ as engine::lua::Error and never unwinds
// through the interpreter's C frames. Conversions that fail throw ConversionError (an Error).
// Main thread only.

#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::lua {

// A script error, or a bridge error met while running a script.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of the wrong kind for the requested C++ type.
class ConversionError : public Error {
 public:
  using Error::Error;
};

// Gives a script's bytes by name, or nothing when it has no such script; may replace the name by
// the full path it resolved (later messages show that name). Throwing raises the error in the
// script that asked.
using Loader = std::function<std::optional<std::string>(std::string& name)>;

class Env;
class Table;
class Function;

namespace detail {

// What an environment shares with its references: they outlive it and then read as disposed.
struct Core {
  lua_State* L = nullptr;      // the main thread; null once disposed
  std::weak_ptr<Core> self;
  bool closing = false;        // the state is being closed: references are released with it
  int depth = 0;               // calls from C++ into the interpreter in progress
  std::vector<int> pendingUnrefs;
  std::vector<Loader> loaders;  // consulted by require, in order
  Loader fileLoader;            // dofile and loadfile; none: they fail

  void Unref(int ref) {
    if (L && !closing) pendingUnrefs.push_back(ref);
  }
  // Releases the references dropped since the last flush (only while no script runs).
  void FlushUnrefs();
};

// The core of the environment that owns this thread (any of its coroutines); null for a state
// that is none of ours.
Core* CoreOf(lua_State* L);
std::shared_ptr<Core> SharedCoreOf(lua_State* L);

// Restores the stack top when it goes out of scope (also while an exception unwinds).
class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : m_L(L), m_top(lua_gettop(L)) {}
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;
  ~StackGuard() { lua_settop(m_L, m_top); }

 private:
  lua_State* m_L;
  int m_top;
};

// Counts a call from C++ into the interpreter; unreferences wait until no call runs.
class CallScope {
 public:
  explicit CallScope(Core& c) : m_core(c) {
    if (m_core.depth == 0 && !m_core.pendingUnrefs.empty()) m_core.FlushUnrefs();
    ++m_core.depth;
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  ~CallScope() { --m_core.depth; }

 private:
  Core& m_core;
};

// Makes room for `n` more values; throws Error when the stack cannot grow.
void CheckStack(lua_State* L, int n);
// The text of an error value (a string, a number, or a description of another value).
std::string ErrorText(lua_State* L, int idx);
// The type name of the value at idx, as messages show it ("no value" for an absent argument).
std::string TypeNameAt(lua_State* L, int idx);
// Gives the metatable at idx a `__metatable` field: getmetatable answers that text instead of
// the table, and setmetatable is refused, so scripts can neither read nor replace it.
void ProtectMetatable(lua_State* L, int idx);
// Calls the function lying below its nargs arguments, with a traceback on error. On success the
// results replace the function and arguments (nresults of them, or all with LUA_MULTRET); on
// failure the function and arguments are gone and Error carries the message.
void ProtectedCall(lua_State* L, int nargs, int nresults);
// t[k] for the table at tIdx and the key on top (popped), honouring metamethods; pushes the value.
void GetTable(lua_State* L, int tIdx);
// t[k] = v for the table at tIdx and key and value on top (both popped), honouring metamethods.
void SetTable(lua_State* L, int tIdx);

// A registry reference, released (lazily) with its last holder.
struct RefHolder {
  RefHolder(std::shared_ptr<Core> c, int r) : core(std::move(c)), ref(r) {}
  RefHolder(const RefHolder&) = delete;
  RefHolder& operator=(const RefHolder&) = delete;
  ~RefHolder() {
    if (core) core->Unref(ref);
  }
  std::shared_ptr<Core> core;
  int ref;
};

}  // namespace detail

// A reference to a Lua value kept in the registry. Copies share the reference; Dispose drops
// this handle's share. A reference outlives its environment and then reads as invalid.
class Reference {
 public:
  Reference() = default;

  // Refers to a value of a live environment.
  bool IsValid() const { return m_holder && m_holder->core->L != nullptr; }
  explicit operator bool() const { return IsValid(); }
  void Dispose() { m_holder.reset(); }

  // The main thread of the environment; throws Error for an empty or disposed reference.
  lua_State* MainState() const;
  // Pushes the value on L (a thread of the same environment); nil for an empty reference.
  void Push(lua_State* L) const;
  // Same Lua value (raw equality); two empty references are equal.
  bool operator==(const Reference& o) const;

 protected:
  // References the value at idx.
  Reference(lua_State* L, int idx);
  detail::Core& CoreRef() const { return *m_holder->core; }
  int RefId() const { return m_holder->ref; }
  const std::shared_ptr<detail::RefHolder>& Holder() const { return m_holder; }

 private:
  std::shared_ptr<detail::RefHolder> m_holder;
};

}  // namespace engine::lua

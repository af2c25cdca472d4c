#pragma once
// The interpreter bridge over the Lua 5.3 C API: the shared core of an environment, references to
// its tables and functions, and the stack helpers the rest of the bridge is built on.
//
// Every operation that can raise a Lua error runs under a protected call, so a script error (or
// a bridge error inside a script call) reaches C++ as engine::lua::Error. The interpreter is the
// build of Lua compiled as C++: its errors unwind as C++ exceptions, so a Lua error raised inside
// a bridge call runs the destructors of the C++ frames it leaves. Conversions that fail throw
// ConversionError (an Error). Main thread only.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct LifeToken;
}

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

  // The allocator's account: what the state holds and what it may hold (kDefaultMemoryLimit).
  size_t memoryBytes = 0;
  size_t memoryLimit = 0;
  // The processor-time budget of one entry from C++ into the interpreter (seconds; 0: none).
  // The thread's processor clock is a system call, too dear for every entry (a frame makes
  // dozens): an entry notes the cheap monotonic clock, and the budget's first look at the
  // processor clock in it takes as the entry's start that reading less the real time since,
  // which is never later than the true start (the budget can only come early, by the time the
  // thread waited before the first look).
  double budgetSeconds = 0;
  double entryWallStart = 0;
  double entryStart = 0;         // the entry's processor-clock start, once looked at
  bool entryStartKnown = false;
  int protectedDepth = 0;       // protected calls from C++ in progress
  // Objects lent to the scripts for the running call (see BorrowToken): one token per call
  // from C++ into the interpreter, made when the first object is lent and ended when it returns.
  std::vector<std::shared_ptr<LifeToken>> lentTokens;
  // Finalizers that raised (all counted; the first, the tenth, the hundredth... logged).
  uint64_t failedFinalizers = 0;
  // Tests: the allocation this many allocations from now fails, with the next ones while
  // failingAllocations lasts (negative: none does).
  int64_t failAllocationIn = -1;
  int failingAllocations = 0;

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

// Restores the stack top when it goes out of scope. While an error unwinds, the value on top
// stays above the restored top: it may be the interpreter's error object, which the protected
// call that catches the error reads (and which puts the stack back itself).
class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : m_L(L), m_top(lua_gettop(L)), m_unwinding(std::uncaught_exceptions()) {}
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;
  ~StackGuard() {
    if (std::uncaught_exceptions() > m_unwinding && lua_gettop(m_L) > m_top) {
      lua_copy(m_L, -1, m_top + 1);
      lua_settop(m_L, m_top + 1);
    } else {
      lua_settop(m_L, m_top);
    }
  }

 private:
  lua_State* m_L;
  int m_top;
  int m_unwinding;
};

// Counts a call from C++ into the interpreter; unreferences wait until no call runs. Objects
// lent to the scripts during the call (BorrowToken) read as destroyed once it returns.
class CallScope {
 public:
  explicit CallScope(Core& c) : m_core(c) {
    if (m_core.depth == 0 && !m_core.pendingUnrefs.empty()) m_core.FlushUnrefs();
    ++m_core.depth;
    m_core.lentTokens.emplace_back();
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  ~CallScope();

 private:
  Core& m_core;
};

// The token of what the innermost running call lends to the scripts: an object without a life
// of its own (an argument passed by reference, the `self` of a hot-fixed method) reads as
// destroyed to the scripts once that call returns. Outside any call the token is already dead.
std::shared_ptr<LifeToken> BorrowToken(lua_State* L);

// Makes room for `n` more values; throws Error when the stack cannot grow.
void CheckStack(lua_State* L, int n);
// The calling thread's processor time, in seconds.
double ThreadCpuSeconds();
// The monotonic real-time clock, in seconds (read without a system call).
double MonotonicSeconds();
// Writes an error line to the current engine's log (stderr without one).
void LogError(const std::string& text);

// Runs fn(L, ctx) inside a protected call: a Lua error raised by what it pushes or calls (a
// memory error, a finalizer that fails at a collector step) reaches the caller as Error, and a
// C++ exception it throws is rethrown as it was; on either, the stack top is put back. fn sees
// the stack as it was, but works in a frame of its own: it reaches the values below by
// pseudo-index only (the registry, references).
void RunProtected(lua_State* L, void (*fn)(lua_State*, void*), void* ctx);
// The same for a callable, answering what it answers.
template <class Body>
decltype(auto) Protected(lua_State* L, Body&& body) {
  using R = decltype(body(L));
  if constexpr (std::is_void_v<R>) {
    RunProtected(L, [](lua_State* s, void* c) { (*static_cast<std::remove_reference_t<Body>*>(c))(s); }, &body);
  } else {
    static_assert(!std::is_reference_v<R>, "a protected body answers a value");
    std::optional<R> out;
    auto thunk = [&](lua_State* s) { out.emplace(body(s)); };
    RunProtected(L, [](lua_State* s, void* c) { (*static_cast<decltype(thunk)*>(c))(s); }, &thunk);
    return R(std::move(*out));
  }
}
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

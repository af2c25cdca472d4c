/*
 * Lets C++ run Lua calls and table accesses so that a Lua error reaches the caller as a C++
 * exception, and lets C++ objects hold on to Lua values. RunProtected and ProtectedCall are the
 * gates into lua_pcall, and both hold an EntryScope so that nested calls share one time budget.
 * Table and path access goes through ProtectedCall wherever a metamethod could run. Reference,
 * Table and Function pin a value in the registry and find their state through a shared Core, whose
 * L and closing fields tell whether the environment is still usable.
 */
#include "engine/lua/LuaCore.h"

#include <time.h>

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/lua/Lua.h"

namespace engine::lua {

namespace detail {

// Releases the queued registry slots in one go. Without a state, or while it is closing, the queue
// is just dropped, since the registry goes away with the state.
void Core::FlushUnrefs() {
  if (!L || closing) {
    pendingUnrefs.clear();
    return;
  }
  for (int r : pendingUnrefs) luaL_unref(L, LUA_REGISTRYINDEX, r);
  pendingUnrefs.clear();
}

Core* CoreOf(lua_State* L) {
  if (!L) return nullptr;
  // Lua copies the main thread's extra space into each new coroutine, so a coroutine's state leads
  // to the same Core.
  return *static_cast<Core**>(lua_getextraspace(L));
}

// Marks the token lent during this call as dead, so that holders of it can tell the call is over.
// The entry is null when nothing was borrowed. Taking the last entry relies on scopes ending in
// reverse order of their start.
CallScope::~CallScope() {
  if (!m_core.lentTokens.empty()) {
    if (const auto& t = m_core.lentTokens.back()) t->alive = false;
    m_core.lentTokens.pop_back();
  }
  --m_core.depth;
}

// Gives the token of the innermost call, created on first request. Outside a call the result is
// one shared token that is already dead.
std::shared_ptr<LifeToken> BorrowToken(lua_State* L) {
  Core* c = CoreOf(L);
  if (!c || c->lentTokens.empty()) {
    static const std::shared_ptr<LifeToken> dead = std::make_shared<LifeToken>(LifeToken{false});
    return dead;
  }
  // Taken by reference so that a new token lands in the list, where ~CallScope finds it and marks
  // it dead.
  auto& t = c->lentTokens.back();
  if (!t) t = std::make_shared<LifeToken>();
  return t;
}

void LogError(const std::string& text) {
  if (Engine* e = Engine::TryCurrent()) {
    e->Log().Error(text);
  } else {
    std::fprintf(stderr, "[error] %s\n", text.c_str());
  }
}

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  // For example, 2 s and 500000000 ns give 2.5.
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double MonotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void CheckStack(lua_State* L, int n) {
  if (!lua_checkstack(L, n)) throw Error("Lua stack overflow");
}

void ProtectMetatable(lua_State* L, int idx) {
  // Made absolute before the push below, which would shift what a negative index refers to.
  idx = lua_absindex(L, idx);
  CheckStack(L, 1);
  lua_pushliteral(L, "the metatable is protected");
  lua_setfield(L, idx, "__metatable");
}

std::string ErrorText(lua_State* L, int idx) {
  // Read without converting on the stack: a number turned into a string would allocate, and
  // this runs where a memory error would be raised unprotected.
  switch (lua_type(L, idx)) {
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      return std::string(s, len);
    }
    case LUA_TNUMBER:
      if (lua_isinteger(L, idx)) return std::to_string(lua_tointeger(L, idx));
      {
        char buf[64];
        std::snprintf(buf, sizeof buf, LUA_NUMBER_FMT, static_cast<LUAI_UACNUMBER>(lua_tonumber(L, idx)));
        return buf;
      }
    default:
      return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
  }
}

std::string TypeNameAt(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TNONE) return "no value";
  if (ObjectHeader* h = ToObject(L, idx); h && h->cls) return h->cls->name;
  return luaL_typename(L, idx);
}

namespace {

// Runs at the point of the error, before the stack unwinds, so the traceback still shows the
// failing frames. A string from __tostring is returned as it is, without a traceback.
int MessageHandler(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (!msg) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return 1;
    msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  luaL_traceback(L, L, msg, 1);
  return 1;
}

int GetTableFn(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int SetTableFn(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

bool HasMetatable(lua_State* L, int idx) {
  if (!lua_getmetatable(L, idx)) return false;
  lua_pop(L, 1);
  return true;
}

}  // namespace

namespace {

// Counts a protected call from C++; the outermost one starts the processor-time budget.
class EntryScope {
 public:
  explicit EntryScope(lua_State* L) : m_core(CoreOf(L)) {
    if (!m_core) return;
    // Only the step from depth 0 to 1 records a start. A call made from inside a callback goes
    // from 1 to 2 and keeps spending the outer call's budget.
    if (m_core->protectedDepth++ == 0 && m_core->budgetSeconds > 0) {
      m_core->entryWallStart = MonotonicSeconds();
      m_core->entryStartKnown = false;
    }
  }
  EntryScope(const EntryScope&) = delete;
  EntryScope& operator=(const EntryScope&) = delete;
  ~EntryScope() {
    if (m_core) --m_core->protectedDepth;
  }

 private:
  Core* m_core;
};

struct ProtectedBody {
  void (*fn)(lua_State*, void*);
  void* ctx;
  std::exception_ptr failure;
};

// The frame RunProtected's body runs in: a C++ exception is kept for the caller; a Lua error
// unwinds on to the protected call.
int ProtectedBodyFn(lua_State* L) {
  auto* body = static_cast<ProtectedBody*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  // Only std::exception is caught: where Lua is built as C++ it throws a type of its own, which
  // must travel on to lua_pcall.
  try {
    body->fn(L, body->ctx);
  } catch (const std::exception&) {
    body->failure = std::current_exception();
  }
  return 0;
}

}  // namespace

// The body starts on an empty stack and its results are dropped, so values go in and out through
// ctx.
void RunProtected(lua_State* L, void (*fn)(lua_State*, void*), void* ctx) {
  const int top = lua_gettop(L);
  if (!lua_checkstack(L, 2)) throw Error("Lua stack overflow");
  ProtectedBody body{fn, ctx, nullptr};
  // Neither push allocates, so nothing here can raise before the call protects it.
  lua_pushcfunction(L, &ProtectedBodyFn);
  lua_pushlightuserdata(L, &body);
  int status;
  {
    EntryScope entry(L);
    status = lua_pcall(L, 1, 0, 0);
  }
  if (status != LUA_OK) {
    std::string msg = status == LUA_ERRMEM ? std::string("not enough memory") : ErrorText(L, -1);
    lua_settop(L, top);
    throw Error(msg);
  }
  lua_settop(L, top);
  // Rethrown only after lua_pcall has returned, so that C++ unwinding does not cross Lua's own
  // frames.
  if (body.failure) std::rethrow_exception(body.failure);
}

// Expects the function and its arguments on top. Success leaves the results in their place;
// failure removes them and throws Error.
void ProtectedCall(lua_State* L, int nargs, int nresults) {
  // With the function at 5 and two arguments, the top is 7 and fnIdx is 5. The handler then takes
  // 5, the function moves to 6, and a failure cuts the stack back to 4.
  const int fnIdx = lua_gettop(L) - nargs;
  lua_pushcfunction(L, &MessageHandler);
  lua_insert(L, fnIdx);
  int status;
  {
    EntryScope entry(L);
    status = lua_pcall(L, nargs, nresults, fnIdx);
  }
  if (status != LUA_OK) {
    std::string msg = ErrorText(L, -1);
    lua_settop(L, fnIdx - 1);
    throw Error(msg);
  }
  lua_remove(L, fnIdx);
}

// Replaces the key on top with the value found.
void GetTable(lua_State* L, int tIdx) {
  tIdx = lua_absindex(L, tIdx);
  if (lua_type(L, tIdx) == LUA_TTABLE && !HasMetatable(L, tIdx)) {
    // Without a metatable no metamethod can run, so the cost of a protected call is saved.
    lua_rawget(L, tIdx);
    return;
  }
  if (lua_type(L, tIdx) != LUA_TTABLE && !HasMetatable(L, tIdx)) {
    lua_pop(L, 1);
    throw ConversionError(std::string("attempt to index a ") + luaL_typename(L, tIdx) + " value");
  }
  // Covers the function, the table copy and the message handler that ProtectedCall adds.
  CheckStack(L, 4);
  lua_pushcfunction(L, &GetTableFn);
  lua_pushvalue(L, tIdx);
  lua_rotate(L, -3, 2);  // fn, t, key
  ProtectedCall(L, 2, 1);
}

// Takes the key and the value from the top of the stack, whether it succeeds or throws.
void SetTable(lua_State* L, int tIdx) {
  tIdx = lua_absindex(L, tIdx);
  if (lua_type(L, tIdx) == LUA_TTABLE && !HasMetatable(L, tIdx)) {
    lua_rawset(L, tIdx);
    return;
  }
  if (lua_type(L, tIdx) != LUA_TTABLE && !HasMetatable(L, tIdx)) {
    lua_pop(L, 2);
    throw ConversionError(std::string("attempt to index a ") + luaL_typename(L, tIdx) + " value");
  }
  CheckStack(L, 4);
  lua_pushcfunction(L, &SetTableFn);
  lua_pushvalue(L, tIdx);
  lua_rotate(L, -4, 2);  // fn, t, key, value
  ProtectedCall(L, 3, 0);
}

namespace {
// Walks the dotted path below the table at 1 (the path at 2); leaves the value on top.
int GetPathFn(lua_State* L) {
  size_t len = 0;
  const char* p = lua_tolstring(L, 2, &len);
  const char* end = p + len;
  lua_pushvalue(L, 1);
  while (true) {
    const char* dot = p;
    while (dot < end && *dot != '.') ++dot;
    // A missing link gives nil instead of an error: for "a.b.c" with a.b unset, the third round
    // finds nil here and stops.
    const int t = lua_type(L, -1);
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushlstring(L, p, static_cast<size_t>(dot - p));
    lua_gettable(L, -2);
    // Dropping the parent keeps the stack from growing with the length of the path.
    lua_remove(L, -2);
    if (dot >= end) return 1;
    p = dot + 1;
  }
}

// The table at 1, the path at 2, the value at 3.
int SetPathFn(lua_State* L) {
  size_t len = 0;
  const char* p = lua_tolstring(L, 2, &len);
  const char* end = p + len;
  // Moves back to the start of the final key. For "a.b.c" it ends at offset 4, so the loop below
  // walks a and b, and c is left for the assignment.
  const char* last = end;
  while (last > p && *(last - 1) != '.') --last;
  lua_pushvalue(L, 1);
  const char* q = p;
  while (q < last) {
    const char* dot = q;
    while (dot < end && *dot != '.') ++dot;
    lua_pushlstring(L, q, static_cast<size_t>(dot - q));
    lua_gettable(L, -2);
    lua_remove(L, -2);
    const int t = lua_type(L, -1);
    // Intermediate tables are not created. With a.b unset in "a.b.c", the message names 'a.b' as
    // the place that failed.
    if (t != LUA_TTABLE && t != LUA_TUSERDATA)
      return luaL_error(L, "no table at '%s' of path '%s'", lua_pushlstring(L, p, static_cast<size_t>(dot - p)),
                        lua_tostring(L, 2));
    q = dot + 1;
  }
  lua_pushlstring(L, last, static_cast<size_t>(end - last));
  lua_pushvalue(L, 3);
  lua_settable(L, -3);
  return 0;
}
}  // namespace

// Replaces the table on top with the value at the path.
void GetPath(lua_State* L, std::string_view path) {
  CheckStack(L, 4);
  lua_pushcfunction(L, &GetPathFn);
  lua_insert(L, -2);
  lua_pushlstring(L, path.data(), path.size());
  ProtectedCall(L, 2, 1);
}

void SetPath(lua_State* L, std::string_view path) {
  CheckStack(L, 4);
  // t, value -> fn, t, path, value
  lua_pushcfunction(L, &SetPathFn);
  lua_insert(L, -3);
  lua_pushlstring(L, path.data(), path.size());
  lua_insert(L, -2);
  ProtectedCall(L, 3, 0);
}

}  // namespace detail

// ---- references ----

Reference::Reference(lua_State* L, int idx) {
  detail::Core* core = detail::CoreOf(L);
  if (!core || !core->L) throw Error("not a state of a live environment");
  lua_pushvalue(L, idx);
  // luaL_ref pops the copy pushed above, so the caller's stack is unchanged.
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  m_holder = std::make_shared<detail::RefHolder>(detail::SharedCoreOf(L), ref);
}

lua_State* Reference::MainState() const {
  if (!m_holder) throw Error("empty Lua reference");
  lua_State* L = m_holder->core->L;
  if (!L || m_holder->core->closing) throw Error("the Lua environment has been disposed");
  return L;
}

void Reference::Push(lua_State* L) const {
  if (!m_holder) {
    lua_pushnil(L);
    return;
  }
  // A slot number has meaning only in its own registry; in another environment it could name an
  // unrelated value.
  if (detail::CoreOf(L) != m_holder->core.get()) throw Error("a reference of another Lua environment");
  if (!m_holder->core->L) throw Error("the Lua environment has been disposed");
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_holder->ref);
}

// Two empty references are equal. Different slots are compared by raw equality, so __eq does not
// run; once the state is gone, only references sharing a holder are equal.
bool Reference::operator==(const Reference& o) const {
  if (m_holder == o.m_holder) return true;
  if (!m_holder || !o.m_holder || m_holder->core != o.m_holder->core) return false;
  lua_State* L = m_holder->core->L;
  if (!L) return false;
  detail::StackGuard guard(L);
  detail::CheckStack(L, 2);
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_holder->ref);
  lua_rawgeti(L, LUA_REGISTRYINDEX, o.m_holder->ref);
  return lua_rawequal(L, -1, -2) != 0;
}

// ---- tables ----

Table Table::FromStack(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  if (type == LUA_TNIL || type == LUA_TNONE) return Table();
  if (type != LUA_TTABLE) detail::ThrowExpected(L, idx, "table");
  return Table(L, idx);
}

size_t Table::Length() const {
  lua_State* L = MainState();
  detail::StackGuard guard(L);
  detail::CheckStack(L, 1);
  Push(L);
  // The raw length ignores __len, so no script code runs here.
  return lua_rawlen(L, -1);
}

Table Table::GetMetatable() const {
  lua_State* L = MainState();
  detail::StackGuard guard(L);
  detail::CheckStack(L, 2);
  Push(L);
  if (!lua_getmetatable(L, -1)) return Table();
  return Table(L, -1);
}

void Table::SetMetatable(const Table& metatable) const {
  lua_State* L = MainState();
  detail::StackGuard guard(L);
  detail::CheckStack(L, 2);
  Push(L);
  // An empty Table pushes nil, which removes the current metatable.
  metatable.Push(L);
  lua_setmetatable(L, -2);
}

// ---- functions ----

Function Function::FromStack(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  if (type == LUA_TNIL || type == LUA_TNONE) return Function();
  if (type != LUA_TFUNCTION) detail::ThrowExpected(L, idx, "function");
  return Function(L, idx);
}

// Two Functions made from the same Lua function agree here although their slots differ. Once the
// state is gone, the holder's address stands in, so only those sharing a holder still agree.
const void* Function::Identity() const {
  if (!Holder()) return nullptr;
  lua_State* L = Holder()->core->L;
  if (!L) return Holder().get();
  detail::StackGuard guard(L);
  detail::CheckStack(L, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, RefId());
  return lua_topointer(L, -1);
}

const void* Function::Owner() const { return Holder() ? Holder()->core.get() : nullptr; }

}  // namespace engine::lua

namespace engine::lua::detail {
// Turns the raw pointer kept in the state into shared ownership through the Core's weak link to
// itself; null when the Core has no owner left.
std::shared_ptr<Core> SharedCoreOf(lua_State* L) {
  Core* c = CoreOf(L);
  return c ? c->self.lock() : nullptr;
}
}  // namespace engine::lua::detail

#include "engine/lua/LuaEnv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/lua/Lua.h"

namespace engine::lua {

namespace {

using detail::Core;
using detail::CoreOf;

// Runs the loader of dofile/loadfile for the name at idx. Pushes the compiled chunk and answers 1,
// or pushes a message and answers -1 (the caller raises or returns it).
int LoadFileBody(lua_State* L, int idx, const char* mode) {
  try {
    Core* core = CoreOf(L);
    size_t len = 0;
    const char* n = lua_tolstring(L, idx, &len);
    if (!n) {
      lua_pushliteral(L, "a script file name is required");
      return -1;
    }
    if (!core || !core->fileLoader) {
      lua_pushfstring(L, "cannot load '%s': script files cannot be loaded here", n);
      return -1;
    }
    std::string name(n, len);
    std::optional<std::string> bytes = core->fileLoader(name);
    if (!bytes) {
      lua_pushfstring(L, "cannot open %s", name.c_str());
      return -1;
    }
    const std::string chunkName = "@" + name;
    if (luaL_loadbufferx(L, bytes->data(), bytes->size(), chunkName.c_str(), mode) != LUA_OK) return -1;
    return 1;
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  }
  // Anything else is the interpreter's own error: it unwinds on.
  return -1;
}

int DoFileFn(lua_State* L) {
  lua_settop(L, 1);
  if (LoadFileBody(L, 1, "bt") < 0) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

// loadfile(name [, mode [, env]]): the chunk, or nil and the message.
int LoadFileFn(lua_State* L) {
  const char* mode = luaL_optstring(L, 2, "bt");
  const bool hasEnv = !lua_isnone(L, 3);
  if (LoadFileBody(L, 1, mode) < 0) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  if (hasEnv) {
    lua_pushvalue(L, 3);
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  return 1;
}

// The searcher of require: asks the loaders in order. Pushes the chunk and its name and answers 2,
// or pushes why nothing was found and answers 1, or pushes a message and answers -1.
int SearchBody(lua_State* L) {
  try {
    Core* core = CoreOf(L);
    size_t len = 0;
    const char* n = lua_tolstring(L, 1, &len);
    const std::string requested(n ? n : "", n ? len : 0);
    if (core) {
      // A copy: a loader may add loaders.
      const std::vector<Loader> loaders = core->loaders;
      for (const auto& loader : loaders) {
        if (!loader) continue;
        std::string name = requested;
        std::optional<std::string> bytes = loader(name);
        if (!bytes) continue;
        const std::string chunkName = "@" + name;
        if (luaL_loadbufferx(L, bytes->data(), bytes->size(), chunkName.c_str(), "bt") != LUA_OK) {
          const std::string msg = "error loading module '" + requested + "' from '" + name + "':\n\t" + detail::ErrorText(L, -1);
          lua_pop(L, 1);
          lua_pushlstring(L, msg.data(), msg.size());
          return -1;
        }
        lua_pushlstring(L, name.data(), name.size());
        return 2;
      }
    }
    const std::string msg = "\n\tno script '" + requested + "' from the client's loaders";
    lua_pushlstring(L, msg.data(), msg.size());
    return 1;
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  }
  return -1;
}

int SearcherFn(lua_State* L) {
  const int n = SearchBody(L);
  return n < 0 ? lua_error(L) : n;
}

// load(chunk [, chunkname [, mode [, env]]]): the interpreter's own load (upvalue 1), text only.
int LoadTextFn(lua_State* L) {
  const int n = lua_gettop(L);
  if (n >= 3 && !lua_isnil(L, 3)) {
    const char* mode = lua_tostring(L, 3);
    if (!mode || !std::strchr(mode, 't')) {
      lua_pushnil(L);
      lua_pushliteral(L, "load takes text chunks only: binary chunks are refused");
      return 2;
    }
  }
  if (lua_type(L, 1) == LUA_TSTRING) {
    size_t len = 0;
    const char* s = lua_tolstring(L, 1, &len);
    if (len > 0 && s[0] == LUA_SIGNATURE[0]) {
      lua_pushnil(L);
      lua_pushliteral(L, "load takes text chunks only: binary chunks are refused");
      return 2;
    }
  }
  // A reader function's pieces are checked by the interpreter itself under mode "t".
  if (n < 3) lua_settop(L, 3);
  lua_pushliteral(L, "t");
  lua_replace(L, 3);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Sets t[name] = nil for each name, for the table on top.
void RemoveFields(lua_State* L, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
  }
}

const char kArmedKey = 0;  // registry field: the open transaction's finalized objects (weak keys)

// A script's finalizer (upvalue 1) run so that it never raises at a collector step: a failure is
// counted, and the first, the tenth, the hundredth and so on logged.
int SafeGcFn(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
    Core* core = CoreOf(L);
    const uint64_t n = core ? ++core->failedFinalizers : 1;
    uint64_t power = 1;
    while (power < n && power <= UINT64_MAX / 10) power *= 10;
    if (power == n)
      detail::LogError("a script finalizer (__gc) failed (" + std::to_string(n) + " so far): " + detail::ErrorText(L, -1));
    lua_pop(L, 1);
  }
  return 0;
}

// setmetatable(t, mt): the interpreter's own (upvalue 1), after giving mt's finalizer a protected
// wrapper; inside a transaction, t and its earlier metatable are kept for a rollback.
int SetMetatableFn(lua_State* L) {
  if (lua_type(L, 1) == LUA_TTABLE && lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL) {
      if (lua_tocfunction(L, -1) != &SafeGcFn) {
        lua_pushliteral(L, "__gc");
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, &SafeGcFn, 1);
        lua_rawset(L, 2);
      }
      if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kArmedKey) == LUA_TTABLE) {
        lua_pushvalue(L, 1);
        if (lua_rawget(L, -2) == LUA_TNIL) {  // the metatable it had before the first one
          lua_pushvalue(L, 1);
          if (!lua_getmetatable(L, 1)) lua_pushboolean(L, 0);
          lua_rawset(L, -4);
        }
        lua_pop(L, 1);
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

int SetupFn(lua_State* L) {
  // The standard libraries a script may use (see the header); io is left out.
  static constexpr luaL_Reg kLibs[] = {
      {"_G", luaopen_base},        {LUA_LOADLIBNAME, luaopen_package}, {LUA_COLIBNAME, luaopen_coroutine},
      {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},  {LUA_MATHLIBNAME, luaopen_math},
      {LUA_UTF8LIBNAME, luaopen_utf8}, {LUA_OSLIBNAME, luaopen_os},
  };
  for (const luaL_Reg& lib : kLibs) {
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
  // os: the clock and the calendar only.
  lua_getglobal(L, LUA_OSLIBNAME);
  RemoveFields(L, {"execute", "exit", "getenv", "remove", "rename", "setlocale", "tmpname"});
  lua_pop(L, 1);
  // string.dump makes bytecode, which nothing here loads from a script.
  lua_getglobal(L, LUA_STRLIBNAME);
  RemoveFields(L, {"dump"});
  lua_pop(L, 1);
  // debug: the traceback only, as a table of its own in the globals and package.loaded.
  luaopen_debug(L);
  lua_createtable(L, 0, 1);
  lua_getfield(L, -2, "traceback");
  lua_setfield(L, -2, "traceback");
  lua_pushvalue(L, -1);
  lua_setglobal(L, LUA_DBLIBNAME);
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, LUA_DBLIBNAME);
  lua_pop(L, 3);
  // load: text only.
  lua_getglobal(L, "load");
  lua_pushcclosure(L, &LoadTextFn, 1);
  lua_setglobal(L, "load");
  // require: the preload table, then our loaders. No file or C-library searcher.
  lua_getglobal(L, "package");
  const int pkg = lua_gettop(L);
  lua_getfield(L, pkg, "searchers");
  lua_createtable(L, 2, 0);
  lua_rawgeti(L, -2, 1);
  lua_rawseti(L, -2, 1);
  lua_pushvalue(L, pkg);
  lua_pushcclosure(L, &SearcherFn, 1);
  lua_rawseti(L, -2, 2);
  lua_setfield(L, pkg, "searchers");
  lua_pop(L, 1);
  RemoveFields(L, {"cpath", "loadlib", "searchpath"});
  lua_pushliteral(L, "");
  lua_setfield(L, pkg, "path");
  lua_pop(L, 1);
  // setmetatable: finalizers that never raise at a collector step, disarmed by a rollback.
  lua_getglobal(L, "setmetatable");
  lua_pushcclosure(L, &SetMetatableFn, 1);
  lua_setglobal(L, "setmetatable");
  // dofile and loadfile read through the file loader.
  lua_pushcfunction(L, &DoFileFn);
  lua_setglobal(L, "dofile");
  lua_pushcfunction(L, &LoadFileFn);
  lua_setglobal(L, "loadfile");
  return 0;
}

// ---- transactions ----

// The snapshot record of the table at tIdx in the snapshot at snapIdx: snap[t] = {copy, mt|false}.
// Nothing for a value that is no table or a table already held.
void SnapshotTable(lua_State* L, int snapIdx, int tIdx) {
  tIdx = lua_absindex(L, tIdx);
  if (lua_type(L, tIdx) != LUA_TTABLE) return;
  lua_pushvalue(L, tIdx);
  if (lua_rawget(L, snapIdx) != LUA_TNIL) {
    lua_pop(L, 1);
    return;
  }
  lua_pop(L, 1);
  luaL_checkstack(L, 6, "snapshot");
  lua_createtable(L, 2, 0);  // rec
  lua_newtable(L);           // copy
  lua_pushnil(L);
  while (lua_next(L, tIdx) != 0) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, -4);
  }
  lua_rawseti(L, -2, 1);
  if (!lua_getmetatable(L, tIdx)) lua_pushboolean(L, 0);
  lua_rawseti(L, -2, 2);
  lua_pushvalue(L, tIdx);
  lua_insert(L, -2);
  lua_rawset(L, snapIdx);
}

// The tables held directly by the table at tIdx, into the snapshot.
void SnapshotMembers(lua_State* L, int snapIdx, int tIdx) {
  tIdx = lua_absindex(L, tIdx);
  if (lua_type(L, tIdx) != LUA_TTABLE) return;
  lua_pushnil(L);
  while (lua_next(L, tIdx) != 0) {
    SnapshotTable(L, snapIdx, -1);
    lua_pop(L, 1);
  }
}

const char kTrackedKey = 0;  // registry field: the tracked tables (keys)

// Answers the snapshot table, and starts the list of objects given a finalizer.
int SnapshotFn(lua_State* L) {
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kArmedKey);
  lua_newtable(L);
  const int snap = lua_gettop(L);
  lua_pushglobaltable(L);
  SnapshotTable(L, snap, -1);
  if (lua_getmetatable(L, -1)) {
    SnapshotTable(L, snap, -1);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  // Not the other tables of the globals: the class tables below "yarv" are made on first read,
  // once, and must stay where they were made.
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  SnapshotTable(L, snap, -1);
  SnapshotMembers(L, snap, -1);
  // require's own lists: a module preloaded or a searcher added must not outlive a rollback.
  if (lua_getfield(L, -1, LUA_LOADLIBNAME) == LUA_TTABLE) {
    lua_getfield(L, -1, "preload");
    SnapshotTable(L, snap, -1);
    lua_getfield(L, -2, "searchers");
    SnapshotTable(L, snap, -1);
    lua_pop(L, 2);
  }
  lua_pop(L, 2);
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  SnapshotTable(L, snap, -1);
  lua_pop(L, 1);
  // The class tables.
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kTrackedKey) == LUA_TTABLE) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      lua_pop(L, 1);
      SnapshotTable(L, snap, -1);
    }
  }
  lua_pop(L, 1);
  lua_pushliteral(L, "");
  if (lua_getmetatable(L, -1)) {
    SnapshotTable(L, snap, -1);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return 1;
}

// Gives the objects that got a finalizer during the transaction their earlier metatables back.
int DisarmFn(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kArmedKey) != LUA_TTABLE) return 0;
  const int armed = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, armed) != 0) {  // object, earlier metatable or false
    if (lua_type(L, -1) != LUA_TTABLE) {
      lua_pop(L, 1);
      lua_pushnil(L);
    }
    lua_setmetatable(L, -2);
  }
  return 0;
}

// Puts every table of the snapshot (argument 1) back as it was.
int RestoreFn(lua_State* L) {
  luaL_checkstack(L, 8, "restore");
  lua_pushnil(L);
  while (lua_next(L, 1) != 0) {  // t, rec
    const int t = lua_gettop(L) - 1;
    lua_rawgeti(L, -1, 1);  // copy
    const int copy = lua_gettop(L);
    // Keys added since: cleared (clearing an existing field keeps the traversal valid).
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
      lua_pop(L, 1);
      lua_pushvalue(L, -1);
      if (lua_rawget(L, copy) == LUA_TNIL) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, t);
      } else {
        lua_pop(L, 1);
      }
    }
    // The entries as they were.
    lua_pushnil(L);
    while (lua_next(L, copy) != 0) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, t);
    }
    lua_rawgeti(L, t + 1, 2);
    if (lua_type(L, -1) == LUA_TBOOLEAN) {
      lua_pop(L, 1);
      lua_pushnil(L);
    }
    lua_setmetatable(L, t);
    lua_settop(L, t);  // the key for the next step
  }
  return 0;
}

Transaction* g_openTransaction = nullptr;

}  // namespace

struct TransactionAccess {
  // The snapshot of the open transaction when it belongs to L's environment.
  static int SnapshotOf(lua_State* L) {
    if (!g_openTransaction) return LUA_NOREF;
    auto core = g_openTransaction->m_core.lock();
    return core && core.get() == CoreOf(L) ? g_openTransaction->m_snapshot : LUA_NOREF;
  }
};

namespace {

// (table): tracked from now on, and taken into the open snapshot (upvalue 1) when there is one.
int TrackFn(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kTrackedKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kTrackedKey);
  }
  lua_pushvalue(L, 1);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  if (lua_type(L, lua_upvalueindex(1)) == LUA_TTABLE) SnapshotTable(L, lua_upvalueindex(1), 1);
  return 0;
}

// (table, key, value): the snapshot (upvalue 1) of the table, if it has one, holds the field.
int KeepFn(lua_State* L) {
  if (lua_type(L, lua_upvalueindex(1)) != LUA_TTABLE) return 0;
  lua_pushvalue(L, 1);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TTABLE) return 0;
  lua_rawgeti(L, -1, 1);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, 3);
  lua_rawset(L, -3);
  return 0;
}

// Calls fn(args at the given indexes) with the open snapshot (or nil) as its upvalue.
void CallWithSnapshot(lua_State* L, lua_CFunction fn, std::initializer_list<int> args) {
  detail::CheckStack(L, 2 + static_cast<int>(args.size()));
  std::vector<int> abs;
  for (int a : args) abs.push_back(lua_absindex(L, a));
  const int snapshot = TransactionAccess::SnapshotOf(L);
  if (snapshot != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, snapshot);
  } else {
    lua_pushnil(L);
  }
  lua_pushcclosure(L, fn, 1);
  for (int a : abs) lua_pushvalue(L, a);
  detail::ProtectedCall(L, static_cast<int>(abs.size()), 0);
}

int CollectFn(lua_State* L) {
  const int what = static_cast<int>(lua_tointeger(L, 1));
  lua_gc(L, what, 0);
  return 0;
}

// The state's allocator: the C heap, within the core's cap.
void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* core = static_cast<Core*>(ud);
  const size_t old = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    core->memoryBytes -= old;
    return nullptr;
  }
  if (nsize > old) {
    if (core->failAllocationIn > 0) {
      --core->failAllocationIn;
    } else if (core->failAllocationIn == 0) {
      if (--core->failingAllocations <= 0) core->failAllocationIn = -1;
      return nullptr;
    }
    if (core->memoryLimit != 0 && core->memoryBytes - old + nsize > core->memoryLimit) return nullptr;
  }
  void* p = std::realloc(ptr, nsize);
  if (p) core->memoryBytes = core->memoryBytes - old + nsize;
  return p;
}

// Only an error outside every protected call reaches here: a fault of the bridge, after which
// the interpreter ends the process.
int Panic(lua_State* L) {
  const std::string text = "Lua: an error outside any protected call, the client stops: " + detail::ErrorText(L, -1);
  detail::LogError(text);
  std::fprintf(stderr, "[error] %s\n", text.c_str());
  return 0;
}

// Instructions between two looks at the clock of the processor-time budget.
constexpr int kBudgetCheckInstructions = 10000;

void BudgetHook(lua_State* L, lua_Debug*) {
  Core* core = CoreOf(L);
  if (!core) return;
  bool spent = false;
  if (core->budgetSeconds > 0 && core->protectedDepth > 0) {
    const double now = detail::ThreadCpuSeconds();
    if (!core->entryStartKnown) {
      core->entryStart = now - (detail::MonotonicSeconds() - core->entryWallStart);
      core->entryStartKnown = true;
    }
    spent = now - core->entryStart > core->budgetSeconds;
  }
  if (!spent) {
    // A thread that was looked at every instruction while an entry ran past its budget.
    if (lua_gethookcount(L) != kBudgetCheckInstructions) lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, kBudgetCheckInstructions);
    return;
  }
  // Past the budget, every instruction raises: the error a script's pcall caught is raised again
  // at the next instruction after it, so no loop around a pcall keeps the entry running.
  if (lua_gethookcount(L) != 1) lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, 1);
  if (core->L && core->L != L && lua_gethookcount(core->L) != 1) lua_sethook(core->L, &BudgetHook, LUA_MASKCOUNT, 1);
  char text[96];
  std::snprintf(text, sizeof text, "the script ran past its budget of %g s of processor time", core->budgetSeconds);
  lua_pushstring(L, text);
  lua_error(L);
}

}  // namespace

Env::Env() : m_core(std::make_shared<Core>()) {
  m_core->self = m_core;
  m_core->memoryLimit = kDefaultMemoryLimit;
  m_core->budgetSeconds = kDefaultBudgetSeconds;
  lua_State* L = lua_newstate(&Allocate, m_core.get());
  if (!L) throw Error("cannot create a Lua state");
  lua_atpanic(L, &Panic);
  *static_cast<Core**>(lua_getextraspace(L)) = m_core.get();
  m_core->L = L;
  lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, kBudgetCheckInstructions);
  lua_pushcfunction(L, &SetupFn);
  try {
    detail::ProtectedCall(L, 0, 0);
  } catch (...) {
    Dispose();
    throw;
  }
}

Env::~Env() { Dispose(); }

void Env::Dispose() {
  lua_State* L = m_core->L;
  if (!L || m_core->closing) return;
  m_core->closing = true;
  m_core->pendingUnrefs.clear();
  lua_close(L);
  m_core->L = nullptr;
  m_core->loaders.clear();
  m_core->fileLoader = nullptr;
}

Table Env::Global() const {
  lua_State* L = m_core->L;
  if (!L) throw Error("the Lua environment has been disposed");
  return detail::Protected(L, [](lua_State* s) {
    detail::CheckStack(s, 1);
    lua_pushglobaltable(s);
    return Table::FromStack(s, -1);
  });
}

Table Env::NewTable() const {
  lua_State* L = m_core->L;
  if (!L) throw Error("the Lua environment has been disposed");
  return detail::Protected(L, [](lua_State* s) {
    detail::CheckStack(s, 1);
    lua_newtable(s);
    return Table::FromStack(s, -1);
  });
}

Function Env::Load(std::string_view chunk, std::string_view chunkName, const Table* env, ChunkMode mode) const {
  lua_State* L = m_core->L;
  if (!L) throw Error("the Lua environment has been disposed");
  std::string name(chunkName);
  if (name.empty() || (name[0] != '@' && name[0] != '=')) name.insert(0, "@");
  const char* modeText = mode == ChunkMode::TextOrBinary ? "bt" : "t";
  return detail::Protected(L, [&](lua_State* s) {
    detail::CheckStack(s, 3);
    if (luaL_loadbufferx(s, chunk.data(), chunk.size(), name.c_str(), modeText) != LUA_OK)
      throw Error(detail::ErrorText(s, -1));
    if (env && *env) {
      env->Push(s);
      if (!lua_setupvalue(s, -2, 1)) lua_pop(s, 1);
    }
    return Function::FromStack(s, -1);
  });
}

void Env::SetMemoryLimit(size_t bytes) { m_core->memoryLimit = bytes; }

void Env::AddLoader(Loader loader) {
  if (loader) m_core->loaders.push_back(std::move(loader));
}

void Env::SetFileLoader(Loader loader) { m_core->fileLoader = std::move(loader); }

void Env::Collect(int what) {
  lua_State* L = m_core->L;
  if (!L) return;
  if (m_core->depth == 0) m_core->FlushUnrefs();
  detail::StackGuard guard(L);
  detail::CheckStack(L, 3);
  lua_pushcfunction(L, &CollectFn);
  lua_pushinteger(L, what);
  detail::ProtectedCall(L, 1, 0);
}

void Env::Tick() { Collect(LUA_GCSTEP); }

void Env::FullGc() { Collect(LUA_GCCOLLECT); }

size_t Env::MemoryBytes() const {
  lua_State* L = m_core->L;
  if (!L) return 0;
  return static_cast<size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024u + static_cast<size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

void detail::TrackTable(lua_State* L, int idx) { CallWithSnapshot(L, &TrackFn, {idx}); }

void detail::KeepField(lua_State* L, int t, int key, int value) {
  if (g_openTransaction) CallWithSnapshot(L, &KeepFn, {t, key, value});
}

bool RecordUndo(UndoAction undo) {
  if (!g_openTransaction || !undo) return false;
  g_openTransaction->m_undo.push_back(std::move(undo));
  return true;
}

bool InTransaction() { return g_openTransaction != nullptr; }

std::shared_ptr<const bool> CallbackArmed() {
  if (!g_openTransaction) return nullptr;
  auto armed = std::make_shared<bool>(true);
  RecordUndo([armed] { *armed = false; });
  return armed;
}

Transaction::Transaction(const Env& env) {
  lua_State* L = env.State();
  if (!L) throw Error("the Lua environment has been disposed");
  if (g_openTransaction) throw Error("a script transaction is already open");
  m_snapshot = detail::Protected(L, [](lua_State* s) {
    detail::CheckStack(s, 2);
    lua_pushcfunction(s, &SnapshotFn);
    detail::ProtectedCall(s, 0, 1);
    return luaL_ref(s, LUA_REGISTRYINDEX);
  });
  m_core = detail::SharedCoreOf(L);
  m_open = true;
  g_openTransaction = this;
}

Transaction::~Transaction() {
  if (m_open) (void)Rollback();
}

void Transaction::Close() {
  m_open = false;
  if (g_openTransaction == this) g_openTransaction = nullptr;
  if (auto core = m_core.lock(); core && core->L && !core->closing && m_snapshot != LUA_NOREF) {
    luaL_unref(core->L, LUA_REGISTRYINDEX, m_snapshot);
    lua_pushnil(core->L);
    lua_rawsetp(core->L, LUA_REGISTRYINDEX, &kArmedKey);
  }
  m_snapshot = LUA_NOREF;
}

void Transaction::Commit() {
  if (!m_open) return;
  m_undo.clear();
  Close();
}

std::vector<std::string> Transaction::Rollback() {
  std::vector<std::string> failures;
  if (!m_open) return failures;
  // Closed first: what the undo actions do records nothing.
  if (g_openTransaction == this) g_openTransaction = nullptr;
  std::vector<UndoAction> undo = std::move(m_undo);
  m_undo.clear();
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& e) {
      failures.emplace_back(e.what());
    } catch (...) {
      failures.emplace_back("an undo action failed");
    }
  }
  if (auto core = m_core.lock(); core && core->L && !core->closing && m_snapshot != LUA_NOREF) {
    lua_State* L = core->L;
    try {
      detail::StackGuard guard(L);
      detail::CheckStack(L, 3);
      lua_pushcfunction(L, &DisarmFn);
      detail::ProtectedCall(L, 0, 0);
      lua_pushcfunction(L, &RestoreFn);
      lua_rawgeti(L, LUA_REGISTRYINDEX, m_snapshot);
      detail::ProtectedCall(L, 1, 0);
    } catch (const std::exception& e) {
      failures.emplace_back(std::string("the globals could not be put back: ") + e.what());
    }
  }
  Close();
  return failures;
}

}  // namespace engine::lua

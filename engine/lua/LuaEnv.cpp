#include "engine/lua/LuaEnv.h"

#include <string>

#include "engine/lua/Lua.h"

namespace engine::lua {

namespace {

using detail::Core;
using detail::CoreOf;

// Runs the loader of dofile/loadfile for the name at idx. Pushes the compiled chunk and answers 1,
// or pushes a message and answers -1 (the caller raises or returns it).
int LoadFileBody(lua_State* L, int idx, const char* mode) noexcept {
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
  } catch (...) {
    lua_pushliteral(L, "unknown error while loading a script file");
  }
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
int SearchBody(lua_State* L) noexcept {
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
  } catch (...) {
    lua_pushliteral(L, "unknown error in a script loader");
  }
  return -1;
}

int SearcherFn(lua_State* L) {
  const int n = SearchBody(L);
  return n < 0 ? lua_error(L) : n;
}

int SetupFn(lua_State* L) {
  luaL_openlibs(L);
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
  lua_pushnil(L);
  lua_setfield(L, pkg, "cpath");
  lua_pushnil(L);
  lua_setfield(L, pkg, "loadlib");
  lua_pushliteral(L, "");
  lua_setfield(L, pkg, "path");
  lua_pop(L, 1);
  // dofile and loadfile read through the file loader.
  lua_pushcfunction(L, &DoFileFn);
  lua_setglobal(L, "dofile");
  lua_pushcfunction(L, &LoadFileFn);
  lua_setglobal(L, "loadfile");
  return 0;
}

int CollectFn(lua_State* L) {
  const int what = static_cast<int>(lua_tointeger(L, 1));
  lua_gc(L, what, 0);
  return 0;
}

}  // namespace

Env::Env() : m_core(std::make_shared<Core>()) {
  m_core->self = m_core;
  lua_State* L = luaL_newstate();
  if (!L) throw Error("cannot create a Lua state");
  *static_cast<Core**>(lua_getextraspace(L)) = m_core.get();
  m_core->L = L;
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
  detail::StackGuard guard(L);
  detail::CheckStack(L, 1);
  lua_pushglobaltable(L);
  return Table::FromStack(L, -1);
}

Table Env::NewTable() const {
  lua_State* L = m_core->L;
  if (!L) throw Error("the Lua environment has been disposed");
  detail::StackGuard guard(L);
  detail::CheckStack(L, 1);
  lua_newtable(L);
  return Table::FromStack(L, -1);
}

Function Env::Load(std::string_view chunk, std::string_view chunkName, const Table* env) const {
  lua_State* L = m_core->L;
  if (!L) throw Error("the Lua environment has been disposed");
  detail::StackGuard guard(L);
  detail::CheckStack(L, 3);
  std::string name(chunkName);
  if (name.empty() || (name[0] != '@' && name[0] != '=')) name.insert(0, "@");
  if (luaL_loadbufferx(L, chunk.data(), chunk.size(), name.c_str(), "bt") != LUA_OK) throw Error(detail::ErrorText(L, -1));
  if (env && *env) {
    env->Push(L);
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  return Function::FromStack(L, -1);
}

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

}  // namespace engine::lua

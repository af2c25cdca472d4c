// Arbitrary chunks in the environment the client's scripts get: the client's bound classes below
// "yarv", a game-server client whose events a chunk may subscribe to, fresh protobuf records (one
// with a oneof) and, as a leaked metatable would give them, the bridge's metatables of every
// kind (`meta.object`, `meta.event`, `meta.message`, `meta.repeated`, `meta.class`), so that
// metamethods called on wrong, stale and collected values are reached. Each input runs inside a
// script transaction under an instruction and a memory budget, and is rolled back after it: the
// next input finds the environment as the first did. Anything the sanitizers catch is a finding.
#include <google/protobuf/struct.pb.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "fuzz/support/LuaBudget.h"
#include "engine/lua/LuaProto.h"
#include "frame/XLuaGenConfig.h"
#include "fuzz/support/EmptyTables.h"
#include "net/Client.h"
#include "net/messages/replies_b.pb.h"

namespace {

using yarv::fuzz::BudgetHook;
using yarv::fuzz::CappedAlloc;
using yarv::fuzz::g_instructions;
using yarv::fuzz::kHookStep;
using yarv::fuzz::Quiet;

// Sets meta[name] to the metatable of the value on top (popped).
void SetMetaOf(lua_State* L, int meta, const char* name) {
  if (lua_getmetatable(L, -1)) lua_setfield(L, meta, name);
  lua_pop(L, 1);
}

std::shared_ptr<gorun::protobuf::GSS2CGetPlayer> Player() {
  auto m = std::make_shared<gorun::protobuf::GSS2CGetPlayer>();
  m->mutable_info()->set_name("Ada");
  m->set_result(1);
  return m;
}

std::shared_ptr<google::protobuf::Value> ListValue() {
  auto v = std::make_shared<google::protobuf::Value>();
  v->mutable_list_value()->add_values()->set_number_value(1);
  v->mutable_list_value()->add_values()->mutable_list_value()->add_values()->set_string_value("a");
  return v;
}

struct World {
  engine::Engine engine;
  CappedAlloc cap;  // declared before the environment, which frees through it
  yarv::Client client{"127.0.0.1", 9};
  engine::lua::Env env;

  World() {
    yarv::fuzz::StartEveryTableEmpty();
    client.initProtocols();
    yarv::YarvXLuaGenConfig::Expose(env);
    lua_State* L = env.State();
    cap.inner = lua_getallocf(L, &cap.innerUd);
    cap.cap = 64LL << 20;
    lua_setallocf(L, &CappedAlloc::Alloc, &cap);
    lua_pushcfunction(L, &Quiet);
    lua_setglobal(L, "print");
    env.Global().Set(std::string("client"), &client);
    // The metatables, taken from values of each kind.
    lua_newtable(L);
    const int meta = lua_gettop(L);
    engine::lua::Convert<yarv::Client*>::Push(L, &client);
    SetMetaOf(L, meta, "object");
    engine::lua::Convert<yarv::Client*>::Push(L, &client);
    lua_getfield(L, -1, "OnGetPlayer");
    lua_remove(L, -2);
    SetMetaOf(L, meta, "event");
    engine::lua::detail::PushMessageShared(L, ListValue());
    SetMetaOf(L, meta, "message");
    engine::lua::detail::PushMessageShared(L, ListValue());
    lua_getfield(L, -1, "list_value");
    lua_getfield(L, -1, "values");
    lua_remove(L, -2);
    lua_remove(L, -2);
    SetMetaOf(L, meta, "repeated");
    lua_getglobal(L, "yarv");
    SetMetaOf(L, meta, "class");
    lua_setglobal(L, "meta");
    engine.Log().Clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  lua_State* L = world->env.State();
  engine::lua::detail::PushMessageShared(L, Player());
  lua_setglobal(L, "record");
  engine::lua::detail::PushMessageShared(L, ListValue());
  lua_setglobal(L, "value");
  {
    engine::lua::Transaction transaction(world->env);
    if (luaL_loadbufferx(L, reinterpret_cast<const char*>(data), size, "=input", "t") == LUA_OK) {
      g_instructions = 0;
      lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, kHookStep);
      (void)lua_pcall(L, 0, 0, 0);
    }
    lua_settop(L, 0);
    (void)transaction.Rollback();
  }
  // What the input made goes at once (the per-input leak check stays cheap); its finalizers run
  // script code too, under a budget of their own.
  g_instructions = 0;
  try {
    world->env.FullGc();
  } catch (const engine::lua::Error&) {
    // a finalizer that raised: logged nowhere, nothing to keep
  }
  lua_sethook(L, nullptr, 0, 0);
  world->engine.Log().Clear();
  return 0;
}

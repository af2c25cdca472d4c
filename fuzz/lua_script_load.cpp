// Arbitrary chunks through the scripts' own `load`, in the environment the Lua host creates
// (engine/lua/LuaEnv.h: the standard library less what runs binary code or reaches the system).
// A chunk that compiles is run under an instruction and a memory budget. A binary chunk that
// `load` accepts is a finding (the trap), as is anything the sanitizers catch.
#include <cstddef>
#include <cstdint>

#include "engine/lua/Lua.h"
#include "fuzz/support/LuaBudget.h"

using yarv::fuzz::BudgetHook;
using yarv::fuzz::CappedAlloc;
using yarv::fuzz::g_instructions;
using yarv::fuzz::kHookStep;
using yarv::fuzz::Quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CappedAlloc cap;  // outlives the environment, which frees through it
  engine::lua::Env env;
  lua_State* L = env.State();
  cap.inner = lua_getallocf(L, &cap.innerUd);
  cap.cap = 32LL << 20;
  lua_setallocf(L, &CappedAlloc::Alloc, &cap);
  g_instructions = 0;
  lua_pushcfunction(L, &Quiet);
  lua_setglobal(L, "print");

  lua_getglobal(L, "load");
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  if (lua_pcall(L, 1, 2, 0) != LUA_OK) return 0;
  if (lua_type(L, -2) != LUA_TFUNCTION) return 0;
  if (size > 0 && data[0] == LUA_SIGNATURE[0]) __builtin_trap();  // a binary chunk was accepted
  lua_pop(L, 1);
  // The hook stays for the close, whose finalizers run script code too.
  lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, kHookStep);
  (void)lua_pcall(L, 0, 0, 0);
  return 0;
}

// Arbitrary chunks through the scripts' own `load`, in the environment the Lua host creates
// (engine/lua/LuaEnv.h: the standard library less what runs binary code or reaches the system).
// A chunk that compiles is run under an instruction and a memory budget. A binary chunk that
// `load` accepts is a finding (the trap), as is anything the sanitizers catch.
#include <cstddef>
#include <cstdint>

#include "engine/lua/Lua.h"

namespace {

// The interpreter's allocator, capped: growth past the cap fails as out-of-memory does. The
// count starts when the cap is put in (what the set-up allocated is freed through it too, so it
// may go below zero).
struct CappedAlloc {
  lua_Alloc inner = nullptr;
  void* innerUd = nullptr;
  long long used = 0;
  static constexpr long long kCap = 32LL << 20;
};

void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* a = static_cast<CappedAlloc*>(ud);
  const long long old = ptr ? static_cast<long long>(osize) : 0;
  const long long grow = static_cast<long long>(nsize) - old;
  if (grow > 0 && (nsize > static_cast<size_t>(CappedAlloc::kCap) || a->used + grow > CappedAlloc::kCap)) return nullptr;
  void* out = a->inner(a->innerUd, ptr, osize, nsize);
  if (nsize == 0 || out) a->used += grow;
  return out;
}

// Instructions run by the input so far, counted in steps of the hook; over the budget every
// hook raises, so a chunk that catches the error in a loop still ends.
constexpr int kHookStep = 1000;
constexpr long kInstructionBudget = 200000;
long g_instructions = 0;

void BudgetHook(lua_State* L, lua_Debug*) {
  g_instructions += kHookStep;
  if (g_instructions > kInstructionBudget) luaL_error(L, "instruction budget spent");
}

int Quiet(lua_State*) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CappedAlloc cap;  // outlives the environment, which frees through it
  engine::lua::Env env;
  lua_State* L = env.State();
  cap.inner = lua_getallocf(L, &cap.innerUd);
  lua_setallocf(L, &Alloc, &cap);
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

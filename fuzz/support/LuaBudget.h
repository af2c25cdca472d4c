// The budgets a fuzzed Lua chunk runs under: a capped allocator and an instruction count.
#pragma once

#include <cstddef>

#include "engine/lua/Lua.h"

namespace yarv::fuzz {

// The interpreter's allocator, capped: growth past `cap` bytes fails as out-of-memory does. The
// count starts when the cap is put in (what the set-up allocated is freed through it too, so it
// may go below zero). Set with lua_setallocf(L, &CappedAlloc::Alloc, &capped); it must outlive
// the state, which frees through it.
struct CappedAlloc {
  lua_Alloc inner = nullptr;
  void* innerUd = nullptr;
  long long used = 0;
  long long cap = 0;

  static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* a = static_cast<CappedAlloc*>(ud);
    const long long old = ptr ? static_cast<long long>(osize) : 0;
    const long long grow = static_cast<long long>(nsize) - old;
    if (grow > 0 && (nsize > static_cast<size_t>(a->cap) || a->used + grow > a->cap)) return nullptr;
    void* out = a->inner(a->innerUd, ptr, osize, nsize);
    if (nsize == 0 || out) a->used += grow;
    return out;
  }
};

// Instructions run by the input so far, counted in steps of the hook; over the budget every
// hook raises, so a chunk that catches the error in a loop still ends. Reset g_instructions
// before each input; set with lua_sethook(L, &BudgetHook, LUA_MASKCOUNT, kHookStep).
constexpr int kHookStep = 1000;
constexpr long kInstructionBudget = 200000;
inline long g_instructions = 0;

inline void BudgetHook(lua_State* L, lua_Debug*) {
  g_instructions += kHookStep;
  if (g_instructions > kInstructionBudget) luaL_error(L, "instruction budget spent");
}

// A function that does nothing: what `print` and the like become.
inline int Quiet(lua_State*) { return 0; }

}  // namespace yarv::fuzz
